// The application server's performance goals, each measured against its baseline in the same
// run: the server (ger-appserver, a separate process) over a SQLite database of 100 taxes, and
// in-process selects and bare loopback echoes of the same sizes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "bench_database.h"
#include "bench_support.h"
#include "dataset/client_data_set.h"
#include "rpc/client.h"
#include "rpc/message_codec.h"
#include "server/fetch_methods.h"
#include "sql/connection.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "sql/transaction.h"
#include "support/running_server.h"
#include "support/temp_dir.h"

namespace {

const char* const kServer = "Ger00400.rdmImposto";

// Both echo children are forked while this is constructed, before main opens the database, so they
// inherit no SQLite connection. On destruction the directory goes last, after everything that uses
// files in it.
struct Setup {
  ger::test::TempDir dir;
  std::string url;
  std::unique_ptr<ger::sql::Connection> db;  // the in-process side
  std::unique_ptr<ger::test::RunningServer> server;
  ger::bench::EchoServer echo;
  ger::bench::EchoServer secondEcho;
};
Setup* setup = nullptr;

// Each benchmark opens its own connection before its loop, so connecting is not part of the
// measured time.
std::unique_ptr<ger::rpc::Client> newClient() {
  auto c = std::make_unique<ger::rpc::Client>("127.0.0.1", setup->server->port());
  c->setTimeout(std::chrono::seconds(60));
  return c;
}

// Throws when the call fails, so an error reply is never timed as if it were a quick success.
// Nothing here catches the exception, so a failure ends the program.
ger::rpc::MethodResult mustCall(ger::rpc::Client& c, const std::string& method,
                                const std::vector<ger::rpc::Argument>& args = {}) {
  ger::rpc::MethodResult r = c.call(kServer, method, args);
  if (!r.ok()) throw std::runtime_error(method + ": " + r.error());
  return r;
}

// The frames a call exchanges, for the echo of the same sizes.
struct Exchange {
  std::string requestFrame;
  std::string replyBody;
};
// Encodes the frames again from the arguments and a result. The request keeps its frame header
// because EchoClient sends it untouched; the reply is a bare body because EchoServer::setReply
// adds the header.
Exchange exchangeOf(const std::string& method, const std::vector<ger::rpc::Argument>& args,
                    const ger::rpc::MethodResult& result) {
  ger::rpc::Request request{1, kServer, method, args, std::nullopt, std::nullopt};
  return {ger::rpc::encodeRequestFrame(request), ger::rpc::encodeReply({1, result})};
}

const std::vector<ger::rpc::Argument> kPessArgs = {std::string("07")};

void BM_FetchOneServer(benchmark::State& state) {
  auto c = newClient();
  for (auto _ : state) benchmark::DoNotOptimize(mustCall(*c, "GetPessJuridica", kPessArgs));
}

void BM_FetchOneEcho(benchmark::State& state) {
  auto c = newClient();
  // One real call before the loop supplies the reply, so the echo carries a body of realistic
  // size.
  const Exchange e = exchangeOf("GetPessJuridica", kPessArgs, mustCall(*c, "GetPessJuridica", kPessArgs));
  // The order matters: the child reads the reply when it accepts, so a client connected earlier
  // could be answered with the previous benchmark's body.
  setup->echo.setReply(e.replyBody);
  ger::bench::EchoClient echo(setup->echo.port());
  for (auto _ : state) echo.roundTrip(e.requestFrame);
}

void BM_ListServer(benchmark::State& state) {
  auto c = newClient();
  TClientDataSet cds;
  for (auto _ : state) {
    ger::rpc::MethodResult r = mustCall(*c, "GetImposto");
    // The packet is moved into the data set, so loading it does not add a copy of the whole list
    // to the measured time.
    cds.SetData(std::move(r.data()[0]));  // as the register loads its list
  }
  state.counters["rows"] = cds.RecordCount();
}

void BM_ListSelectInProcess(benchmark::State& state) {
  // The same select without server, codec or socket. Added to the echo of the list, it forms the
  // baseline of the list goal.
  for (auto _ : state) benchmark::DoNotOptimize(ger::server::queryPacket(*setup->db, ger::server::impostoFetch()));
}

void BM_ListEcho(benchmark::State& state) {
  auto c = newClient();
  const Exchange e = exchangeOf("GetImposto", {}, mustCall(*c, "GetImposto"));
  setup->echo.setReply(e.replyBody);
  ger::bench::EchoClient echo(setup->echo.port());
  for (auto _ : state) echo.roundTrip(e.requestFrame);
}

// One changed tax: the delta of a name switched between two texts.
Delta renameDelta(const DataPacket& list, int& flip) {
  const Row& original = list.rows[5];
  Row changed = original;
  changed[4] = Variant(flip++ % 2 ? "Imposto alternado A" : "Imposto alternado B");
  return {list.fields, {{ChangeOp::Update, original, changed}}};
}

void BM_SaveServer(benchmark::State& state) {
  auto c = newClient();
  TClientDataSet cds;
  DataPacket list = mustCall(*c, "GetImposto").data()[0];
  int flip = 0;
  for (auto _ : state) {
    mustCall(*c, "SetImposto", {renameDelta(list, flip)});
    ger::rpc::MethodResult r = mustCall(*c, "GetImposto");
    // Copied before the packet is moved into the data set on the next line. The next delta then
    // starts from the row as the server now returns it, not from the one first fetched. This
    // relies on the same tax staying at position 5 of the list.
    list.rows[5] = r.data()[0].rows[5];  // the next delta's original
    cds.SetData(std::move(r.data()[0]));
  }
}

void BM_SaveInProcess(benchmark::State& state) {
  auto& db = *setup->db;
  // Row 6, while the server's save changes row 5, so interleaved runs of the two do not alter each
  // other's original values.
  const std::string code = ger::server::queryPacket(db, ger::server::impostoFetch()).rows[6][0].toString();
  // Read from the database because an earlier run may have left either text there.
  std::string name = db.query("SELECT NMIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO = :K", {{"K", code}}).rows[0][0].toString();
  int flip = 0;
  for (auto _ : state) {
    const std::string next = flip++ % 2 ? "Imposto interno A" : "Imposto interno B";
    ger::sql::Transaction transaction(db);
    // The old name is part of the condition, so the update finds its row only while the remembered
    // name equals the stored one; that is why name follows next after each commit.
    db.execute("UPDATE IMPOSTO SET NMIMPOSTO = :N_NMIMPOSTO WHERE CDIMPOSTO = :K_CDIMPOSTO"
               " AND NMIMPOSTO = :O_NMIMPOSTO",
               {{"N_NMIMPOSTO", next}, {"K_CDIMPOSTO", code}, {"O_NMIMPOSTO", name}});
    transaction.commit();
    name = next;
    benchmark::DoNotOptimize(ger::server::queryPacket(db, ger::server::impostoFetch()));
  }
}

// Saves nothing on the server: the delta is built for the size of its request, and the reply is an
// empty list of packets. Two echo servers are used because each holds one reply at a time, and
// this exchange needs a small one and then the full list.
void BM_SaveEchoes(benchmark::State& state) {
  auto c = newClient();
  const DataPacket list = mustCall(*c, "GetImposto").data()[0];
  int flip = 0;
  const std::vector<ger::rpc::Argument> saveArgs = {renameDelta(list, flip)};
  const Exchange save = exchangeOf("SetImposto", saveArgs, ger::rpc::MethodResult::packets({}));
  const Exchange fetch = exchangeOf("GetImposto", {}, ger::rpc::MethodResult::packet(list));
  setup->echo.setReply(save.replyBody);
  setup->secondEcho.setReply(fetch.replyBody);
  ger::bench::EchoClient first(setup->echo.port());
  ger::bench::EchoClient second(setup->secondEcho.port());
  for (auto _ : state) {
    first.roundTrip(save.requestFrame);
    second.roundTrip(fetch.requestFrame);
  }
}

void BM_ParallelCalls(benchmark::State& state) {
  // With Threads(8) the library runs this function in eight threads at once, so each has a
  // connection of its own.
  auto c = newClient();
  for (auto _ : state) benchmark::DoNotOptimize(mustCall(*c, "GetPessJuridica", kPessArgs));
}

long residentKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The line gives the size in kB after some blanks; stol skips the blanks and stops at the
    // unit, so "VmRSS:   20480 kB" gives 20480.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  // The process has ended or its status has no such line. The goal in main checks for a positive
  // size, so this counts as not met.
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  Setup s;
  setup = &s;
  s.url = "sqlite:" + (s.dir.path() / "bench.db").string();
  s.db = ger::sql::openDatabase(s.url);
  ger::bench::prepareBenchDatabase(*s.db);
  // Started only after the database is filled, so the server finds the 100 taxes from its first
  // call.
  s.server = std::make_unique<ger::test::RunningServer>(GER_APPSERVER, s.url);

