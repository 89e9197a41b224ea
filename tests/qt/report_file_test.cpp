// The list of taxes written to files without a screen: ger-host --offscreen --report against a
// demo server, the PDF read back through its text and the CSV parsed back; the page breaks of a
// long report; the message that replaces an empty one.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <fstream>
#include <map>
#include <sstream>

#include "host/qt_report_output.h"
#include "host/report_painter.h"
#include "ui/menu.h"
#include "ui/menu_item.h"

#include <QApplication>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include "sql/connection.h"
#include "sql/schema.h"
#include "sql/transaction.h"
#include "support/running_server.h"
#include "support/temp_dir.h"

namespace {

// An exit code of -1 stands for every run without a normal end: not started, timed out or crashed.
// Tests that expect 0 or 1 therefore fail on it and print `err`, which carries the reason for the
// first two cases.
struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end, bounded so that a hung one fails the test instead of the run.
ProcessRun run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  ProcessRun result;
  if (!process.waitForStarted(30000)) {
    result.err = program.toStdString() + " não iniciou (instale poppler-utils para pdftotext)";
    return result;
  }
  if (!process.waitForFinished(120000)) {
    // The process is killed and then waited for, so that the QProcess is not destroyed while its
    // child still runs.
    process.kill();
    process.waitForFinished(5000);
    result.err = program.toStdString() + " não terminou";
    return result;
  }
  // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to -1
  // here.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

std::string readFile(const std::filesystem::path& file) {
  // Binary mode keeps the byte order mark and the CR LF pairs as they are on disk, which the CSV
  // checks depend on. A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of each page of a PDF, in reading order, with the typographic ligatures the font
// draws ("fi", "fl") spelt out again.
std::vector<std::string> pdfPages(const std::filesystem::path& file) {
  // The "-" sends the text to standard output, where run() collects it. With -layout the cells of
  // one printed line stay on one line of text, so a search can span them.
  const ProcessRun text = run("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  std::string plain = text.out;
  for (const auto& [ligature, letters] : {std::pair<std::string, std::string>{"\uFB01", "fi"},
                                          {"\uFB02", "fl"}}) {
    // The search resumes at the place just replaced. That ends, because the plain letters put
    // there do not contain the ligature.
    for (std::size_t at = plain.find(ligature); at != std::string::npos;
         at = plain.find(ligature, at)) {
      plain.replace(at, ligature.size(), letters);
    }
  }
  std::vector<std::string> pages;
  std::stringstream all(plain);
  std::string page;
  while (std::getline(all, page, '\f')) pages.push_back(page);
  // pdftotext closes each page with a form feed, so a remainder of blanks after the last one is
  // not a page. Counting it would break the "Página x de y" check, which takes y from this vector.
  if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
  return pages;
}

// CSV records split back into fields (quoted fields may hold ";", '"' and line breaks).
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  // One row with one empty field exists from the start, so rows.back().back() is valid at every
  // character. For example, a;"b;""c" followed by CR LF gives the fields a and b;"c.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote, so the second is skipped. This test
      // has to come before the one for a closing quote, which would otherwise end the field early.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Only CR LF outside quotes ends a record; a lone CR or LF is kept as field text. The new
      // row again starts with one empty field.
      rows.emplace_back(1);
      ++i;
    } else {
      rows.back().back() += c;
    }
  }
  // The CR LF that ends the last record has already opened another row, which is dropped here.
  // Empty input gives no rows at all.
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  return rows;
}

// The pages' text joined, each page checked for its number of the whole.
std::string numberedPagesText(const std::vector<std::string>& pages) {
  std::string all;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // Page numbers count from 1, and the total is the number of pages actually read back, so a
    // lost or extra page shows up as a mismatch on the others.
    EXPECT_NE(pages[p].find("Página " + std::to_string(p + 1) + " de " +
                            std::to_string(pages.size())),
              std::string::npos)
        << "page " << p + 1;
    all += pages[p];
  }
  return all;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  // Moving on by one character rather than by the length of `what` counts overlapping matches too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Each test starts the server first, since report() asks it for its port. Server, host program and
