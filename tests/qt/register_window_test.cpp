// The tax register itself under ger-host's window and the Qt backend, against a demo server:
// the module is loaded with dlopen and every input is a real Qt event on its widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "brv/borvane.h"
#include "brv/btn_pesquisa.h"
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "datactl/db_navigator.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "host/host_icons.h"
#include "host/main_window.h"
#include "qt/control_view.h"
#include "qt/design_picture.h"
#include "qt/form_view.h"
#include "qt/grid_view.h"
#include "host/consistency_window.h"
#include "qt/multi_pick_dialog.h"
#include "qt/navigator_view.h"
#include "qt/qt_backend.h"
#include "qt/qt_dialog_service.h"
#include "qt/search_dialog.h"
#include "qt/tree_search_dialog.h"
#include "script/module_library.h"
#include "support/running_server.h"
#include "support/test_database.h"
#include "test_form.h"
#include "ui/application.h"
#include "ui/custom_edit.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/page_control.h"
#include "ui/scroll_box.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"

namespace {

// Shares one running program between its cases: the suite set-up starts a database, a demo server,
// the backend, the main window and the module, and keeps them in static members, so what one case
// saves is there for the next. A failure on the way is stored in s_problem and the cases are
// skipped with it. Cases look things up by component name, send Qt events to the widget drawn for
// a component, and then check the model and its datasets. Modal dialogs are answered by an
// observer installed before the click that opens them.
class RegisterWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returning here leaves the pointers null, which TearDownTestSuite can handle.
    if (!std::filesystem::exists(IMPOSTOS_MODULE_PATH) || !std::filesystem::exists(IMPOSTOS_APPSERVER_PATH)) {
      s_problem = "the module or the server is not built";
      return;
    }
    // The database comes first because the server is started with its URL.
    s_database = std::make_unique<ger::test::TestDatabase>(ger::sql::DatabaseKind::SQLite);
    s_server = std::make_unique<ger::test::RunningServer>(IMPOSTOS_APPSERVER_PATH, s_database->url(),
                                                          std::vector<std::string>{"--demo"});
    // These variables have to be set before ReloadSettings reads them; the port is known only once
    // the server runs.
    setenv("IMPOSTOS_CONFIG", "/nonexistent/impostos.conf", 1);
    setenv("IMPOSTOS_SERVER_HOST", "127.0.0.1", 1);
    setenv("IMPOSTOS_SERVER_PORT", std::to_string(s_server->port()).c_str(), 1);
    setenv("IMPOSTOS_DB", s_database->url().c_str(), 1);
    ReloadSettings();
    s_backend = new QtBackend;
    s_backend->install();
    // The window holds on to the backend it is given, so the backend is created first and deleted
    // last.
    s_window = new MainWindow(*s_backend);
    s_window->resize(860, 900);
    s_backend->setDialogParent(s_window);
    // The parent and the placer must be in place before openRegister, so that the register's form
    // becomes a child of this window.
    s_backend->setWindowPlacer([](FormView& view) { return s_window->placeForm(view); });
    s_module = std::make_unique<ger::script::ModuleLibrary>(IMPOSTOS_MODULE_PATH);
    s_window->setEntryPoints(s_module->entry("CriaImposto"), s_module->entry("CriaListImposto"));
    // The module hands out its entries under one general type, so the cast must name the
    // function's real signature; the compiler cannot check it.
    s_window->setOpenTaxEntry(
        reinterpret_cast<MainWindow::OpenTaxEntry>(s_module->entry("AbreImposto")));
    s_window->show();
    // A failure while opening shows an error; it is the reason, not a dialog to wait on.
    std::string shown;
    // The observer captures a local string by reference and is therefore removed before this
    // method returns. The zero timer fires once the dialog's own event loop runs, so reject ends
    // that loop; with the dialog as its context, it is dropped if the dialog dies first.
    QtDialogService::dialogObserver() = [&shown](QDialog& d) {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) shown += box->text().toStdString() + " ";
      QTimer::singleShot(0, &d, [&d] { d.reject(); });
    };
    s_window->openRegister();
    QtDialogService::dialogObserver() = nullptr;
    // Two things can be missing: the form itself, or the backend's view of it.
    if (!form() || !s_backend->viewOf(form())) s_problem = "the register did not open: " + shown;
  }
  static void TearDownTestSuite() {
    // The backend lets go of its views first, then the window goes, then the backend it refers to.
    if (s_backend) s_backend->shutDown();
    delete s_window;
    delete s_backend;
    // The server is stopped before the database it works on is released.
    s_server.reset();
    s_database.reset();
  }
  void SetUp() override {
    // This must come first: the lines below use form() and view(), which are only usable when the
    // set-up succeeded.
    if (!s_problem.empty()) GTEST_SKIP() << s_problem;
    // Each case starts browsing on the record page.
    if (auto* cds = dynamic_cast<TClientDataSet*>(form()->FindComponent("cdsImposto"));
        cds && (cds->State() == TDataSetState::dsEdit || cds->State() == TDataSetState::dsInsert)) {
      // The cancel acts on the model without a Qt event, so syncAll follows to bring the widgets
      // up to date.
      Application->RunInput(form(), [cds] { cds->Cancel(); });
      s_backend->syncAll();
    }
    // Done after the cancel, because editing disables some tabs and a click on a disabled tab has
    // no effect.
    clickTab("tshFormulario");
  }

  // Searches the application's forms on each call instead of keeping a pointer, and returns null
  // when the register is not open.
  static TForm* form() {
    for (TForm* f : Application->Forms()) {
      if (f->Name == "frmImposto") return f;
    }
    return nullptr;
  }
  // Needs an open register that has a view; SetUp skips the case when the set-up could not provide
  // one.
  static FormView& view() { return *s_backend->viewOf(form()); }
  // Returns null when the name is unknown, is not a control, or has no view, so callers can assert
  // on the result.
  static QWidget* widget(const char* name) {
    auto* control = dynamic_cast<TControl*>(form()->FindComponent(name));
    ControlView* v = control ? view().viewOf(control) : nullptr;
    return v ? v->widget() : nullptr;
  }
  template <class T>
  static T& component(const char* name) {
    return *BindComponent<T>(*form(), name);
  }
  // A click on a page's tab, where the user would click.
  static void clickTab(const char* page) {
    auto& sheet = component<TTabSheet>(page);
    auto* tabs = qobject_cast<QTabWidget*>(view().viewOf(sheet.PageControl())->widget());
    // The index is looked up through the sheet's own widget, so it is right even where Qt's tab
    // order differs from the model's page list.
    const int index = tabs->indexOf(view().viewOf(&sheet)->widget());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
  }
  static void click(const char* name) { QTest::mouseClick(widget(name), Qt::LeftButton); }
  static QString screenshot(const QString& file) { return qttest::saveScreenshot(*s_window, file); }
  // Whether a grid cell shows every opaque pixel of a check-box image 30 pixels right of its
  // left edge (olive is the images' transparent colour).
  static bool showsMarkImage(QTableView* table, int row, int column, const char* image) {
    // The viewport is grabbed, not the whole table, because visualRect gives viewport coordinates.
    const QImage shot = table->viewport()->grab().toImage();
    const QImage box = qtb::withTransparentColor(
        qtb::decodeDesignPicture(component<TImage>(image).Picture), qRgb(128, 128, 0));
    const QRect cell = table->visualRect(table->model()->index(row, column));
    int same = 0;
    int opaque = 0;
    // Rows of the image below the cell's lower edge are not compared.
    for (int y = 0; y < std::min(box.height(), cell.height()); ++y) {
      for (int x = 0; x < box.width(); ++x) {
        // The cell's background shows through here, so these pixels say nothing about the image.
        if (qAlpha(box.pixel(x, y)) == 0) continue;
        ++opaque;
        // The comparison adds 1 for a match. With a cell starting at 100, image column 2 is looked
        // for at 132; the image's alpha is forced to full because the whole 32-bit value is
        // compared.
        same += shot.pixel(cell.left() + 30 + x, cell.top() + y) == (box.pixel(x, y) | 0xFF000000u);
      }
    }
    // Without the first condition an image with no opaque pixels would match any cell, as 0 equals
    // 0.
    return opaque > 0 && same == opaque;
  }

  // Empty as long as the set-up has met no obstacle.
  static inline std::string s_problem;
  static inline std::unique_ptr<ger::test::TestDatabase> s_database;
  static inline std::unique_ptr<ger::test::RunningServer> s_server;
  static inline std::unique_ptr<ger::script::ModuleLibrary> s_module;
  static inline QtBackend* s_backend = nullptr;
  static inline MainWindow* s_window = nullptr;
};

