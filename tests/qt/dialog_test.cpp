// The real dialogs of the Qt dialog service: message boxes, the search dialog, the multi-pick
// list, the wait indicator and the busy cursor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "qt/busy_indicator.h"
#include "qt/message_box.h"
#include "qt/multi_pick_dialog.h"
#include "qt/qt_backend.h"
#include "qt/qt_dialog_service.h"
#include "qt/qt_look.h"
#include "qt/search_dialog.h"
#include "qt_backend_fixture.h"
#include "test_form.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

// The last flag says whether a column is shown. TAG has it false, so the search dialog has two
// columns although each row carries three values.
std::vector<DialogColumn> taxColumns() {
  return {{"CDIMPOSTO", "Código", 2, true}, {"NMIMPOSTO", "Nome", 30, true}, {"TAG", "", 1, false}};
}

// The dialogs answer with a position in this list, counted from 0: ISS is 1 and Imposto de Renda
// is 3.
std::vector<std::vector<std::string>> taxRows() {
  return {{"01", "ICMS", "a"}, {"02", "ISS", "b"}, {"03", "IPI", "c"}, {"04", "Imposto de Renda", "d"}};
}

// Answers the next dialog the service shows with fn, run once the dialog's loop is going.
struct Answer {
  // The observer stays installed until this object dies, so it answers each dialog shown
  // meanwhile, not just one. The dialog is the timer's context, so a dialog destroyed early drops
  // the pending call. Whatever fn captures by reference must be declared before the Answer, to
  // outlive it.
  explicit Answer(std::function<void(QDialog&)> fn) {
    QtDialogService::dialogObserver() = [fn](QDialog& dialog) {
      QTimer::singleShot(0, &dialog, [fn, &dialog] { fn(dialog); });
    };
  }
  // There is a single observer slot. Clearing it keeps later dialogs from calling an fn whose
  // captured locals are gone.
  ~Answer() { QtDialogService::dialogObserver() = nullptr; }
};

TEST(MessageBox, ButtonsSpeakPortugueseAndAnswerTheirResult) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QStringList captions;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {mtInformation, {mbOK}, {"OK"}, QMessageBox::Information},
      {mtConfirmation, {mbYes, mbNo}, {"&Sim", "&Não"}, QMessageBox::Question},
      {mtError, {mbOK}, {"OK"}, QMessageBox::Critical},
      {mtWarning, {mbYes, mbNo, mbCancel}, {"&Sim", "&Não", "Cancelar"}, QMessageBox::Warning},
  };
  for (const Case& c : cases) {
    MessageRequest request{c.type, "Impostos", "Confirma a exclusão do imposto?", c.buttons, 0};
    // A box is used up by one answer, so each button gets a new one: the warning with three
    // captions makes three rounds.
    for (int pressed = 0; pressed < c.captions.size(); ++pressed) {
      SCOPED_TRACE(c.captions.join(",").toStdString() + " pressing " + std::to_string(pressed));
      QMessageBox* box = qtb::makeMessageBox(request, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Impostos"));
      EXPECT_EQ(box->text(), QStringLiteral("Confirma a exclusão do imposto?"));
      EXPECT_EQ(box->icon(), c.icon);
      QStringList captions;
      QPushButton* target = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        captions << b->text();
        if (b->text() == c.captions[pressed]) target = qobject_cast<QPushButton*>(b);
      }
      // Both lists are sorted, so the check covers which buttons there are and not the order they
      // stand in.
      captions.sort();
      QStringList expected = c.captions;
      expected.sort();
      EXPECT_EQ(captions, expected);
      ASSERT_NE(target, nullptr);
      // The expected answer is read from the button itself, before the click, and must come back
      // unchanged from runMessageBox.
      const int wanted = target->property("modalResult").toInt();
      // The click is queued first because runMessageBox does not return until the box is answered.
      QTimer::singleShot(0, target, [target] { target->click(); });
      EXPECT_EQ(qtb::runMessageBox(*box, request), wanted);
      // The box was made without a parent, so nothing else deletes it.
      delete box;
    }
  }
  EXPECT_EQ(ButtonResult(mbYes), mrYes);
}

// Escape on a Yes/No question must count as No, so that dismissing a confirmation never confirms
// it.
TEST(MessageBox, ClosedWithoutAButtonAnswersTheSafeChoice) {
  MessageRequest request{mtConfirmation, "Impostos", "Confirma?", {mbYes, mbNo}, 0};
  QMessageBox* box = qtb::makeMessageBox(request, nullptr);
  QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(qtb::runMessageBox(*box, request), mrNo);
  delete box;
}