// direct SQL all use the same SQLite file in the temporary directory.
class ReportFileTest : public ::testing::Test {
 protected:
  void startServer(bool demo) {
    m_server = std::make_unique<ger::test::RunningServer>(
        IMPOSTOS_APPSERVER_PATH, "sqlite:" + (m_dir.path() / "impostos.db").string(),
        demo ? std::vector<std::string>{"--demo"} : std::vector<std::string>{});
  }
  // Runs the host program to its end and leaves the report in the temporary directory. The ending
  // of `file` selects the format, .pdf or .csv.
  ProcessRun report(const std::string& file) {
    return run(IMPOSTOS_HOST_PATH,
               {"--offscreen", "--module", IMPOSTOS_MODULE_PATH, "--server",
                QString("127.0.0.1:%1").arg(m_server->port()), "--db",
                QString::fromStdString("sqlite:" + (m_dir.path() / "impostos.db").string()),
                "--report", QString::fromStdString((m_dir.path() / file).string())});
  }
  ger::test::TempDir m_dir;
  // Declared after m_dir, so it is destroyed first: the server object goes before the directory
  // that holds its database.
  std::unique_ptr<ger::test::RunningServer> m_server;
};

TEST_F(ReportFileTest, DemoTaxesAsCsvAndPdf) {
  startServer(true);
  const ProcessRun csvRun = report("impostos.csv");
  ASSERT_EQ(csvRun.exitCode, 0) << csvRun.err;
  const std::string csv = readFile(m_dir.path() / "impostos.csv");
  // rfind from position 0 can match only at the start, so this asks for the UTF-8 byte order mark
  // as a prefix. Its three bytes are cut off before parsing, or they would stick to the first
  // heading.
  ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
  const auto rows = parseCsv(csv.substr(3));
  // The heading row and at least the 16 demonstration taxes.
  ASSERT_GE(rows.size(), 17u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{
                         "Código", "Sigla", "Nome", "Órgão", "Tratamento", "Tipo contábil",
                         "Conta ativa", "Nome da ativa", "Conta despesa", "Nome da despesa",
                         "Conta passiva", "Nome da passiva", "Conta tributária",
                         "Nome da tributária"}));
  std::map<std::string, std::vector<std::string>> byCode;
  std::string previous;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), rows[0].size()) << "line " << r;
    // A strict comparison refuses repeated codes as well as wrong order. Because `previous` starts
    // empty, an empty first code fails too.
    EXPECT_LT(previous, rows[r][0]) << "ordered by code";
    previous = rows[r][0];
    byCode[rows[r][0]] = rows[r];
  }
  EXPECT_EQ(byCode["01"], (std::vector<std::string>{
                              "01", "ICMS", "ICMS Próprio", "Estado", "Destacar Valor",
                              "Mapa de Apuração", "11301001", "ICMS a Recuperar", "31201001",
                              "ICMS sobre Vendas", "21301001", "ICMS a Recolher", "", ""}));
  EXPECT_EQ(byCode["06"][3], "Município");
  EXPECT_EQ(byCode["07"][4], "Reter na Fonte");

  const ProcessRun pdfRun = report("impostos.pdf");
  ASSERT_EQ(pdfRun.exitCode, 0) << pdfRun.err;
  const std::vector<std::string> pages = pdfPages(m_dir.path() / "impostos.pdf");
  // With two pages or more, the loop below shows that title and issue date are repeated and not
  // just printed at the start.
  ASSERT_GE(pages.size(), 2u);
  const std::string all = numberedPagesText(pages);
  for (const std::string& page : pages) {
    EXPECT_NE(page.find("Relação de Impostos"), std::string::npos);
    EXPECT_NE(page.find("Emissão: "), std::string::npos);
  }
  // Every tax is listed, and the sections are printed with it.
  for (const auto& [code, row] : byCode) EXPECT_NE(all.find(row[1]), std::string::npos) << code;
  EXPECT_NE(all.find("Código oficial: 046-2"), std::string::npos);
  EXPECT_NE(all.find("Utiliza UF de Origem"), std::string::npos);
  EXPECT_NE(all.find("Conta passiva: 21301001 ICMS a Recolher"), std::string::npos);
  EXPECT_NE(all.find("Encargo 01 Frete"), std::string::npos);
}

// An empty list is reported through status 1 and a message on standard error, and no file may be
// left behind.
TEST_F(ReportFileTest, NoTaxGivesTheMessageAndStatusOne) {
  startServer(false);
  const ProcessRun result = report("vazio.pdf");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Nenhum imposto no intervalo informado."), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "vazio.pdf"));
}