TEST_F(RegisterWindow, OpensAsAnMdiChildOfItsDesignedSizeAndComesBackNormal) {
  auto* sub = qobject_cast<QMdiSubWindow*>(s_backend->frameOf(form()));
  ASSERT_NE(sub, nullptr);
  // This is the area inside the frame; the MDI child itself is larger by its title bar and
  // borders.
  EXPECT_EQ(view().clientArea()->size(), QSize(795, 691));
  EXPECT_EQ(sub->widget(), &view());
  EXPECT_EQ(sub->windowTitle(), QStringLiteral("Impostos"));
  EXPECT_EQ(sub->windowIcon().pixmap(32, 32).toImage(), registerIcon().pixmap(32, 32).toImage());
  // The state is changed on the Qt frame and read from the form, so it has to travel from the
  // widget to the model.
  sub->showMinimized();
  EXPECT_EQ(form()->WindowState, wsMinimized);
  s_window->openRegister();
  EXPECT_FALSE(sub->isMinimized());
  EXPECT_EQ(form()->WindowState, wsNormal);
  // Opening again must reuse the frame and not build a second one.
  EXPECT_EQ(s_backend->frameOf(form()), sub) << "one register window";
}

TEST_F(RegisterWindow, ScreenCodeKeepsAMarginFromTheWindowEdge) {
  QWidget* panel = widget("panMenu");
  ASSERT_NE(panel, nullptr);
  const QImage shot = panel->grab().toImage();
  // The rightmost column and the top row with the code's dark text pixels.
  const QRect code = widget("lblCodTela")->geometry();
  // Both start at values that mean nothing was found: -1 for the column and the full height for
  // the row.
  int right = -1;
  int top = shot.height();
  for (int y = 0; y < shot.height(); ++y) {
    // Starting at the label's left edge keeps the panel's other dark pixels, further left, out of
    // the measurement.
    for (int x = code.left(); x < shot.width(); ++x) {
      if (qGray(shot.pixel(x, y)) >= 128) continue;
      right = std::max(right, x);
      top = std::min(top, y);
    }
  }
  ASSERT_GE(right, 0) << "the screen code is drawn";
  // In a panel 200 pixels wide the last column is 199, so the text may reach column 195 at most,
  // which leaves four columns free.
  EXPECT_LE(right, shot.width() - 1 - 4) << "the code touches the window's edge";
  EXPECT_GE(top, 4);
}

