// The register's performance goals, each measured against the same server calls (and lookup
// queries) made bare in the same run: moving to the next tax, saving one changed tax,
// scrolling through 100 taxes, and marking a whole column of a company's 100 taxes. The form runs headless in this process against a ger-appserver
// on loopback over a temporary SQLite database holding the demonstration data filled up to 100
// taxes. The calls a form operation makes are recorded first and replayed bare, so both sides
// of each ratio send exactly the same requests.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "bench_database.h"
#include "bench_support.h"
#include "brv/borvane.h"
#include "brv/net_connection.h"
#include "brv/shared_connection.h"
#include "dataset/client_data_set.h"
#include "datactl/db_navigator.h"
#include "dataset/field.h"
#include "ui/combo_box.h"
#include "ui/mask_edit.h"
#include "ui/tab_sheet.h"
#include "frm/frm_classes.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "rpc/client.h"
#include "sql/connection.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "sql/transaction.h"
#include "support/forwarding_connection.h"
#include "support/running_server.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "ui/headless_dialog_service.h"
#include "ui/user_input.h"

namespace {

using ger::module::TfrmImposto;

// One lookup query as the form ran it.
struct QueryCall {
  std::string sql;
  ger::sql::Params params;
};
// What one form operation sent: server calls and lookup queries, in order.
using Operation = std::vector<std::variant<NetCall, QueryCall>>;

Operation* recording = nullptr;

// The shared connection of the form, which notes every query while an operation is recorded.
class RecordingConnection : public ger::test::ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  ger::sql::ResultSet query(const std::string& sql, const ger::sql::Params& params) override {
    if (recording) recording->push_back(QueryCall{sql, params});
    return ForwardingConnection::query(sql, params);
  }
};

struct Setup {
  ger::test::TempDir dir;
  std::string url;
  std::unique_ptr<ger::test::RunningServer> server;
  std::shared_ptr<HeadlessDialogService> dialogs;
  TfrmImposto* form = nullptr;
  // The bare side: its own client and database connection.
  std::unique_ptr<ger::rpc::Client> client;
  std::unique_ptr<ger::sql::Connection> db;
};
Setup* setup = nullptr;

// The benchmark database, and one account row per person type for every tax (each move fetches
// four one-row lists).
void prepareDatabase(ger::sql::Connection& db) {
  ger::bench::prepareBenchDatabase(db);
  ger::sql::Transaction transaction(db);
  for (const char* type : {"J", "F", "I", "O"}) {
    db.execute("INSERT INTO CCTBIMPFORN (CDIMPOSTO, IDTPIJURIMPO, CDCCTBATIVIF, CDCCTBDADMIF,"
               " CDCCTBPASSIF, CDCCTBDESPIF) SELECT I.CDIMPOSTO, :P_TIPO, ' ', ' ', ' ', ' '"
               " FROM IMPOSTO I WHERE NOT EXISTS (SELECT 1 FROM CCTBIMPFORN C"
               " WHERE C.CDIMPOSTO = I.CDIMPOSTO AND C.IDTPIJURIMPO = :P_TIPO)",
               {{"P_TIPO", std::string(type)}});
  }
  transaction.commit();
}

// Runs a form operation and returns what it sent.
template <typename Fn>
Operation record(Fn&& operation) {
  Operation sent;
  recording = &sent;
  TNetConnection::SetCallObserver([&sent](const NetCall& call) { sent.push_back(call); });
  operation();
  TNetConnection::SetCallObserver(nullptr);
  recording = nullptr;
  return sent;
}

// Sends an operation again without the form. Only the server calls when withQueries is false.
void replay(const Operation& operation, bool withQueries = true) {
  for (const auto& step : operation) {
    if (const auto* call = std::get_if<NetCall>(&step)) {
      const ger::rpc::MethodResult result = setup->client->call(call->server, call->method, call->args);
      if (!result.ok()) throw std::runtime_error(call->method + ": " + result.error());
      benchmark::DoNotOptimize(result);
    } else if (withQueries) {
      const auto& query = std::get<QueryCall>(step);
      benchmark::DoNotOptimize(setup->db->query(query.sql, query.params));
    }
  }
}

