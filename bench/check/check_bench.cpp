// The consistency check's goal: checking 1,000 taxes with their lists costs at most 3 times
// reading the same rows bare, in the same run, because the check is one pass over rows read
// once and never a query per rule. SQLite always; PostgreSQL too when IMPOSTOS_TEST_PG_URL
// names a test cluster.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "sql/check/consistency_check.h"
#include "sql/schema.h"
#include "support/large_rule_set.h"
#include "support/test_database.h"

namespace {

constexpr int kTaxes = 1000;
constexpr double kLimit = 3.0;

struct Site {
  explicit Site(ger::sql::DatabaseKind kind) : database(kind), db(database.connect()) {
    ger::sql::createSchema(*db);
    ger::test::storeLargeRuleSet(*db, kTaxes);
  }
  ger::test::TestDatabase database;
  std::unique_ptr<ger::sql::Connection> db;
};
std::vector<std::unique_ptr<Site>> sites;

// Counts the values it is handed, so that every row is read and nothing is kept.
class CountingVisitor : public ger::sql::RowVisitor {
 public:
  void columns(const std::vector<FieldDef>&) override {}
  void row(std::span<const ger::sql::ColumnValue> values) override { count += values.size(); }
  std::size_t count = 0;
};

void BM_BareRead(benchmark::State& state, Site* site) {
  for (auto _ : state) {
    CountingVisitor visitor;
    for (const std::string& sql : ger::check::ruleSetQueries())
      site->db->queryRows(sql, {}, visitor);
    benchmark::DoNotOptimize(visitor.count);
  }
}

void BM_Check(benchmark::State& state, Site* site) {
  for (auto _ : state) {
    const ger::check::Findings findings = ger::check::checkConsistency(*site->db);
    if (!findings.empty()) state.SkipWithError(findings.front().dsMensagem.c_str());
    benchmark::DoNotOptimize(findings.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  std::vector<std::string> names = {"sqlite"};
  sites.push_back(std::make_unique<Site>(ger::sql::DatabaseKind::SQLite));
  if (ger::test::postgresTestUrl()) {
    names.push_back("postgresql");
    sites.push_back(std::make_unique<Site>(ger::sql::DatabaseKind::PostgreSQL));
  }
  for (std::size_t i = 0; i < sites.size(); ++i) {
    benchmark::RegisterBenchmark((names[i] + "/bare_read").c_str(), BM_BareRead, sites[i].get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((names[i] + "/check").c_str(), BM_Check, sites[i].get())
        ->Unit(benchmark::kMillisecond);
  }
  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const std::string& name : names) {
    ger::bench::reportGoal(
        name + ": checking 1,000 taxes against reading their rows bare",
        reporter.time(name + "/check") / reporter.time(name + "/bare_read"), kLimit, true);
  }
  sites.clear();
  benchmark::Shutdown();
  return 0;
}