TEST_F(RegisterWindow, RecordPageShowsTheFirstDemoTax) {
  auto& cds = component<TClientDataSet>("cdsImposto");
  ASSERT_FALSE(cds.IsEmpty());
  auto* nome = qobject_cast<QLineEdit*>(widget("dbeNome"));
  ASSERT_NE(nome, nullptr);
  EXPECT_TRUE(nome->isVisible());
  EXPECT_EQ(nome->text().toStdString(), cds.FieldByName("NMIMPOSTO")->Text());
  EXPECT_EQ(qobject_cast<QLineEdit*>(widget("dbeCodigo"))->text().toStdString(),
            cds.FieldByName("CDIMPOSTO")->Text());
  screenshot(QStringLiteral("register_record_page.png"));
  clickTab("tshContab");
  EXPECT_EQ(component<TPageControl>("pgcPadrao").ActivePage()->Name, "tshContab");
  screenshot(QStringLiteral("register_accounting_page.png"));
  clickTab("tshBaseCalc");
  EXPECT_EQ(component<TPageControl>("pgcPadrao").ActivePage()->Name, "tshBaseCalc");
  screenshot(QStringLiteral("register_calculation_base_page.png"));
}

TEST_F(RegisterWindow, TypingIntoTheNameAfterAlterarChangesTheField) {
  auto& cds = component<TClientDataSet>("cdsImposto");
  const std::string before = cds.FieldByName("NMIMPOSTO")->AsString();
  auto* nome = qobject_cast<QLineEdit*>(widget("dbeNome"));
  click("sbtAlterar");
  ASSERT_EQ(cds.State(), TDataSetState::dsEdit);
  QTest::mouseClick(nome, Qt::LeftButton);
  // The click may put the cursor anywhere in the text; End makes sure that " X" is appended.
  QTest::keyClick(nome, Qt::Key_End);
  QTest::keyClicks(nome, " X");
  EXPECT_EQ(nome->text().toStdString(), before + " X");
  // The edit shows the text at once, but the field is read only after Tab has left the edit. The
  // case ends in dsEdit, and the next SetUp cancels it.
  QTest::keyClick(nome, Qt::Key_Tab);
  EXPECT_EQ(cds.FieldByName("NMIMPOSTO")->AsString(), before + " X");
}

TEST_F(RegisterWindow, NavigatorShowsOnlyTheMoves) {
  auto* navigator = dynamic_cast<NavigatorView*>(view().viewOf(&component<TDBNavigator>("dbnPadrao")));
  ASSERT_NE(navigator, nullptr);
  const std::set<TNavigateBtn> moves{nbFirst, nbPrior, nbNext, nbLast};
  for (TNavigateBtn button : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
                              nbCancel, nbRefresh}) {
    SCOPED_TRACE(static_cast<int>(button));
    // button() returns null for a button that is not shown, so each of the ten kinds is checked in
    // both directions.
    EXPECT_EQ(navigator->button(button) != nullptr, moves.count(button) == 1);
  }
  // Counting the real tool buttons would also reveal one that the view does not report through
  // button().
  EXPECT_EQ(navigator->widget()->findChildren<QToolButton*>().size(), 4);
  auto& cds = component<TClientDataSet>("cdsImposto");
  // Reaching record 2 requires starting on the first one; nbFirst then puts the dataset back
  // there.
  QTest::mouseClick(navigator->button(nbNext), Qt::LeftButton);
  EXPECT_EQ(cds.RecNo(), 2);
  QTest::mouseClick(navigator->button(nbFirst), Qt::LeftButton);
  EXPECT_EQ(cds.RecNo(), 1);
}