// The number of server calls and of queries an operation sent, as counters of its benchmark.
void countSent(benchmark::State& state, const Operation& operation) {
  double calls = 0, queries = 0;
  for (const auto& step : operation) (std::holds_alternative<NetCall>(step) ? calls : queries) += 1;
  state.counters["calls"] = calls;
  state.counters["queries"] = queries;
}

// A failure the form showed the user (the benchmark would then measure an error path).
std::string shownError() {
  for (const DialogRecord& record : setup->dialogs->Transcript()) {
    if (record.kind == DialogRecord::Kind::Message && record.type == mtError) return record.text;
  }
  return {};
}

void pressNavigator(TNavigateBtn button) {
  TDBNavigator* navigator = setup->form->dbnPadrao;
  Application->RunInput(setup->form, [navigator, button] { navigator->UserPress(button); });
}

// The next tax, as the user's press on the navigator; from the last one back to the first.
void moveNext() {
  if (setup->form->cdsImposto->RecNo() >= setup->form->cdsImposto->RecordCount()) {
    pressNavigator(nbFirst);
  } else {
    pressNavigator(nbNext);
  }
}

void BM_NextTaxForm(benchmark::State& state) {
  for (auto _ : state) moveNext();
  if (!shownError().empty()) state.SkipWithError(shownError().c_str());
}

void BM_NextTaxBare(benchmark::State& state) {
  std::vector<Operation> moves;
  for (int i = 0; i < 100; ++i) moves.push_back(record(moveNext));
  countSent(state, moves.front());
  std::size_t next = 0;
  for (auto _ : state) replay(moves[next++ % moves.size()]);
}

void scrollThrough() {
  pressNavigator(nbFirst);
  for (int i = 1; i < setup->form->cdsImposto->RecordCount(); ++i) pressNavigator(nbNext);
}

void BM_ScrollForm(benchmark::State& state) {
  // Starts away from the first tax so that every pass shows all of them.
  pressNavigator(nbLast);
  for (auto _ : state) {
    scrollThrough();
    state.PauseTiming();
    pressNavigator(nbLast);
    state.ResumeTiming();
  }
  state.counters["taxes"] = setup->form->cdsImposto->RecordCount();
  if (!shownError().empty()) state.SkipWithError(shownError().c_str());
}

void BM_ScrollBare(benchmark::State& state) {
  pressNavigator(nbLast);
  const Operation pass = record(scrollThrough);
  countSent(state, pass);
  for (auto _ : state) replay(pass, false);
}

// Alters the current tax's name to the next of two texts (the user's Alterar and typing).
void alterName(int& flip) {
  TfrmImposto& form = *setup->form;
  UserInput::Click(form, form.sbtAlterar);
  form.cdsImposto->FieldByName("NMIMPOSTO")
      ->SetAsString(flip++ % 2 ? "Imposto alternado A" : "Imposto alternado B");
}

void confirm() { UserInput::Click(*setup->form, setup->form->sbtConfirmar); }

void BM_SaveForm(benchmark::State& state) {
  int flip = 0;
  for (auto _ : state) {
    state.PauseTiming();
    alterName(flip);
    state.ResumeTiming();
    confirm();
  }
  if (setup->form->cdsImposto->State() != TDataSetState::dsBrowse || !shownError().empty()) {
    state.SkipWithError(("the save did not end in browse: " + shownError()).c_str());
  }
}

void BM_SaveBare(benchmark::State& state) {
  // Three saves X->B, B->A, A->B: the last two, replayed in turn, each find what the other left.
  int flip = 0;
  std::vector<Operation> saves;
  for (int i = 0; i < 3; ++i) {
    alterName(flip);
    saves.push_back(record(confirm));
  }
  saves.erase(saves.begin());
  countSent(state, saves.front());
  std::size_t next = 0;
  for (auto _ : state) replay(saves[next++ % saves.size()]);
  // The form's list is stale now; the next use refetches it.
  if (next % saves.size() != 0) replay(saves[next % saves.size()]);
}

