// The wire codec's cost for a list as large as the tax list (100 rows of 94 columns), next to
// a bare loopback round trip of the same size measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_support.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "rpc/packet_codec.h"

namespace {

// Ten of the 94 columns are floats (3, 13, up to 93), column 84 is a date and the other 83 are
// strings. The content is fixed, so every run encodes the same bytes.
DataPacket taxSizedPacket() {
  DataPacket p;
  for (int i = 0; i < 94; ++i) {
    const std::string name = "CAMPO" + std::to_string(i);
    if (i % 10 == 3) {
      p.fields.push_back({name, FieldType::Float, 0});
    } else if (i == 84) {
      p.fields.push_back({name, FieldType::DateTime, 0});
    } else {
      // Widths cycle from 1 to 40: column 39 is 40 wide and column 40 is 1 wide again.
      p.fields.push_back({name, FieldType::String, 1 + i % 40});
    }
  }
  for (int r = 0; r < 100; ++r) {
    Row row;
    for (const FieldDef& f : p.fields) {
      Variant value;
      if (f.type == FieldType::Float) {
        // Float fields are declared with size 0, so row 3 holds 3.75 in each of them.
        value = Variant(r * 1.25 + f.size);
      } else if (f.type == FieldType::DateTime) {
        // Two rows in three leave the date unset, so the codec meets empty values too. The day
        // stays within 1 to 28, valid in any month.
        if (r % 3 == 0) value = Variant(EncodeDateTime(2024, 1, 1 + r % 28));
      } else {
        value = Variant(std::string(static_cast<std::size_t>(f.size), static_cast<char>('A' + r % 26)));
      }
      row.push_back(std::move(value));
    }
    p.rows.push_back(std::move(row));
  }
  return p;
}

// Built on first use and then shared. The benchmarks ask for it before their loops, so its
// construction is not timed.
const DataPacket& packet() {
  static const DataPacket p = taxSizedPacket();
  return p;
}

// The body without its frame header, which is the form that both decodeReply and
// EchoServer::setReply take.
std::string replyBody() {
  return ger::rpc::encodeReply({1, ger::rpc::MethodResult::packet(packet())});
}

void BM_ReplyEncodeDecode(benchmark::State& state) {
  const ger::rpc::Reply reply{1, ger::rpc::MethodResult::packet(packet())};
  for (auto _ : state) {
    const std::string json = ger::rpc::encodeReplyFrame(reply);
    // decodeReply wants the body alone, so the four header bytes in front of it are skipped.
    benchmark::DoNotOptimize(ger::rpc::decodeReply(std::string_view(json).substr(4)));
  }
}

void BM_ReplyEncode(benchmark::State& state) {
  const ger::rpc::Reply reply{1, ger::rpc::MethodResult::packet(packet())};
  for (auto _ : state) benchmark::DoNotOptimize(ger::rpc::encodeReplyFrame(reply));
}

void BM_ReplyDecode(benchmark::State& state) {
  const std::string json = replyBody();
  for (auto _ : state) benchmark::DoNotOptimize(ger::rpc::decodeReply(json));
}

void BM_BareEchoOfTheReplySize(benchmark::State& state) {
  // Static because the library calls this function several times, to settle the iteration count
  // and for repetitions; one child process serves them all.
  static ger::bench::EchoServer echo;
  // Must come before the client connects, since the child picks the reply when it accepts.
  echo.setReply(replyBody());
  ger::bench::EchoClient client(echo.port());
  const std::string request = ger::rpc::encodeFrame(R"({"id":1,"server":"Ger00400.rdmImposto","method":"GetImposto","args":[]})");
  for (auto _ : state) client.roundTrip(request);
}

}  // namespace

int main(int argc, char** argv) {
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  benchmark::RegisterBenchmark("codec/reply_encode_decode_100x94", BM_ReplyEncodeDecode)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("codec/reply_encode_100x94", BM_ReplyEncode)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("codec/reply_decode_100x94", BM_ReplyDecode)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("codec/bare_echo_same_size", BM_BareEchoOfTheReplySize)->Unit(benchmark::kMicrosecond);
  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The prefixes here and below are chosen to be unambiguous: "codec/reply_encode_1" matches the
  // encode-only benchmark, while "codec/reply_encode" alone would fit two names.
  const double codec = reporter.time("codec/reply_encode_decode");
  const double echo = reporter.time("codec/bare_echo");
  // Printed as information without a limit, so no goal is judged here. A missing echo time prints
  // a ratio of 0.
  std::printf("INFO reply of %zu bytes: encode+decode %.0f us (encode %.0f, decode %.0f), bare echo "
              "%.0f us, ratio %.2f\n",
              replyBody().size(), codec, reporter.time("codec/reply_encode_1"),
              reporter.time("codec/reply_decode"), echo, echo > 0 ? codec / echo : 0.0);
  benchmark::Shutdown();
  return 0;
}