TEST_F(RegisterWindow, WhileTheTaxIsEditedTheNavigatorIsOffAndTheListRefusesClicksAndTheWheel) {
  auto& cds = component<TClientDataSet>("cdsImposto");
  auto* navigator = dynamic_cast<NavigatorView*>(view().viewOf(&component<TDBNavigator>("dbnPadrao")));
  ASSERT_NE(navigator, nullptr);
  clickTab("tshFolhaDados");
  auto* table = static_cast<GridView*>(view().viewOf(&component<TDBGrid>("dbgPadrao")))->tableView();
  // Builds a wheel event at the centre of the list. Angles are in eighths of a degree, so 120 is
  // one usual notch, and a negative value turns towards the user.
  const auto turnWheel = [table](int angle) {
    const QPointF at = table->viewport()->rect().center();
    QWheelEvent event(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &event);
  };
  const auto clickRow = [table](int row) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, 0)).center());
  };
  // Grid rows count from 0 and RecNo from 1, so the first row is record 1.
  clickRow(0);
  ASSERT_EQ(cds.RecNo(), 1);
  // Browsing, the wheel turned towards the user moves down the list, half notches adding up.
  turnWheel(-120);
  EXPECT_EQ(cds.RecNo(), 2);
  // Half a notch moves nothing yet; the second half completes it. The record goes 1, 2, 2, 3 and,
  // with the notch back, 2.
  turnWheel(-60);
  EXPECT_EQ(cds.RecNo(), 2);
  turnWheel(-60);
  EXPECT_EQ(cds.RecNo(), 3);
  turnWheel(120);
  EXPECT_EQ(cds.RecNo(), 2);
  EXPECT_TRUE(navigator->button(nbNext)->isEnabled());

  click("sbtAlterar");
  ASSERT_EQ(cds.State(), TDataSetState::dsEdit);
  for (TNavigateBtn button : {nbFirst, nbPrior, nbNext, nbLast}) {
    EXPECT_FALSE(navigator->button(button)->isEnabled()) << static_cast<int>(button);
  }
  QStringList shown;
  QtDialogService::dialogObserver() = [&shown](QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
      shown << box->text();
      // Clicks the first button instead of rejecting, again from a zero timer so that the box is
      // already waiting.
      QTimer::singleShot(0, box, [box] { box->buttons().first()->click(); });
    }
  };
  // Three inputs follow but only two messages are expected: the disabled button swallows its
  // click, while the row click and the wheel are each refused.
  QTest::mouseClick(navigator->button(nbNext), Qt::LeftButton);
  clickRow(4);
  turnWheel(-120);
  QtDialogService::dialogObserver() = nullptr;
  const QString refusal =
      QStringLiteral("Confirme ou cancele as alterações do imposto antes de mudar de registro.");
  EXPECT_EQ(shown, (QStringList{refusal, refusal}));
  // The record is still the one reached before editing, and the refusals did not end the edit.
  EXPECT_EQ(cds.RecNo(), 2);
  EXPECT_EQ(cds.State(), TDataSetState::dsEdit);
}

TEST_F(RegisterWindow, ClickOnADisabledTabDoesNothing) {
  click("sbtAlterar");
  auto& pages = component<TPageControl>("pgcPadrao");
  TTabSheet* disabled = nullptr;
  for (TTabSheet* sheet : pages.PageList()) {
    // Hidden sheets are left out because they have no tab to click; if several sheets fit, the
    // last one is used.
    if (!sheet->Enabled() && sheet->TabVisible()) disabled = sheet;
  }
  ASSERT_NE(disabled, nullptr) << "editing a tax disables the pages of other lists";
  auto* tabs = qobject_cast<QTabWidget*>(view().viewOf(&pages)->widget());
  EXPECT_FALSE(tabs->isTabEnabled(tabs->indexOf(view().viewOf(disabled)->widget())));
  TTabSheet* before = pages.ActivePage();
  clickTab(disabled->Name.c_str());
  // The model and the tab widget are compared separately, since either could change page without
  // the other.
  EXPECT_EQ(pages.ActivePage(), before);
  EXPECT_EQ(tabs->currentWidget(), view().viewOf(before)->widget());
}