// The company page showing company 01's taxes, loaded afresh as entering the grid loads them.
void showCompany() {
  TfrmImposto& form = *setup->form;
  UserInput::ClickMenu(form, "mnuImposEmpre");
  UserInput::Type(form, "01");
  UserInput::Focus(form, form.dbgImposEmpre);
}

// Back to the record page, where the other goals move and save taxes.
void leaveCompany() { UserInput::ClickTab(*setup->form, setup->form->tshFormulario); }

// A click on the "Consiste Entrada" title: every tax of the company switched and saved.
void markColumn() {
  TfrmImposto& form = *setup->form;
  UserInput::GridTitleClick(form, "dbgImposEmpre",
                            form.dbgImposEmpre->Columns().IndexOfField("IDCONIMPENT"));
}

void BM_MarkColumnForm(benchmark::State& state) {
  showCompany();
  for (auto _ : state) markColumn();
  state.counters["taxes"] = setup->form->cdsImposEmpre->RecordCount();
  const std::string error = shownError();
  leaveCompany();
  if (!error.empty()) state.SkipWithError(error.c_str());
}

void BM_MarkColumnBare(benchmark::State& state) {
  showCompany();
  // Three markings: the last two, replayed in turn, each find what the other left.
  std::vector<Operation> markings;
  for (int i = 0; i < 3; ++i) markings.push_back(record(markColumn));
  leaveCompany();
  markings.erase(markings.begin());
  countSent(state, markings.front());
  std::size_t next = 0;
  for (auto _ : state) replay(markings[next++ % markings.size()]);
}

// --- the calculation base ---

void clickTab(TTabSheet* page) { UserInput::ClickTab(*setup->form, page); }

// The charges sub-page comes to the front from the other taxes (its fetch and states).
void openCharges() { clickTab(setup->form->tshEncargo); }
void openOtherTaxes() { clickTab(setup->form->tshImpBCalc); }
// The rows of the operation type in the selector, fetched as the grid is entered.
void openByOperationType() {
  TfrmImposto& form = *setup->form;
  clickTab(form.tshOutImpTpOp);
  UserInput::Focus(form, form.dbgOutImpTpOp);
}
// Back on the standard other-tax sub-page, through the selector (which closes the rows).
void leaveByOperationType() {
  TfrmImposto& form = *setup->form;
  openOtherTaxes();
  if (form.pgcImpTpOperac->ActivePage() == form.tshOutImpTpOp) {
    UserInput::Focus(form, form.cbbEntSai);
    clickTab(form.tshOutImpPad);
  }
}

// The other benchmarks work on the record page: each of these runs on the calculation base
// and leaves it again.
struct OnCalcBasePage {
  OnCalcBasePage() { clickTab(setup->form->tshBaseCalc); }
  ~OnCalcBasePage() { clickTab(setup->form->tshFormulario); }
};

// A page change measured against the same calls made bare: `open` is timed, `back` is not.
void pageForm(benchmark::State& state, void (*open)(), void (*back)()) {
  const OnCalcBasePage page;
  back();
  for (auto _ : state) {
    open();
    state.PauseTiming();
    back();
    state.ResumeTiming();
  }
  if (!shownError().empty()) state.SkipWithError(shownError().c_str());
}

void pageBare(benchmark::State& state, void (*open)(), void (*back)()) {
  const OnCalcBasePage page;
  back();
  const Operation opened = record(open);
  back();
  countSent(state, opened);
  for (auto _ : state) replay(opened);
}

void leaveOtherTaxes() {
  leaveByOperationType();
  openCharges();
}

