// The cost of the history of changes: saving one tax with SetImposto, which records its history
// row in the same transaction, against the same update applied without a history, in the same
// run on a SQLite database of 100 taxes.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_database.h"
#include "bench_support.h"
#include "server/delta_applier.h"
#include "server/fetch_methods.h"
#include "server/save_methods.h"
#include "sql/connection.h"
#include "sql/schema.h"
#include "sql/transaction.h"
#include "support/temp_dir.h"

namespace {

struct Setup {
  ger::test::TempDir dir;
  std::unique_ptr<ger::sql::Connection> db;
  DataPacket list;
};
Setup* setup = nullptr;

// The delta that switches the name of one tax between two texts, from the stored one.
class Renames {
 public:
  explicit Renames(std::size_t row) : m_row(row) {}
  Delta next() {
    const DataPacket& list = setup->list;
    Row original = list.rows[m_row];
    const auto name = static_cast<std::size_t>(list.fieldIndex("NMIMPOSTO"));
    original[name] = Variant(m_flip ? "Imposto alternado A" : "Imposto alternado B");
    Row changed = original;
    changed[name] = Variant(m_flip ? "Imposto alternado B" : "Imposto alternado A");
    m_flip = !m_flip;
    return {list.fields, {{ChangeOp::Update, original, changed}}};
  }

 private:
  std::size_t m_row;
  bool m_flip = false;
};

// Puts the starting name in place, so that the first delta's original matches.
void startFrom(std::size_t row) {
  const DataPacket& list = setup->list;
  const Variant code = list.rows[row][static_cast<std::size_t>(list.fieldIndex("CDIMPOSTO"))];
  setup->db->execute("UPDATE IMPOSTO SET NMIMPOSTO = 'Imposto alternado B' WHERE CDIMPOSTO = :K",
                     {{"K", code}});
}

void BM_SaveWithHistory(benchmark::State& state) {
  startFrom(6);
  Renames renames(6);
  for (auto _ : state) ger::server::setImposto(*setup->db, renames.next(), "usuario.bench");
}

void BM_SaveWithoutHistory(benchmark::State& state) {
  startFrom(7);
  Renames renames(7);
  auto& db = *setup->db;
  for (auto _ : state) {
    const Delta delta = renames.next();
    ger::sql::Transaction transaction(db);
    ger::server::DeltaApplier applier(db, *ger::sql::findTable("IMPOSTO"),
                                      ger::server::impostoLayout(), delta);
    applier.update(applier.delta().changes[0].oldRow, applier.delta().changes[0].newRow);
    transaction.commit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  Setup s;
  setup = &s;
  s.db = ger::sql::openDatabase("sqlite:" + (s.dir.path() / "bench.db").string());
  ger::bench::prepareBenchDatabase(*s.db);
  s.list = ger::server::queryPacket(*s.db, ger::server::impostoFetch());

  using benchmark::kMicrosecond;
  benchmark::RegisterBenchmark("save/with_history", BM_SaveWithHistory)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("save/without_history", BM_SaveWithoutHistory)->Unit(kMicrosecond);

  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = [&](const char* name) { return reporter.time(name); };
  std::printf("\n");
  ger::bench::reportGoal("SetImposto with its history row / the same update without it",
                         t("save/with_history") / t("save/without_history"), 1.2, true);
  benchmark::Shutdown();
  return 0;
}