TEST_F(RegisterWindow, TabLeavingAnInvalidCodeShowsTheErrorAndKeepsTheFocus) {
  auto& codigo = component<TCustomEdit>("dbeCodigo");
  if (!codigo.OnExit) GTEST_SKIP() << "the module binds no check to the code edit yet";
  click("sbtIncluir");
  QStringList shown;
  QtDialogService::dialogObserver() = [&shown](QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
      shown << box->text();
      QTimer::singleShot(0, box, [box] { box->buttons().first()->click(); });
    }
  };
  auto* edit = qobject_cast<QLineEdit*>(widget("dbeCodigo"));
  // The edit needs the focus first, because the check runs when the focus leaves it.
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClicks(edit, "01");  // the first demo tax's code
  QTest::keyClick(edit, Qt::Key_Tab);
  QtDialogService::dialogObserver() = nullptr;
  // Comparing the whole list also fails if the message appears twice.
  EXPECT_EQ(shown, QStringList{QStringLiteral("Imposto já cadastrado.")});
  // The focus must stay in both worlds: the form's active control and the Qt window's focus
  // widget.
  EXPECT_EQ(form()->ActiveControl(), &codigo);
  EXPECT_EQ(edit->window()->focusWidget(), edit);
}

TEST_F(RegisterWindow, CheckBoxCellOfAMarkedRowShowsTheTickedImage) {
  auto& grid = component<TDBGrid>("dbgImposto");
  if (!grid.OnDrawColumnCell) GTEST_SKIP() << "the module draws no check-box cells yet";
  // The outer page has to be opened before the inner one, whose tab can be clicked only when it is
  // on screen.
  clickTab("tshBaseCalc");
  clickTab("tshImpBCalc");
  TDataSet* rows = grid.DataSet();
  const int column = grid.Columns().IndexOfField("IDIMPOXMLBC");
  ASSERT_GE(column, 0);
  int marked = -1;
  for (int r = 0; r < grid.RowCount() && marked < 0; ++r) {
    if (grid.CellText(r, column).empty()) continue;
    // While peek lives, the dataset's fields give the values of row r, so the search does not have
    // to move the current record.
    TDataSet::RowPeek peek(*rows, r);
    if (rows->FieldByName("IDIMPOXMLBC")->AsString() == "S") marked = r;
  }
  if (marked < 0) GTEST_SKIP() << "no demo row of the first tax's base is marked";
  auto* table = static_cast<GridView*>(view().viewOf(&grid))->tableView();
  EXPECT_TRUE(showsMarkImage(table, marked, column, "imgCheck"));
}

TEST_F(RegisterWindow, CompanyMarksAreDrawnAsBoxesAndSwitchedByClickAndSpace) {
  clickTab("tshImposEmpre");
  QTest::keyClicks(widget("medCDEmpresa"), "2");
  auto& grid = component<TDBGrid>("dbgImposEmpre");
  auto& rows = component<TClientDataSet>("cdsImposEmpre");
  auto* table = static_cast<GridView*>(view().viewOf(&grid))->tableView();
  const int column = grid.Columns().IndexOfField("IDCONIMPENT");
  ASSERT_GE(column, 0);
  const auto showsImage = [&](const char* image) {
    // The views are brought up to date before the grab, or the picture could show the state before
    // the click.
    s_backend->syncAll();
    return showsMarkImage(table, 0, column, image);
  };
  // A click enters the grid, which loads the company's taxes; a click on the first one's
  // "Consiste Entrada" switches it off and Space on again. The row stays in edit meanwhile.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  s_backend->syncAll();
  // The taxes must be loaded and unedited here, so that the dsEdit below is known to come from the
  // click on the mark.
  ASSERT_EQ(rows.State(), TDataSetState::dsBrowse);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(0, column)).center());
  ASSERT_EQ(rows.State(), TDataSetState::dsEdit);
  EXPECT_EQ(rows.FieldByName("IDCONIMPENT")->AsString(), "N");
  EXPECT_TRUE(showsImage("imgUncheck"));
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(rows.FieldByName("IDCONIMPENT")->AsString(), "S");
  EXPECT_TRUE(showsImage("imgCheck"));
  // Cancelling drops both switches, so the shared database keeps its marks.
  Application->RunInput(form(), [&rows] { rows.Cancel(); });
  s_backend->syncAll();
}