  using benchmark::kMicrosecond;
  benchmark::RegisterBenchmark("fetch_one/server", BM_FetchOneServer)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("fetch_one/bare_echo", BM_FetchOneEcho)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("list/server_into_dataset", BM_ListServer)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("list/select_in_process", BM_ListSelectInProcess)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("list/bare_echo", BM_ListEcho)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("save/server_save_and_refetch", BM_SaveServer)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("save/update_and_select_in_process", BM_SaveInProcess)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("save/two_bare_echoes", BM_SaveEchoes)->Unit(kMicrosecond);
  // UseRealTime and Threads extend the reported name to "parallel/calls/real_time/threads:8",
  // which is the form looked up below.
  benchmark::RegisterBenchmark("parallel/calls", BM_ParallelCalls)
      ->Unit(kMicrosecond)->UseRealTime()->Threads(1)->Threads(8);

  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = [&](const char* name) { return reporter.time(name); };

  std::printf("\n");
  // 300 us against an echo of 150 us gives 2.00, which still meets the limit. If a filter leaves
  // out both sides or the echo, the division gives no finite number and the goal is shown as not
  // measured.
  ger::bench::reportGoal("one-row fetch / bare echo of the same sizes",
                         t("fetch_one/server") / t("fetch_one/bare_echo"), 2.0, true);
  // The baseline is a sum because the server has to do both parts: run the select and carry the
  // list over a socket.
  ger::bench::reportGoal("GetImposto into a data set / (in-process select + bare echo)",
                         t("list/server") / (t("list/select_in_process") + t("list/bare_echo")), 2.0, true);
  ger::bench::reportGoal("save and refetch / (in-process update+select + two echoes)",
                         t("save/server") / (t("save/update_and") + t("save/two_bare")), 2.0, true);
  // May be 0 when the system cannot tell, which then selects the lower limit of 1.6.
  const unsigned cores = std::thread::hardware_concurrency();
  // For example, 200 us with one client and 40 us with eight give 5.0, that is five times the
  // calls per second. Here higher is better, so the last argument of the goal is false.
  const double one = t("parallel/calls/real_time/threads:1");
  const double eight = t("parallel/calls/real_time/threads:8");
  // With several threads the reported time is the wall time per call of all threads together,
  // so the ratio of the times is the ratio of the calls per second.
  ger::bench::reportGoal("calls per second, 8 clients / 1 client (" + std::to_string(cores) + " cores)",
                         eight > 0 ? one / eight : 0.0, cores >= 8 ? 4.0 : 1.6, false);

  // Memory with 32 clients connected, each having made a call (so each session holds its
  // database connection and buffers).
  std::vector<std::unique_ptr<ger::rpc::Client>> clients;
  // The clients stay in the vector so that all 32 sessions are still open when the memory is read.
  for (int i = 0; i < 32; ++i) {
    clients.push_back(newClient());
    mustCall(*clients.back(), "GetImposto");
  }
  const double mib = static_cast<double>(residentKiB(s.server->pid())) / 1024.0;
  std::printf("GOAL %-66s %6.1f MiB (<= 64.00 MiB): %s\n", "server resident size with 32 clients",
              mib, mib > 0 && mib <= 64.0 ? "met" : "NOT met");
  // The clients disconnect before the server stops.
  clients.clear();
  s.server.reset();
  benchmark::Shutdown();
  return 0;
}