void BM_ChargesForm(benchmark::State& state) { pageForm(state, openCharges, leaveByOperationType); }
void BM_ChargesBare(benchmark::State& state) { pageBare(state, openCharges, leaveByOperationType); }
void BM_OtherTaxesForm(benchmark::State& state) { pageForm(state, openOtherTaxes, leaveOtherTaxes); }
void BM_OtherTaxesBare(benchmark::State& state) { pageBare(state, openOtherTaxes, leaveOtherTaxes); }
void BM_ByOperationForm(benchmark::State& state) {
  pageForm(state, openByOperationType, leaveByOperationType);
}
void BM_ByOperationBare(benchmark::State& state) {
  pageBare(state, openByOperationType, leaveByOperationType);
}

// A new other-tax row typed in (not timed): tax 03 for all companies, CFOP 102, CST 00 and
// fiscal code 2 (the operation type in the selector asks for CFOP and CST).
void typeOtherTaxRow() {
  TfrmImposto& form = *setup->form;
  leaveByOperationType();
  UserInput::Click(form, form.sbtIncluir);
  if (form.cdsBaseCalc->State() != TDataSetState::dsInsert) {
    throw std::runtime_error("Incluir started no other-tax row: " + shownError());
  }
  form.cdsBaseCalc->FieldByName("CDIMPOBCALC")->SetAsString("03");
  form.cdsBaseCalc->FieldByName("CDCFOPIMPO")->SetAsString("102");
  form.cdsBaseCalc->FieldByName("CDCSTIMPO")->SetAsString("00");
  form.cdsBaseCalc->FieldByName("CDFISCIMPO")->SetAsString("2");
}

// Deletes the current row again, so that every post finds the same base.
void deleteOtherTaxRow() {
  setup->dialogs->Queue(DialogAnswer::Yes());
  UserInput::Click(*setup->form, setup->form->sbtExcluir);
}

void BM_PostOtherTaxForm(benchmark::State& state) {
  const OnCalcBasePage page;
  for (auto _ : state) {
    state.PauseTiming();
    typeOtherTaxRow();
    state.ResumeTiming();
    confirm();
    state.PauseTiming();
    if (setup->form->cdsBaseCalc->State() != TDataSetState::dsBrowse) {
      state.SkipWithError(("the post did not end in browse: " + shownError()).c_str());
      break;
    }
    deleteOtherTaxRow();
    state.ResumeTiming();
  }
  if (!shownError().empty()) state.SkipWithError(shownError().c_str());
}