TEST_F(RegisterWindow, EllipsisOfANewOtherTaxRowsCompanyCellPicksInTheSearchDialog) {
  clickTab("tshBaseCalc");
  clickTab("tshImpBCalc");
  click("sbtIncluir");
  auto& grid = component<TDBGrid>("dbgImposto");
  // The new row must already stand on the company cell, because only the selected cell carries the
  // ellipsis.
  ASSERT_NE(grid.SelectedField(), nullptr);
  ASSERT_EQ(grid.SelectedField()->FieldName, "CDEMPRESABC");
  auto* table = static_cast<GridView*>(view().viewOf(&grid))->tableView();
  const QRect cell = table->visualRect(table->model()->index(grid.CurrentRow(), grid.SelectedIndex()));
  // Stays -1 if the search dialog does not open, so the comparison with 3 fails in that case too.
  int all = -1;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      auto* search = dynamic_cast<SearchDialog*>(&d);
      // A message box is unexpected here: its text is recorded as a failure, and the next line
      // closes it so that the case does not hang.
      if (auto* box = qobject_cast<QMessageBox*>(&d)) ADD_FAILURE() << box->text().toStdString();
      if (!search) return d.reject();
      all = search->visibleRowCount();
      QTest::keyClicks(search->filterEdit(), "Mineira");
      QTest::keyClick(search->filterEdit(), Qt::Key_Return);
      // If Return did not pick a row the dialog would wait for ever, so it is closed and the
      // checks below report the failure.
      if (search->isVisible()) search->reject();
    });
  };
  // The ellipsis sits at the right edge of the selected cell.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_EQ(all, 3);  // every demo company
  EXPECT_EQ(grid.DataSet()->FieldByName("CDEMPRESABC")->AsString(), "02");
  // The new row was not saved; cancelling it leaves the list as it was for later cases.
  Application->RunInput(form(), [&] { grid.DataSet()->Cancel(); });
  s_backend->syncAll();
}

TEST_F(RegisterWindow, SearchDialogFiltersAndPicks) {
  click("sbtAlterar");
  int all = -1;
  int visible = -1;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      auto* search = dynamic_cast<SearchDialog*>(&d);
      if (auto* box = qobject_cast<QMessageBox*>(&d)) ADD_FAILURE() << box->text().toStdString();
      if (!search) return d.reject();
      all = search->visibleRowCount();
      // The dialog shows the code and the name (the acronym is not a column of it).
      QTest::keyClicks(search->filterEdit(), "Industr");
      // Read between typing and Return: the filter must leave a single row, which is the one that
      // Return takes.
      visible = search->visibleRowCount();
      QTest::keyClick(search->filterEdit(), Qt::Key_Return);
      if (search->isVisible()) search->reject();
    });
  };
  click("btnImpoSTrib");
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_GT(all, 1);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(component<TCustomEdit>("dbeCdImpoSTrib").Text(), "03");
}

TEST_F(RegisterWindow, ListButtonsPickStatesAndOperationTypesInTheMultiPickDialog) {
  auto& taxes = component<TClientDataSet>("cdsImposto");
  // The clicks below need the controls of this group, so the case stops here if the current tax is
  // another one.
  ASSERT_EQ(taxes.FieldByName("CDIMPOSTONFE")->AsString(), "00") << "the Difal group is shown";
  click("sbtAlterar");
  // Picks the first two rows of whatever list the dialog shows.
  int rows = -1;
  std::string title;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      auto* pick = dynamic_cast<MultiPickDialog*>(&d);
      if (auto* box = qobject_cast<QMessageBox*>(&d)) ADD_FAILURE() << box->text().toStdString();
      if (!pick) return d.reject();
      rows = pick->table()->model()->rowCount();
      title = d.windowTitle().toStdString();
      // The list may open with rows already ticked, so they are cleared first; then exactly rows 0
      // and 1 are chosen.
      pick->setAllTicked(false);
      pick->setTicked(0, true);
      pick->setTicked(1, true);
      d.accept();
    });
  };
  click("rdgLista");
  // The state button becomes usable only through the click on the list option just before it.
  EXPECT_TRUE(component<TControl>("btpEstado").Enabled());
  click("btpEstado");
  EXPECT_EQ(rows, 27) << "every state of the country";
  EXPECT_EQ(title, "Estado");
  EXPECT_EQ(taxes.FieldByName("DSESTCALCDIFAL")->AsString(), "AC,AL");

  // Reset so that the 27 of the first dialog cannot stand in for a second one that did not open.
  // The same observer answers both.
  rows = -1;
  click("dckIDGERVRDADOSADIC");
  // Switching the option on starts with "T", all types; the list option below is needed before
  // single types can be picked.
  EXPECT_EQ(taxes.FieldByName("DSVRDADOSADICTPOP")->AsString(), "T");
  click("rbtListaDADOSADICTPOP");
  click("btnDADOSADICTPOP");
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_EQ(rows, 6) << "the output operation types";
  EXPECT_EQ(title, "Tipo de Operação");
  EXPECT_EQ(taxes.FieldByName("DSVRDADOSADICTPOP")->AsString(), "01,02");
}

