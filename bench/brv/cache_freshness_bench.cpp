// What the lookup cache's look at the database costs a user action: the first lookup of an
// action answered from the cache (the look included), against the same answer without a look
// and against the lookup made bare on the database. Figures only: the look is at most one
// query per action, and only in actions that look something up. SQLite always; PostgreSQL too when
// IMPOSTOS_TEST_PG_URL names a test cluster. Cases: nothing committed since the last look, and
// another connection's commit to a table the lookup does not read.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "brv/ado_ib_query.h"
#include "brv/local_cache.h"
#include "brv/shared_connection.h"
#include "sql/connection.h"
#include "sql/schema.h"
#include "support/test_database.h"
#include "ui/application.h"

namespace {

const char* const kLookup = "SELECT NMEMPRESA FROM EMPRESA WHERE CDEMPRESA = :P_CODIGO";

// One database with the schema, a company to look up, a charge another writer keeps changing.
struct Site {
  explicit Site(ger::sql::DatabaseKind kind) : database(kind) {
    auto db = database.connect();
    ger::sql::createSchema(*db);
    db->execute("INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('01', 'Matriz')");
    db->execute("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')");
    other = database.connect();
    bare = database.connect();
  }
  ger::test::TestDatabase database;
  std::unique_ptr<ger::sql::Connection> other;  // the other writer
  std::unique_ptr<ger::sql::Connection> bare;   // the lookup made bare
};

std::vector<std::unique_ptr<Site>> sites;

// Another connection's commit to the charge, a table the lookup does not read, outside the
// measured time.
void commitElsewhere(benchmark::State& state, Site& site, int& flip) {
  state.PauseTiming();
  site.other->execute("UPDATE ENCARGO SET NMENCARGO = :P_NOME WHERE CDENCARGO = '01'",
                      {{"P_NOME", std::string(flip++ % 2 ? "Frete" : "Seguro")}});
  state.ResumeTiming();
}

void useSite(Site& site, TADOIBQuery& query) {
  SetSharedConnection(site.database.connect());
  SharedLocalCache().SetEnabled(true);
  query.SQL.Default.Assign({kLookup});
  query.ParamByName("P_CODIGO").Value = Variant(std::string("01"));
}

void lookUp(TADOIBQuery& query) {
  query.Close();
  query.Open();
  benchmark::DoNotOptimize(query.IsEmpty());
}

// The first lookup of each action: the look, then the answer from the cache.
void BM_FirstLookupOfAnAction(benchmark::State& state, Site* site, bool otherCommits) {
  TADOIBQuery query;
  useSite(*site, query);
  int flip = 0;
  for (auto _ : state) {
    if (otherCommits) commitElsewhere(state, *site, flip);
    Application->RunInput(nullptr, [&] { lookUp(query); });
  }
}

// The same answers within one action: the cache without a look.
void BM_CachedLookupWithinAnAction(benchmark::State& state, Site* site) {
  TADOIBQuery query;
  useSite(*site, query);
  Application->RunInput(nullptr, [&] {
    for (auto _ : state) lookUp(query);
  });
}

// The lookup made bare, after the same commits as the first lookup of an action.
void BM_BareLookup(benchmark::State& state, Site* site, bool otherCommits) {
  int flip = 0;
  for (auto _ : state) {
    if (otherCommits) commitElsewhere(state, *site, flip);
    benchmark::DoNotOptimize(site->bare->query(kLookup, {{"P_CODIGO", std::string("01")}}));
  }
}

void registerSite(const std::string& name, Site* site) {
  using benchmark::kMicrosecond;
  benchmark::RegisterBenchmark((name + "/first_lookup/nothing_committed").c_str(),
                               BM_FirstLookupOfAnAction, site, false)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark((name + "/first_lookup/other_table_committed").c_str(),
                               BM_FirstLookupOfAnAction, site, true)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark((name + "/cached_lookup").c_str(), BM_CachedLookupWithinAnAction,
                               site)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark((name + "/bare_lookup/nothing_committed").c_str(), BM_BareLookup,
                               site, false)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark((name + "/bare_lookup/other_table_committed").c_str(),
                               BM_BareLookup, site, true)->Unit(kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  InitApplication();
  std::vector<std::string> names = {"sqlite"};
  sites.push_back(std::make_unique<Site>(ger::sql::DatabaseKind::SQLite));
  if (ger::test::postgresTestUrl()) {
    names.push_back("postgresql");
    sites.push_back(std::make_unique<Site>(ger::sql::DatabaseKind::PostgreSQL));
  }
  for (std::size_t i = 0; i < sites.size(); ++i) registerSite(names[i], sites[i].get());

  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  // The look's own cost: the first lookup of an action less the same answer without a look.
  for (const std::string& name : names) {
    const double cached = reporter.time(name + "/cached_lookup");
    for (const char* what : {"nothing_committed", "other_table_committed"}) {
      const double first = reporter.time(name + "/first_lookup/" + std::string(what));
      const double bare = reporter.time(name + "/bare_lookup/" + std::string(what));
      std::printf("%s, %s: the look costs %.1f us per user action that looks up; "
                  "the lookup made bare %.1f us\n",
                  name.c_str(), what, first - cached, bare);
    }
  }
  SetSharedConnection(nullptr);
  sites.clear();
  DoneApplication();
  benchmark::Shutdown();
  return 0;
}
