// Offscreen timings of the desktop: the register opened from its entry point to the first paint
// of its filled record page, and the move to the next tax from the navigator's click to the
// repainted window; the baseline is a bare Qt window with as many widgets, first painted in
// the same run. The program prints each timing as a ratio to the baseline.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "brv/borvane.h"
#include "datactl/db_navigator.h"
#include "qt/form_view.h"
#include "qt/navigator_view.h"
#include "qt/qt_backend.h"
#include "script/module_library.h"
#include "support/running_server.h"
#include "support/test_database.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"

namespace {

// Members are destroyed in reverse order of declaration: the backend goes before the module
// library, and the server stops before the database it runs on is removed.
struct Desktop {
  std::unique_ptr<ger::test::TestDatabase> database;
  std::unique_ptr<ger::test::RunningServer> server;
  std::unique_ptr<ger::script::ModuleLibrary> module;
  QtBackend backend;
  // Looked up in the module, so it is usable only while that library stays loaded.
  ger::script::EntryPoint criaImposto = nullptr;
  int widgets = 0;
};
Desktop* desktop = nullptr;

// Searches by name on each call because every opening creates a new form; null when the register
// is not open.
TForm* registerForm() {
  for (TForm* f : Application->Forms()) {
    if (f->Name == "frmImposto") return f;
  }
  return nullptr;
}

// Opens the register on its record page and paints it; returns its window.
QWidget* openRegister() {
  Application->RunInput(nullptr, [] { desktop->criaImposto(); });
  desktop->backend.syncAll();
  TForm* form = registerForm();
  UserInput::ClickTab(*form, "tshFormulario");
  desktop->backend.syncAll();
  QWidget* frame = desktop->backend.frameOf(form);
  // repaint() paints at once, where update() would only queue the paint and let it fall outside
  // the measured time.
  frame->repaint();
  return frame;
}

// Does not need an open register. No event loop runs in this program, so deferred deletions are
// delivered by hand; otherwise closed windows would pile up from one iteration to the next.
void closeRegister() {
  if (TForm* form = registerForm()) UserInput::Close(*form);
  desktop->backend.syncAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widget count arrives as the benchmark's argument. The window owns its children, so building
// and destroying them both fall within the timed iteration.
void BM_BareQtFirstPaint(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    QWidget window;
    window.resize(800, 700);
    for (int i = 0; i < count; ++i) {
      QWidget* w = i % 3 == 0 ? static_cast<QWidget*>(new QLabel(QStringLiteral("Rótulo"), &window))
                   : i % 3 == 1 ? static_cast<QWidget*>(new QLineEdit(QStringLiteral("Texto"), &window))
                                : static_cast<QWidget*>(new QCheckBox(QStringLiteral("Opção"), &window));
      // Eight columns, with rows wrapping to stay inside the 700-pixel height: widget 10 lands at
      // x 196, y 22, while widget 248 is in row 31, where 682 % 680 puts it at y 2.
      w->setGeometry((i % 8) * 98, (i / 8) * 22 % 680, 96, 21);
    }
    window.show();
    window.repaint();
    benchmark::DoNotOptimize(window.winId());
  }
}

// Closing is kept out of the timing, but must happen before the next opening so that the lookup by
// name finds the new form.
void BM_RegisterOpen(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(openRegister());
    state.PauseTiming();
    closeRegister();
    state.ResumeTiming();
  }
}

void BM_RegisterNextTax(benchmark::State& state) {
  QWidget* frame = openRegister();
  TForm* form = registerForm();
  auto* navigator = dynamic_cast<TDBNavigator*>(form->FindComponent("dbnPadrao"));
  auto* view = dynamic_cast<NavigatorView*>(desktop->backend.viewOf(form)->viewOf(navigator));
  for (auto _ : state) {
    QToolButton* next = view->button(nbNext);
    // A disabled button ignores clicks, so without the untimed return to the first tax the
    // iteration would time only a repaint.
    if (!next->isEnabled()) {
      state.PauseTiming();
      QTest::mouseClick(view->button(nbFirst), Qt::LeftButton);
      state.ResumeTiming();
    }
    QTest::mouseClick(next, Qt::LeftButton);
    frame->repaint();
  }
  closeRegister();
}

// Collects each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Of the aggregates only the median is kept: for 10, 11, 12, 13 and 40 ms it is 12, while
      // the mean would be 17.2.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // The time is in the run's own unit, so the ratios hold only while all benchmarks here share
      // one unit.
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when QApplication is constructed, so this has to come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  // Declared after the application object and so destroyed before it, as Qt widgets require.
  Desktop d;
  desktop = &d;
  d.database = std::make_unique<ger::test::TestDatabase>(ger::sql::DatabaseKind::SQLite);
  d.server = std::make_unique<ger::test::RunningServer>(IMPOSTOS_APPSERVER_PATH, d.database->url(),
                                                        std::vector<std::string>{"--demo"});
  setenv("IMPOSTOS_CONFIG", "/nonexistent/impostos.conf", 1);
  setenv("IMPOSTOS_SERVER_HOST", "127.0.0.1", 1);
  // The port is known only once the server runs, and the variables must be in place before the
  // settings are reloaded.
  setenv("IMPOSTOS_SERVER_PORT", std::to_string(d.server->port()).c_str(), 1);
  setenv("IMPOSTOS_DB", d.database->url().c_str(), 1);
  ReloadSettings();
  d.backend.install();
  d.module = std::make_unique<ger::script::ModuleLibrary>(IMPOSTOS_MODULE_PATH);
  d.criaImposto = d.module->entry("CriaImposto");
  // The baseline gets as many widgets as the register's window holds.
  d.widgets = int(openRegister()->findChildren<QWidget*>().size());
  closeRegister();
  std::cout << "register window: " << d.widgets << " widgets\n";

  benchmark::RegisterBenchmark("BareQt/first_paint", BM_BareQtFirstPaint)
      ->Arg(d.widgets)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("Register/open_to_first_paint", BM_RegisterOpen)
      ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("Register/next_tax_to_repaint", BM_RegisterNextTax)
      ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double baseline = 0;
  for (const auto& [name, time] : reporter.times) {
    // Matches by prefix because the full name also carries the widget count. The baseline stays 0,
    // and no ratios are printed, when a filter leaves that benchmark out.
    if (name.rfind("BareQt/first_paint", 0) == 0 && name.find("median") != std::string::npos) baseline = time;
  }
  if (baseline > 0) {
    for (const auto& [name, time] : reporter.times) {
      if (name.find("median") == std::string::npos) continue;
      std::cout << name << ": " << time / baseline << " x the bare Qt window's first paint\n";
    }
  }
  d.backend.shutDown();
  benchmark::Shutdown();
  return 0;
}