// The code of the n-th copy: a letter first, so that no demonstration code is taken.
std::string copyCode(int n) {
  // Both alphabets hold 36 characters, so n may run from 0 to 1295 without a repeat. 0 gives "AA",
  // 36 gives "BA" and 993 gives "bV" (27 * 36 + 21).
  const char first[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij";
  const char second[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  return {first[n / 36], second[n % 36]};
}

// Copies of tax 03 under codes with a letter first and names of their own, until there are
// `count` taxes in the server's database.
void addTaxes(const std::string& url, int count) {
  auto db = ger::sql::openDatabase(url);
  std::string columns, values;
  // The column list comes from the schema, so the copy covers each column the table defines. Each
  // one selects itself from the source row, except the code and the name, which become parameters.
  for (const ger::sql::ColumnDef& c : ger::sql::findTable("IMPOSTO")->columns) {
    columns += (columns.empty() ? "" : ", ") + c.name;
    values += (values.empty() ? "" : ", ") +
              (c.name == "CDIMPOSTO" ? std::string(":P_CODE")
                                     : c.name == "NMIMPOSTO" ? std::string(":P_NOME") : c.name);
  }
  const std::string copy = "INSERT INTO IMPOSTO (" + columns + ") SELECT " + values +
                           " FROM IMPOSTO WHERE CDIMPOSTO = '03'";
  ger::sql::Transaction transaction(*db);
  // Existing taxes count towards the target: with 16 present and a count of 1010, n runs from 0 to
  // 993. The target may exceed the existing number by at most 1296, the codes copyCode() can form.
  int taxes = static_cast<int>(db->query("SELECT CDIMPOSTO FROM IMPOSTO").rows.size());
  for (int n = 0; taxes < count; ++n, ++taxes) {
    const std::string code = copyCode(n);
    db->execute(copy, {{"P_CODE", code}, {"P_NOME", "Cópia " + code}});
  }
  transaction.commit();
}

TEST_F(ReportFileTest, OverAThousandTaxesEveryTaxIsListedOnceOnWholePages) {
  startServer(true);
  addTaxes("sqlite:" + (m_dir.path() / "impostos.db").string(), 1010);
  const ProcessRun result = report("mil.pdf");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> pages = pdfPages(m_dir.path() / "mil.pdf");
  ASSERT_GT(pages.size(), 100u);
  const std::string all = numberedPagesText(pages);
  int copies = 0;
  for (int n = 0; n < 36 * 36; ++n) {
    const std::string name = "Cópia " + copyCode(n);
    // The trailing space makes the match end with the code, so a longer word that begins the same
    // way is not counted.
    const std::size_t found = occurrences(all, name + " ");
    // Copies were numbered without gaps, so the first name not found ends the count. A copy
    // missing in the middle leaves `copies` short of the 994 expected below.
    if (found == 0) break;
    SCOPED_TRACE(name);
    EXPECT_EQ(found, 1u);
    ++copies;
  }
  EXPECT_EQ(copies, 1010 - 16);
  // The last lines of each tax's sections, where a page that overflows would lose them.
  EXPECT_EQ(occurrences(all, "Conta tributária:"), 1010u);
  EXPECT_EQ(occurrences(all, "Base de cálculo:"), 1010u);
}

// Calls the writer directly, with no server or host program, so that the record heights can be
// chosen to put page breaks in many different places.
TEST(ReportPdfTest, AThousandTaxesPaginateWithEveryLineWholeAndOnce) {
  ReportDocument document;
  document.title = "Relação de Impostos";
  document.issued = "01/02/2026";
  document.columns = {{"Código", 6}, {"Nome", 30}};
  for (int i = 0; i < 1000; ++i) {
    char code[8];
    // Zero padding gives each code the same length, "T0000" to "T0999". Without it "T1" would also
    // be found inside "T10" and the counts of one would fail.
    std::snprintf(code, sizeof code, "T%04d", i);
    ReportRecord record;
    record.cells = {code, std::string("Imposto número ") + code};
    // Records take 0 to 4 section lines in turn, 2000 in all, so their heights differ and page
    // ends do not fall at the same point of each record.
    for (int d = 0; d < i % 5; ++d) {
      record.details.push_back({std::string("Seção ") + std::to_string(d) + " de " + code, 1});
    }
    document.records.push_back(record);
  }
  ger::test::TempDir dir;
  const std::filesystem::path file = dir.path() / "mil.pdf";
  // An empty string from writeReportFile() means success; otherwise it returns the message, which
  // the comparison then prints.
  ASSERT_EQ(writeReportFile(document, QString::fromStdString(file.string())).toStdString(), "");
  const std::vector<std::string> pages = pdfPages(file);
  ASSERT_GT(pages.size(), 20u);
  const std::string all = numberedPagesText(pages);
  for (const ReportRecord& record : document.records) {
    SCOPED_TRACE(record.cells[0]);
    // The whole list line once, each section line whole once: no line is cut between pages.
    EXPECT_EQ(occurrences(all, record.cells[1]), 1u);
    for (const ReportDetailLine& line : record.details) EXPECT_EQ(occurrences(all, line.text), 1u);
  }
}

TEST(ReportPdfTest, AFileOfAnotherKindIsRefused) {
  ger::test::TempDir dir;
  ReportDocument document;
  document.records.push_back({{"01"}, {}});
  const QString error =
      writeReportFile(document, QString::fromStdString((dir.path() / "lista.txt").string()));
  EXPECT_EQ(error.toStdString(),
            "O arquivo " + (dir.path() / "lista.txt").string() + " deve terminar em .pdf ou .csv.");
}

ReportDocument numberedDocument(int records) {
  ReportDocument document;
  document.title = "Relação de Impostos";
  document.issued = "01/02/2026";
  document.columns = {{"Código", 6}, {"Nome", 30}};
  for (int i = 0; i < records; ++i) {
    const std::string code = std::to_string(1000 + i);
    document.records.push_back({{code, "Imposto " + code}, {{"Seção de " + code, 1}}});
  }
  return document;
}

// Runs `check` on the modal dialog or popup once it is up, then closes it; bounded by a
// number of tries so that a window that never comes ends the wait.
void whenShown(std::function<void(QWidget&)> check) {
  // The counter and the function are shared pointers because the timer calls them after
  // whenShown() has returned.
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [check, tries, poll] {
    // Popups are looked for first because an open menu is a popup, not a modal dialog.
    QWidget* shown = QApplication::activePopupWidget();
    if (!shown) shown = QApplication::activeModalWidget();
    if (shown) {
      // `check` has to close the window itself, by reject() or by choosing an entry; until then
      // the blocking call under test does not return.
      check(*shown);
      return;
    }
    // Up to 200 looks, 10 ms apart, give the window about two seconds to appear.
    if (++*tries < 200) QTimer::singleShot(10, *poll);
  };
  // Call this before the blocking call: the timer fires once that call runs its own event loop.
  QTimer::singleShot(0, *poll);
}

TEST(QtReportOutputTest, PreviewShowsEveryPageWithNavigationAndZoom) {
  QtReportOutput output(nullptr);
  // Stays -1 if the window never appears, so the check after Preview() fails instead of passing
  // unnoticed.
  int pages = -1;
  bool zoomable = false;
  whenShown([&](QWidget& window) {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(&window);
    ASSERT_NE(dialog, nullptr);
    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    pages = preview->pageCount();
    // QPrintPreviewWidget numbers pages from 1, so this is the last page. Zooming in must enlarge
    // the view and stay on it.
    preview->setCurrentPage(pages);
    const qreal before = preview->zoomFactor();
    preview->zoomIn();
    zoomable = preview->zoomFactor() > before && preview->currentPage() == pages;
    dialog->reject();
  });
  output.Preview(numberedDocument(300));
  EXPECT_GT(pages, 5);
  EXPECT_TRUE(zoomable);
}

TEST(QtReportOutputTest, TheSaveMenuRunsTheChosenEntry) {
  TPopupMenu menu(nullptr);
  std::vector<std::string> clicked;
  for (const char* caption : {"Salvar como &PDF...", "Salvar como &CSV..."}) {
    auto* item = new TMenuItem(&menu);
    item->Caption = caption;
    item->OnClick = [&clicked, caption](TObject*) { clicked.push_back(caption); };
    menu.Items()->Add(item);
  }
  QtReportOutput output(nullptr);
  whenShown([](QWidget& window) {
    auto* popup = qobject_cast<QMenu*>(&window);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_EQ(popup->actions()[1]->text(), "Salvar como &CSV...");
    // The second entry is chosen, so a menu that simply ran its first one would fail. Return
    // triggers the active action and closes the popup, which lets ShowMenu() return.
    popup->setActiveAction(popup->actions()[1]);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  output.ShowMenu(menu);
  EXPECT_EQ(clicked, std::vector<std::string>{"Salvar como &CSV..."});
}

}  // namespace