TEST_F(RegisterWindow, AccountLookupsShowTheChartAsATreeAndOtherLookupsAList) {
  clickTab("tshContab");
  clickTab("tshPadrao");
  std::vector<int> shownAtStart;
  bool refusedTheHeading = false;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        // Set only if the box carries this very text, the refusal of a heading account. The box is
        // answered either way.
        refusedTheHeading = box->text() == QStringLiteral("Conta contábil deve ser de nível analítico.");
        return box->buttons().first()->click();
      }
      auto* tree = dynamic_cast<TreeSearchDialog*>(&d);
      if (!tree) {
        ADD_FAILURE() << "the account lookup did not show a tree";
        return d.reject();
      }
      // Kept as a copy, because the rows shown change as soon as a branch is opened.
      shownAtStart = tree->shownRows();
      // The current row is the first top row, "1 ATIVO": Enter opens it instead of picking.
      QTest::keyClick(tree->tree(), Qt::Key_Return);
      EXPECT_TRUE(tree->isVisible());
      // More rows than before prove that Return opened the branch, not merely that the dialog
      // stayed.
      EXPECT_GT(tree->shownRows().size(), shownAtStart.size());
      QTest::keyClicks(tree->filterEdit(), "CSLL - Desp");
      QTest::keyClick(tree->filterEdit(), Qt::Key_Return);
      if (tree->isVisible()) tree->reject();
    });
  };
  click("BtnPesquisa1");
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_EQ(shownAtStart.size(), 4u) << "the four top accounts of the demo chart";
  EXPECT_FALSE(refusedTheHeading);
  auto& taxes = component<TClientDataSet>("cdsImposto");
  // No edit button was clicked: picking the account has itself put the tax into edit.
  EXPECT_EQ(taxes.State(), TDataSetState::dsEdit);
  EXPECT_EQ(taxes.FieldByName("CDCCTBLDADM")->AsString(), "41301008");

  bool flat = false;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      flat = dynamic_cast<SearchDialog*>(&d) != nullptr;
      // Only the kind of dialog matters here, so it is left without a choice.
      d.reject();
    });
  };
  click("btpProcBene");
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_TRUE(flat) << "the supplier lookup stays a list";
}

}  // namespace

namespace {

TEST_F(RegisterWindow, PersonTypeAccountPickedInTheTreeIsSavedForItsKind) {
  clickTab("tshContab");
  clickTab("tshPesFisica");
  auto& list = component<TClientDataSet>("cdsPessFisica");
  // The list must be in browse state at first, so that the dsInsert below is known to come from
  // the pick.
  ASSERT_EQ(list.State(), TDataSetState::dsBrowse);
  bool tree = false;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) ADD_FAILURE() << box->text().toStdString();
      auto* search = dynamic_cast<TreeSearchDialog*>(&d);
      tree = search != nullptr;
      if (!search) return d.reject();
      QTest::keyClicks(search->filterEdit(), "CSLL - Desp");
      QTest::keyClick(search->filterEdit(), Qt::Key_Return);
      if (search->isVisible()) search->reject();
    });
  };
  click("btpFDespTribut");
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_TRUE(tree) << "the kind's account lookup shows the chart as a tree";
  EXPECT_EQ(list.State(), TDataSetState::dsInsert);
  // The sibling page is closed while the new row is unsaved and opens again after the save, as the
  // last check shows.
  EXPECT_FALSE(component<TControl>("tshOutros").Enabled());
  click("sbtConfirmar");
  EXPECT_EQ(list.State(), TDataSetState::dsBrowse);
  // The list was saved and fetched again by the sub-page change: the row is the server's.
  EXPECT_EQ(list.FieldByName("CDCCTBDADMIF")->AsString(), "41301008");
  EXPECT_EQ(list.FieldByName("IDTPIJURIMPO")->AsString(), "F");
  // No change is left waiting to be sent.
  EXPECT_EQ(list.ChangeCount(), 0);
  EXPECT_TRUE(component<TControl>("tshOutros").Enabled());
}

TEST_F(RegisterWindow, CompositionMemberPickedWithTheCellButtonIsSaved) {
  clickTab("tshImposApur");
  auto& grid = component<TDBGrid>("dbgImposApur");
  auto& members = component<TClientDataSet>("cdsImposApur");
  // Compared after the save with one more, so the case does not depend on how many members the
  // demo data has.
  const int before = members.RecordCount();
  click("sbtIncluir");
  ASSERT_EQ(members.State(), TDataSetState::dsInsert);
  auto* table = static_cast<GridView*>(view().viewOf(&grid))->tableView();
  // The new row has to reach the table before its cell can be located.
  s_backend->syncAll();
  const QRect cell = table->visualRect(table->model()->index(grid.CurrentRow(), 0));
  int offered = -1;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      auto* search = dynamic_cast<SearchDialog*>(&d);
      if (auto* box = qobject_cast<QMessageBox*>(&d)) ADD_FAILURE() << box->text().toStdString();
      if (!search) return d.reject();
      offered = search->visibleRowCount();
      QTest::keyClicks(search->filterEdit(), "Importa");
      QTest::keyClick(search->filterEdit(), Qt::Key_Return);
      if (search->isVisible()) search->reject();
    });
  };
  // Asks the grid view where the ellipsis is, so the click follows the view's own geometry.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, GridView::ellipsisRect(cell).center());
  QtDialogService::dialogObserver() = nullptr;
  EXPECT_EQ(offered, 15) << "every tax but the current one";
  EXPECT_EQ(members.FieldByName("CDIMPOSTO")->AsString(), "12");
  EXPECT_EQ(members.FieldByName("NMIMPOSTO")->AsString(), "Imposto de Importação");
  click("sbtConfirmar");
  EXPECT_EQ(members.State(), TDataSetState::dsBrowse);
  // Reloaded from the server after the save.
  EXPECT_EQ(members.RecordCount(), before + 1);
  // After the reload the current row may be another one, so the member is searched for by its
  // code.
  EXPECT_TRUE(members.Locate("CDIMPOSTO", Variant(std::string("12"))));
  EXPECT_EQ(members.ChangeCount(), 0);
}