void BM_PostOtherTaxBare(benchmark::State& state) {
  const OnCalcBasePage page;
  typeOtherTaxRow();
  const Operation posted = record(confirm);
  const Operation deleted = record(deleteOtherTaxRow);
  countSent(state, posted);
  for (auto _ : state) {
    replay(posted);
    state.PauseTiming();
    replay(deleted);
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Repeated and interleaved at random unless told otherwise: the shared machine's load falls
  // on both sides of each ratio alike.
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  Setup s;
  setup = &s;
  s.url = "sqlite:" + (s.dir.path() / "bench.db").string();
  prepareDatabase(*ger::sql::openDatabase(s.url));
  s.server = std::make_unique<ger::test::RunningServer>(GER_APPSERVER, s.url);

  InitApplication();
  RegisterFrmClasses();
  s.dialogs = std::make_shared<HeadlessDialogService>();
  Application->SetDialogService(s.dialogs);
  BorvaneSettings settings;
  settings.serverHost = "127.0.0.1";
  settings.serverPort = s.server->port();
  settings.databaseUrl = s.url;
  settings.localCache = false;
  SetSettings(settings);
  SetSharedConnection(std::make_unique<RecordingConnection>(ger::sql::openDatabase(s.url)));
  s.db = ger::sql::openDatabase(s.url);
  s.client = std::make_unique<ger::rpc::Client>("127.0.0.1", s.server->port());
  s.client->setTimeout(std::chrono::seconds(60));

  CriaImposto();
  s.form = Ger00400::frmImposto;
  UserInput::ClickTab(*s.form, s.form->tshFormulario);
  if (s.form->cdsImposto->RecordCount() != 100 || !shownError().empty()) {
    std::fprintf(stderr, "the register did not open on 100 taxes: %s\n", shownError().c_str());
    return 1;
  }

  // The calculation base of the first tax, the other taxes shown, operation type 01 of
  // "Saída" in the selector.
  UserInput::ClickTab(*s.form, s.form->tshBaseCalc);
  openOtherTaxes();
  s.form->cbbEntSai->SetItemIndex(1);
  s.form->medCdTipoOper->SetText("01");
  UserInput::ClickTab(*s.form, s.form->tshFormulario);

  using benchmark::kMicrosecond;
  using benchmark::kMillisecond;
  benchmark::RegisterBenchmark("next_tax/form", BM_NextTaxForm)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("next_tax/bare_calls", BM_NextTaxBare)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("save_tax/form", BM_SaveForm)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("save_tax/bare_calls", BM_SaveBare)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("scroll_100/form", BM_ScrollForm)->Unit(kMillisecond);
  benchmark::RegisterBenchmark("scroll_100/bare_person_fetches", BM_ScrollBare)->Unit(kMillisecond);
  benchmark::RegisterBenchmark("mark_column_100/form", BM_MarkColumnForm)->Unit(kMillisecond);
  benchmark::RegisterBenchmark("mark_column_100/bare_saves", BM_MarkColumnBare)->Unit(kMillisecond);
  benchmark::RegisterBenchmark("calc_base_charges/form", BM_ChargesForm)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_charges/bare_calls", BM_ChargesBare)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_other_taxes/form", BM_OtherTaxesForm)->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_other_taxes/bare_calls", BM_OtherTaxesBare)
      ->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_by_operation/form", BM_ByOperationForm)
      ->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_by_operation/bare_calls", BM_ByOperationBare)
      ->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_post_other_tax/form", BM_PostOtherTaxForm)
      ->Unit(kMicrosecond);
  benchmark::RegisterBenchmark("calc_base_post_other_tax/bare_calls", BM_PostOtherTaxBare)
      ->Unit(kMicrosecond);

  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = [&](const char* name) { return reporter.time(name); };
  const auto ratio = [&](const char* form, const char* bare) {
    return t(bare) > 0 ? t(form) / t(bare) : 0.0;
  };
  std::printf("\n");
  ger::bench::reportGoal("next tax: form / its four fetches and query made bare",
                         ratio("next_tax/form", "next_tax/bare_calls"), 1.5, true);
  ger::bench::reportGoal("save one tax: form / its save, refetch and display calls made bare",
                         ratio("save_tax/form", "save_tax/bare_calls"), 1.5, true);
  ger::bench::reportGoal("scroll 100 taxes: form / four bare one-row fetches per tax",
                         ratio("scroll_100/form", "scroll_100/bare_person"), 1.5, true);
  ger::bench::reportGoal("mark a column of 100 taxes: form / its 100 saves made bare",
                         ratio("mark_column_100/form", "mark_column_100/bare_saves"), 1.5, true);
  ger::bench::reportGoal("open the charges: form / its fetch made bare",
                         ratio("calc_base_charges/form", "calc_base_charges/bare_calls"), 1.5,
                         true);
  ger::bench::reportGoal("open the other taxes: form / its fetch made bare",
                         ratio("calc_base_other_taxes/form", "calc_base_other_taxes/bare_calls"),
                         1.5, true);
  ger::bench::reportGoal("open the rows of an operation type: form / its calls and query bare",
                         ratio("calc_base_by_operation/form", "calc_base_by_operation/bare_calls"),
                         1.5, true);
  ger::bench::reportGoal(
      "post one other-tax row: form / its checks, number and save made bare",
      ratio("calc_base_post_other_tax/form", "calc_base_post_other_tax/bare_calls"), 1.5, true);

  TNetConnection::SetCallObserver(nullptr);
  DoneApplication();
  SetSharedConnection(nullptr);
  s.client.reset();
  s.server.reset();
  benchmark::Shutdown();
  return 0;
}
