// The list of 1,000 taxes written to PDF, against the same rows fetched bare and the same
// lines painted with QPainter on a QPdfWriter directly, in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>

#include "bench_database.h"
#include "bench_support.h"
#include "brv/borvane.h"
#include "frm/report_registry.h"
#include "host/report_painter.h"
#include "module/report/tax_list_report.h"
#include "rpc/client.h"
#include "support/running_server.h"
#include "support/temp_dir.h"

namespace {

// Members are destroyed in reverse order: the client goes first, then the server, and the
// directory that holds the database and the PDFs goes last.
struct Setup {
  ger::test::TempDir dir;
  std::unique_ptr<ger::test::RunningServer> server;
  std::unique_ptr<ger::rpc::Client> client;
};
// Benchmark functions receive nothing but their state, so they reach the server and the directory
// through this pointer, which main sets before any of them runs.
Setup* setup = nullptr;

QString outputFile(const char* name) {
  return QString::fromStdString((setup->dir.path() / name).string());
}

void BM_ReportPdf(benchmark::State& state) {
  const ReportDefinition* report = FindReport(ger::module::kTaxListReportCode);
  for (auto _ : state) {
    // Producing the document lies inside the timed loop, so this side pays for building the report
    // as well as for writing it. An empty text means the file was written.
    const QString error = writeReportFile(report->produce(report->defaults), outputFile("form.pdf"));
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
  }
}

// The same call, and the same lines (of a document laid out once, before the runs) painted as
// they come: each cell at its column, each section line at its indent, a new page when full.
void BM_BarePdf(benchmark::State& state) {
  const ReportDefinition* report = FindReport(ger::module::kTaxListReportCode);
  // Laid out before the loop, so that the bare side is charged for the fetch and the painting but
  // not for the layout.
  const ReportDocument document = report->produce(report->defaults);
  const auto args = ger::module::RelImpostoArguments({});
  for (auto _ : state) {
    // The rows fetched here are not the ones painted below. The call is made for its cost, and
    // DoNotOptimize keeps its result from being discarded.
    const ger::rpc::MethodResult result =
        setup->client->call("Ger00400.rdmImposto", "GetRelImposto", args);
    benchmark::DoNotOptimize(result);
    QPdfWriter writer(outputFile("bare.pdf"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter(&writer);
    QFont font("DejaVu Sans");
    font.setPointSizeF(6.5);
    // Binding the font to the writer resolves its point size at 300 dpi: 6.5 points become about
    // 27 device units (6.5 / 72 * 300). The metrics that give the line height need that scale.
    painter.setFont(QFont(font, &writer));
    const qreal line = painter.fontMetrics().lineSpacing() * 1.15;
    const qreal column = writer.width() / static_cast<qreal>(document.columns.size());
    qreal y = line;
    // y is the baseline of the line about to be painted. It moves on after each line, and once it
    // passes the page height a new page starts with y back at the first baseline.
    const auto nextLine = [&] {
      y += line;
      if (y > writer.height()) {
        writer.newPage();
        y = line;
      }
    };
    for (const ReportRecord& record : document.records) {
      for (std::size_t c = 0; c < record.cells.size(); ++c) {
        painter.drawText(QPointF(column * static_cast<qreal>(c), y),
                         QString::fromStdString(record.cells[c]));
      }
      nextLine();
      for (const ReportDetailLine& detail : record.details) {
        // Each indent level is two line heights wide, so indent 0 starts at the left edge and
        // indent 3 starts six line heights in.
        painter.drawText(QPointF(line * 2 * detail.indent, y), QString::fromStdString(detail.text));
        nextLine();
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while the QApplication is constructed, so this must come before
  // it; offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Built after the QApplication, which removes the options it recognises from argc and argv.
  ger::bench::GoalRunArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  Setup s;
  setup = &s;
  const std::string url = "sqlite:" + (s.dir.path() / "bench.db").string();
  // The connection is a temporary that closes at the end of this statement, before the server
  // process opens the same file.
  ger::bench::prepareBenchDatabase(*ger::sql::openDatabase(url), 1000);
  s.server = std::make_unique<ger::test::RunningServer>(IMPOSTOS_APPSERVER_PATH, url);
  s.client = std::make_unique<ger::rpc::Client>("127.0.0.1", s.server->port());
  BorvaneSettings settings;
  settings.serverHost = "127.0.0.1";
  settings.serverPort = s.server->port();
  settings.databaseUrl = url;
  settings.localCache = false;
  SetSettings(settings);
  // Must run before the benchmarks, which look the report up by its code and use the pointer they
  // get at once.
  ger::module::RegisterTaxListReport();

  benchmark::RegisterBenchmark("tax_list_1000/report_pdf", BM_ReportPdf)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("tax_list_1000/bare_fetch_and_paint", BM_BarePdf)
      ->Unit(benchmark::kMillisecond);
  ger::bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark left out by a filter has time 0. The guard below then passes 0.0, which reportGoal
  // prints as not measured.
  const double bare = reporter.time("tax_list_1000/bare_fetch_and_paint");
  std::printf("\n");
  ger::bench::reportGoal("list of 1,000 taxes to PDF: report / bare fetch and paint",
                         bare > 0 ? reporter.time("tax_list_1000/report_pdf") / bare : 0.0, 2.0,
                         true);
  s.client.reset();
  s.server.reset();
  return 0;
}