TEST(SearchDialog, FilterKeepsMatchingRowsAndEnterPicks) {
  struct Case {
    const char* filter;
    int visible;
    std::optional<int> picked;  // after Enter
  };
  // picked is a row of the full list, not of the filtered one: "ip" leaves only IPI visible, yet
  // the answer is 2, its place in taxRows.
  const Case cases[] = {
      {"ip", 1, 2},          // any column, without regard to case
      {"0", 4, 0},           // the first matching row is current
      {"imposto", 1, 3},
      {"zz", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    SearchDialog dialog("Imposto", taxColumns(), taxRows(), nullptr);
    EXPECT_EQ(dialog.table()->model()->columnCount(), 2) << "hidden columns stay out";
    EXPECT_EQ(dialog.table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    std::optional<int> result = -1;
    QTimer::singleShot(0, &dialog, [&] {
      QTest::keyClicks(dialog.filterEdit(), c.filter);
      EXPECT_EQ(dialog.visibleRowCount(), c.visible);
      QTest::keyClick(dialog.filterEdit(), Qt::Key_Return);
      // With "zz" Enter finds no row and the dialog stays open; without this reject, pick would
      // never return.
      if (dialog.isVisible()) dialog.reject();  // nothing to pick
    });
    result = dialog.pick();
    EXPECT_EQ(result, c.picked);
  }
}

TEST(SearchDialog, ArrowsMoveAndEscapeCancels) {
  SearchDialog dialog("Imposto", taxColumns(), taxRows(), nullptr);
  QTimer::singleShot(0, &dialog, [&] {
    // The first row is current at the start, so two steps down lead from row 0 to row 2. Escape
    // must then drop that row and give no answer.
    QTest::keyClick(dialog.filterEdit(), Qt::Key_Down);
    QTest::keyClick(dialog.filterEdit(), Qt::Key_Down);
    EXPECT_EQ(dialog.currentRow(), 2);
    QTest::keyClick(dialog.filterEdit(), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.pick(), std::nullopt);
}

TEST(SearchDialog, ColumnsAreAsWideAsTheirTextsInTheDialogsFont) {
  const QString inscription = QStringLiteral("12.345.678/0001-90");
  // The inscription has 18 characters but its column is declared with 5, so the declared width
  // alone would cut it.
  const std::vector<DialogColumn> columns = {{"NRINSCRICAO", "Inscrição", 5, true}, {"NMPESSOA", "Nome", 20, true}};
  const std::vector<std::vector<std::string>> rows = {{inscription.toStdString(), "Comércio Ltda"}};
  SearchDialog dialog("Pessoa", columns, rows, nullptr);
  // The font is read anew at each call, so the same check serves before and after the font is
  // doubled.
  auto fits = [&] {
    const int text = QFontMetrics(dialog.table()->font()).horizontalAdvance(inscription);
    return dialog.table()->columnWidth(0) > text;
  };
  EXPECT_TRUE(fits()) << "the inscription column is cut";
  QFont larger = dialog.font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  dialog.setFont(larger);
  EXPECT_TRUE(fits()) << "a new font fits the columns again";
  dialog.show();
  // The pending layout and resize events must run before the viewport's width means anything.
  QApplication::processEvents();
  EXPECT_GE(dialog.table()->viewport()->width(), dialog.table()->columnWidth(0) + dialog.table()->columnWidth(1))
      << "the dialog shows every column";
  qttest::saveScreenshot(dialog, QStringLiteral("search_dialog.png"));
}

class ServiceTest : public qttest::QtBackendTest {};

TEST_F(ServiceTest, SearchStartsFromTheInitialTextAndReturnsTheRowPicked) {
  SearchRequest request{"Imposto", taxColumns(), taxRows(), "Nenhum imposto cadastrado.", "ISS", std::nullopt};
  // Nothing is typed: the initial text "ISS" alone must lead to row 1. Key_Enter is the keypad's
  // key, where the other tests send Key_Return.
  Answer answer([](QDialog& d) { QTest::keyClick(static_cast<SearchDialog&>(d).filterEdit(), Qt::Key_Enter); });
  EXPECT_EQ(Application->Dialogs().Search(request), 1);
}

TEST_F(ServiceTest, SearchesAndListsSpeakInTheFontOfTheFormThatAsks) {
  auto* form = new TForm(Application);
  form->Font.Size = 11;
  form->Show();
  const QFont expected = qtb::toQFont(form->Font);
  std::vector<QFont> shown;
  Answer answer([&](QDialog& d) {
    // The font is noted while the dialog is open, and the reject lets each of the three blocking
    // calls below return.
    shown.push_back(d.font());
    d.reject();
  });
  SearchRequest search{"Imposto", taxColumns(), taxRows(), "", "", std::nullopt};
  Application->Dialogs().Search(search);
  Application->Dialogs().RecordSearch({"Procurar", taxColumns(), taxRows(), 0});
  Application->Dialogs().MultiPick({"Impostos", "CDIMPOSTO", taxColumns(), taxRows(), ""});
  // Without the count, a dialog that never appeared would go unnoticed, since the loop checks only
  // the fonts collected.
  ASSERT_EQ(shown.size(), 3u);
  for (const QFont& font : shown) {
    EXPECT_EQ(font.family(), expected.family());
    EXPECT_EQ(font.pixelSize(), expected.pixelSize());
  }
}

TEST_F(ServiceTest, SearchOverNoRowsShowsTheEmptyMessageInstead) {
  SearchRequest request{"Imposto", taxColumns(), {}, "Nenhum imposto cadastrado.", "", std::nullopt};
  QString shown;
  bool searchDialog = false;
  Answer answer([&](QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
      shown = box->text();
      box->buttons().first()->click();
    } else {
      // This branch closes a search dialog that should not have come up, so the test fails on the
      // flag instead of waiting forever.
      searchDialog = true;
      d.reject();
    }
  });
  EXPECT_EQ(Application->Dialogs().Search(request), std::nullopt);
  EXPECT_EQ(shown, QStringLiteral("Nenhum imposto cadastrado."));
  EXPECT_FALSE(searchDialog);
}

TEST_F(ServiceTest, RecordSearchStartsOnTheCurrentRecord) {
  RecordSearchRequest request{"Procurar", taxColumns(), taxRows(), 3};
  // Return goes to the table without any move, so the answer 3 can only come from the starting
  // record.
  Answer answer([](QDialog& d) { QTest::keyClick(static_cast<SearchDialog&>(d).table(), Qt::Key_Return); });
  EXPECT_EQ(Application->Dialogs().RecordSearch(request), 3);
}

TEST_F(ServiceTest, MultiPickTicksTheCurrentListAndReturnsTheNewOne) {
  struct Case {
    const char* current;
    std::vector<bool> ticked;
    std::function<void(MultiPickDialog&)> change;
    std::optional<std::string> result;
  };
  // The list holds the CDIMPOSTO codes joined by commas, with "T" for every row and "N" for none.
  // The result uses the same short forms: unticking the only code "02" gives "N", while unticking
  // the first row of "T" spells out "02,03,04". A null change stands for cancelling, which gives
  // no value at all, unlike "N".
  const Case cases[] = {
      {"01,03", {true, false, true, false}, [](MultiPickDialog& d) { d.setTicked(1, true); }, "01,02,03"},
      {"T", {true, true, true, true}, [](MultiPickDialog& d) { d.setTicked(0, false); }, "02,03,04"},
      {"N", {false, false, false, false}, [](MultiPickDialog& d) { d.setAllTicked(true); }, "T"},
      {"02", {false, true, false, false}, [](MultiPickDialog& d) { d.setTicked(1, false); }, "N"},
      {"02", {false, true, false, false}, nullptr, std::nullopt},  // cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    MultiPickRequest request{"Estados", "CDIMPOSTO", taxColumns(), taxRows(), c.current};
    std::vector<bool> seen;
    Answer answer([&](QDialog& d) {
      auto& pick = static_cast<MultiPickDialog&>(d);
      // The ticks are read before the change, so they show what the current list alone produced.
      for (int r = 0; r < 4; ++r) seen.push_back(pick.ticked(r));
      if (!c.change) return d.reject();
      c.change(pick);
      d.accept();
    });
    EXPECT_EQ(Application->Dialogs().MultiPick(request), c.result);
    EXPECT_EQ(seen, c.ticked);
  }
}

TEST_F(ServiceTest, WaitIndicatorAndBusyCursorFollowTheModel) {
  auto& service = static_cast<QtDialogService&>(Application->Dialogs());
  Application->Dialogs().StartWait("pesquisando");
  ASSERT_NE(service.busyIndicator(), nullptr);
  EXPECT_TRUE(service.busyIndicator()->isVisible());
  // The service capitalises the word it was given and adds the request to wait.
  EXPECT_EQ(service.busyIndicator()->message(), QStringLiteral("Pesquisando, aguarde..."));
  Application->Dialogs().StopWait();
  EXPECT_FALSE(service.busyIndicator()->isVisible());

  Screen->SetCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt stacks override cursors, so a second push would need a second restore. Setting the
  // hourglass twice must push only once, or the single crDefault would leave a busy cursor behind.
  Screen->SetCursor(crHourGlass);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one busy cursor, lifted once";
}

}  // namespace