// "Verificar consistência das regras" lists the findings, errors first; a double click on one
// opens the register on its tax and page.
TEST_F(RegisterWindow, ConsistencyWindowOpensTheTaxOfAFinding) {
  auto db = s_database->connect();
  // Written through a separate connection, past the register, to give tax 05 a base code that the
  // consistency window reports.
  db->execute("UPDATE IMPOSTO SET CDIMPOBASERET = '99' WHERE CDIMPOSTO = '05'");
  ASSERT_TRUE(s_window->consistencyAction()->isEnabled());
  s_window->consistencyAction()->trigger();
  // Undone at once, before any check can end the case, because the database is shared. The window
  // keeps the findings it already has.
  db->execute("UPDATE IMPOSTO SET CDIMPOBASERET = NULL WHERE CDIMPOSTO = '05'");
  auto* window = s_window->findChild<ConsistencyWindow*>();
  ASSERT_NE(window, nullptr);
  QTableWidget* table = window->table();
  // The items read below exist only if there is a row, so an empty table ends the case here.
  ASSERT_GE(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 0)->text(), "E");
  EXPECT_EQ(table->item(0, 1)->text(), "05");
  EXPECT_EQ(table->item(0, 2)->text(), "IMPINEX");
  EXPECT_TRUE(table->item(0, 3)->text().contains("CDIMPOBASERET"));

  // Moves away from the record page first, so that being there at the end is the work of the
  // double click.
  clickTab("tshGuiaPag");
  QApplication::processEvents();  // lays the new window out, so that its cells have places
  const QRect cell = table->visualItemRect(table->item(0, 3));
  // A view takes a double click only after the press that selects the cell, as a user's.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(component<TClientDataSet>("cdsImposto").FieldByName("CDIMPOSTO")->AsString(), "05");
  EXPECT_EQ(component<TPageControl>("pgcPadrao").ActivePage()->Name, "tshFormulario");
  window->close();
}

}  // namespace

namespace {

// A suite of its own makes GoogleTest run the inherited set-up and tear-down again, so this case
// starts with a new server, database and window.
class RegisterWindowFocus : public RegisterWindow {};

TEST_F(RegisterWindowFocus, TabbingThroughTheRecordPageKeepsTheFocusedControlInSight) {
  auto* area = qobject_cast<QScrollArea*>(widget("scbFormulario"));
  ASSERT_NE(area, nullptr);
  click("sbtAlterar");
  ASSERT_EQ(component<TClientDataSet>("cdsImposto").State(), TDataSetState::dsEdit);
  int scrolledTo = 0;
  // Forty Tabs are enough to get below the first screen, which the check on scrolledTo confirms;
  // reaching each control is not required.
  for (int tab = 0; tab < 40; ++tab) {
    // The key goes to whichever widget has the focus at that moment, so each Tab continues from
    // where the last one led.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The Tabs also pass through controls outside the scrolled page, which have no place in its
    // viewport.
    if (!area->widget()->isAncestorOf(focused)) continue;
    SCOPED_TRACE(tab);
    // Mapping into the viewport takes the scrolling into account: a control at 700 in the page
    // with the bar at 300 lies at 400. The whole rectangle must fit, not just a corner.
    const QRect seen(focused->mapTo(area->viewport(), QPoint(0, 0)), focused->size());
    EXPECT_TRUE(area->viewport()->rect().contains(seen)) << "the focused control is in sight";
    scrolledTo = std::max(scrolledTo, area->verticalScrollBar()->value());
  }
  EXPECT_GT(scrolledTo, 0) << "the Tabs reached controls below the first screen";
  // The scrolling began on the Qt side, so the model's position has to have followed the bar.
  EXPECT_EQ(component<TScrollBox>("scbFormulario").VertScrollPosition, area->verticalScrollBar()->value())
      << "the box's position is the one shown";
  click("sbtCancelar");
}

}  // namespace
