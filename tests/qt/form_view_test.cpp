// The Qt face of a form: widgets where the design puts them, user input reaching the model
// through its entry points, and every widget following the model after each input.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "qt/control_view.h"
#include "qt/form_view.h"
#include "qt/qt_dialog_service.h"
#include "qt/qt_look.h"
#include "test_form.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/custom_edit.h"
#include "ui/menu_item.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/tab_sheet.h"

namespace {

using qttest::TestForm;

// Records the message boxes the model shows and answers each with its first button.
struct MessageCatcher {
  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon;
  };
  std::vector<Seen> seen;
  // The lambda captures this object, so the catcher has to live as long as its observer is
  // installed. Dialogs other than message boxes are left alone and get no answer from here.
  MessageCatcher() {
    QtDialogService::dialogObserver() = [this](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      if (!box) return;
      // The box is recorded as it is announced, before its answer, so the entry exists whichever
      // way the box ends.
      seen.push_back({box->windowTitle(), box->text(), box->icon()});
      // The click waits for the box's own event loop; the box as context cancels it if the box
      // goes first.
      QTimer::singleShot(0, box, [box] { box->buttons().first()->click(); });
    };
  }
  // Clears the shared slot, which would otherwise keep a pointer to this destroyed object.
  ~MessageCatcher() { QtDialogService::dialogObserver() = nullptr; }
};

// Gives null when the named control's widget is not a QLineEdit; the callers use the result
// unchecked, so pass only names of edits.
QLineEdit* lineEdit(const TestForm& f, const char* name) { return qobject_cast<QLineEdit*>(f.widget(name)); }

TEST(FormView, ControlsStandWhereTheDesignPutsThem) {
  TestForm f;
  struct Case {
    const char* name;
    QRect rect;
  };
  // Positions are relative to the parent widget, which is why the speed button in the panel stands
  // at (4, 3).
  const Case cases[] = {
      {"panTopo", QRect(0, 0, 480, 30)},        // aligned to the top: the whole width
      {"edtCodigo", QRect(80, 36, 60, 21)},
      {"dbeNome", QRect(80, 60, 200, 21)},
      {"medData", QRect(300, 36, 90, 21)},
      {"cbbTipo", QRect(300, 88, 120, 21)},
      {"rdgModo", QRect(8, 115, 220, 60)},
      {"pgcTeste", QRect(8, 185, 464, 165)},
      {"sbtAlterar", QRect(4, 3, 70, 24)},      // inside its panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(f.widget(c.name), nullptr);
    EXPECT_EQ(f.widget(c.name)->geometry(), c.rect);
  }
  EXPECT_FALSE(f.widget("imgCheck")->isVisible());
  // Pages fill their page control (less its tabs), so what lies on them shows.
  QWidget* page = f.widget("tshUm");
  // The page control is 464 by 165; the bounds leave room for its frame and tab bar without fixing
  // their exact size, which depends on the style.
  EXPECT_GT(page->width(), 440);
  EXPECT_GT(page->height(), 120);
  EXPECT_TRUE(f.widget("grdFlags")->isVisible());
  qttest::saveScreenshot(*f.backend().frameOf(&f.form()), QStringLiteral("test_form.png"));
}

TEST(FormView, LabelsShowTheirWholeCaptionWithoutOverlap) {
  TestForm f;
  const char* labels[] = {"lblCodigo", "lblNome"};
  // Both labels are held against edtCodigo: dbeNome starts at the same x of 80, so the one limit
  // serves for both.
  for (const char* name : labels) {
    SCOPED_TRACE(name);
    auto* label = qobject_cast<QLabel*>(f.widget(name));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // The label ends before the edit beside it starts.
    EXPECT_LT(label->geometry().right(), f.widget("edtCodigo")->geometry().left());
  }
  EXPECT_EQ(qobject_cast<QLabel*>(f.widget("lblCodigo"))->text(), QStringLiteral("Código"));
  EXPECT_EQ(f.view().windowTitle(), QStringLiteral("Teste de Formulário"));
}

TEST(FormView, TypingGoesToTheModelAndTheWidgetShowsItsText) {
  TestForm f;
  auto& codigo = f.component<TCustomEdit>("edtCodigo");
  // No click is needed before typing because the form opens with this edit active.
  ASSERT_EQ(f.form().ActiveControl(), &codigo);
  QTest::keyClicks(lineEdit(f, "edtCodigo"), "12");
  EXPECT_EQ(codigo.Text(), "12");
  EXPECT_EQ(lineEdit(f, "edtCodigo")->text(), QStringLiteral("12"));
  QTest::keyClick(lineEdit(f, "edtCodigo"), Qt::Key_Backspace);
  EXPECT_EQ(codigo.Text(), "1");
  EXPECT_EQ(lineEdit(f, "edtCodigo")->text(), QStringLiteral("1"));
  // The caret is checked too, since refreshing the widget's text from the model could move it.
  EXPECT_EQ(lineEdit(f, "edtCodigo")->cursorPosition(), 1);
}

TEST(FormView, DataAwareEditTakesTypingOnlyOnceTheRecordIsInEdit) {
  TestForm f;
  TField* nome = f.data().FieldByName("NOME");
  QLineEdit* edit = lineEdit(f, "dbeNome");
  QTest::mouseClick(edit, Qt::LeftButton);
  ASSERT_EQ(f.form().ActiveControl(), &f.component<TCustomEdit>("dbeNome"));
  QTest::keyClicks(edit, "X");
  EXPECT_EQ(edit->text(), QStringLiteral("ICMS")) << "read-only while the data set browses";

  QTest::mouseClick(f.widget("sbtAlterar"), Qt::LeftButton);
  EXPECT_EQ(f.data().State(), TDataSetState::dsEdit);
  EXPECT_EQ(f.form().ActiveControl(), &f.component<TCustomEdit>("dbeNome")) << "a speed button takes no focus";
  QTest::mouseClick(edit, Qt::LeftButton);
  // The click puts the caret wherever it lands in the text, so End is needed for " ST" to be
  // appended.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, " ST");
  EXPECT_EQ(edit->text(), QStringLiteral("ICMS ST"));
  // The edit and the field differ on purpose here: the edit holds "ICMS ST" while the field keeps
  // "ICMS" until Tab leaves the control.
  EXPECT_EQ(nome->AsString(), "ICMS") << "typed text reaches the field when the edit is left";
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(nome->AsString(), "ICMS ST");
  EXPECT_EQ(QApplication::focusWidget(), f.widget("medData"));
}

// The point inside a line edit where a click puts the caret before the character at index.
QPoint pointBefore(QLineEdit& edit, int index) {
  // Walks the middle line pixel by pixel from the left and takes the first point that Qt maps to
  // the index, so the test depends on no font's letter widths.
  for (int x = 0; x < edit.width(); ++x) {
    const QPoint point(x, edit.height() / 2);
    if (edit.cursorPositionAt(point) == index) return point;
  }
  // The failure is recorded without stopping the caller, which goes on with the point (0, 0).
  ADD_FAILURE() << "no point of the edit puts the caret at " << index;
  return {};
}

TEST(FormView, EditsShowTheSelectionAndCaretOfTheModelHoweverTheFocusCame) {
  TestForm f;
  auto& nome = f.component<TCustomEdit>("dbeNome");
  QLineEdit* edit = lineEdit(f, "dbeNome");
  // Focused by code: the whole text selected, as Tab does.
  nome.SetFocus();
  // Focus set by code changes the model; the widget is compared only after the sync has carried
  // the change over.
  f.backend().syncAll();
  EXPECT_EQ(edit->selectedText(), QStringLiteral("ICMS"));
  // A record shown anew: the caret at the start, nothing selected.
  f.data().Next();
  f.backend().syncAll();
  EXPECT_EQ(edit->text(), QStringLiteral("ISS"));
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->cursorPosition(), 0);
  // A click from another control: the caret where the click landed, nothing selected.
  f.component<TCustomEdit>("edtCodigo").SetFocus();
  f.backend().syncAll();
  // The text is now "ISS", so index 2 lies before its last letter. Model and widget must agree on
  // that caret, and the click must not select everything as focus by code does.
  QTest::mouseClick(edit, Qt::LeftButton, {}, pointBefore(*edit, 2));
  ASSERT_EQ(f.form().ActiveControl(), &nome);
  EXPECT_EQ(nome.SelStart(), 2);
  EXPECT_EQ(nome.SelLength(), 0);
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST(FormView, EditsShowTheLimitOfTheModelAndPasteThroughIt) {
  TestForm f;
  auto& nome = f.component<TCustomEdit>("dbeNome");
  QLineEdit* edit = lineEdit(f, "dbeNome");
  EXPECT_EQ(edit->maxLength(), 30) << "the field's size";
  // A paste goes to the model, which keeps to the field's size.
  QTest::mouseClick(f.widget("sbtAlterar"), Qt::LeftButton);
  nome.SetFocus();
  f.backend().syncAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("Imposto sobre Circulação de Mercadorias"));
  QTest::keySequence(edit, QKeySequence::Paste);
  // The cut text has exactly 30 characters, counted as letters and not as UTF-8 bytes: ç and ã
  // take two bytes each, so the string is 32 bytes long.
  EXPECT_EQ(nome.Text(), "Imposto sobre Circulação de Me");
  EXPECT_EQ(edit->text(), QStringLiteral("Imposto sobre Circulação de Me"));
  // A smaller limit of the edit's own shows, but not over the text it shows whole.
  nome.SetMaxLength(10);
  f.backend().syncAll();
  // QLineEdit truncates its text when given a shorter limit. The widget therefore stays at 30
  // while it shows 30 characters, and takes the 10 only after Cancel brings back the four letters
  // of ICMS.
  EXPECT_EQ(edit->maxLength(), 30);
  EXPECT_EQ(edit->text(), QStringLiteral("Imposto sobre Circulação de Me"));
  f.data().Cancel();
  f.backend().syncAll();
  EXPECT_EQ(edit->maxLength(), 10);
  EXPECT_EQ(edit->text(), QStringLiteral("ICMS"));
}

TEST(FormView, LeavingAnInvalidCodeShowsTheErrorAndKeepsTheFocus) {
  struct Case {
    const char* typed;
    bool refused;
  };
  // A code needs two digits: "1" is too short and "A2" has a letter. An empty code is accepted, so
  // the user can leave the field without filling it in.
  const Case cases[] = {{"1", true}, {"A2", true}, {"12", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestForm f;
    MessageCatcher messages;
    QLineEdit* edit = lineEdit(f, "edtCodigo");
    QTest::keyClicks(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_FALSE(f.events.empty());
    // The exit event comes first in both outcomes, since it fires before the focus has settled.
    EXPECT_EQ(f.events.front(), "exit edtCodigo");
    if (c.refused) {
      ASSERT_EQ(messages.seen.size(), 1u);
      EXPECT_EQ(messages.seen[0].text, QStringLiteral("Código inválido."));
      EXPECT_EQ(messages.seen[0].title, QStringLiteral("Impostos"));
      EXPECT_EQ(messages.seen[0].icon, QMessageBox::Critical);
      EXPECT_EQ(f.form().ActiveControl(), &f.component<TCustomEdit>("edtCodigo"));
      // The window's own focus widget is asked, not the application's: it is remembered even while
      // the window is not the active one, as can happen after a message box.
      EXPECT_EQ(edit->window()->focusWidget(), edit);
    } else {
      EXPECT_TRUE(messages.seen.empty());
      EXPECT_EQ(f.form().ActiveControl(), &f.component<TCustomEdit>("dbeNome"));
      EXPECT_EQ(QApplication::focusWidget(), f.widget("dbeNome"));
    }
  }
}

TEST(FormView, ClickingIntoAnotherControlIsRefusedLikeTab) {
  TestForm f;
  MessageCatcher messages;
  QTest::keyClicks(lineEdit(f, "edtCodigo"), "9");
  QTest::mouseClick(f.widget("medData"), Qt::LeftButton);
  // Exactly one message: the refused click must not trigger the exit check a second time when the
  // focus returns.
  EXPECT_EQ(messages.seen.size(), 1u);
  EXPECT_EQ(f.widget("edtCodigo")->window()->focusWidget(), f.widget("edtCodigo"));
}

TEST(FormView, TabClicksSelectOnlyEnabledPages) {
  struct Case {
    int tab;
    const char* page;   // the active page afterwards
    bool changeEvent;
  };
  // Tab 1 is enabled and switches. Tab 2 is disabled, so the first page stays. Tab 0 is already
  // active, so clicking it must not report a change.
  const Case cases[] = {{1, "tshDois", true}, {2, "tshUm", false}, {0, "tshUm", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    TestForm f;
    auto* tabs = qobject_cast<QTabWidget*>(f.widget("pgcTeste"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isTabEnabled(2));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.tab).center());
    auto& pages = f.component<TPageControl>("pgcTeste");
    EXPECT_EQ(pages.ActivePage()->Name, c.page);
    EXPECT_EQ(tabs->currentIndex(), pages.ActivePageIndex());
    // Only this entry is counted, so other events logged by the click do not matter.
    EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "change pgcTeste"), c.changeEvent ? 1 : 0);
  }
}

TEST(FormView, PageChangedByCodeShowsAfterSync) {
  TestForm f;
  auto& pages = f.component<TPageControl>("pgcTeste");
  pages.SetActivePage(&f.component<TTabSheet>("tshDois"));
  f.component<TTabSheet>("tshTres").SetEnabled(true);
  f.component<TTabSheet>("tshUm").SetTabVisible(false);
  f.backend().syncAll();
  auto* tabs = qobject_cast<QTabWidget*>(f.widget("pgcTeste"));
  // Hiding the first tab does not renumber the others, so the second page keeps index 1.
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(tabs->isTabEnabled(2));
  EXPECT_FALSE(tabs->isTabVisible(0));
  EXPECT_TRUE(f.events.empty()) << "a page set by code fires nothing";
}

TEST(FormView, MaskedEditShowsItsLiterals) {
  TestForm f;
  QLineEdit* edit = lineEdit(f, "medData");
  EXPECT_EQ(edit->text(), QStringLiteral("__/__/____"));
  QTest::mouseClick(edit, Qt::LeftButton);
  // Only the eight digits are typed; the caret passes over the slashes, which are already in
  // place.
  QTest::keyClicks(edit, "01022024");
  EXPECT_EQ(edit->text(), QStringLiteral("01/02/2024"));
  EXPECT_EQ(f.component<TCustomEdit>("medData").Text(), "01/02/2024");
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edit->text(), QStringLiteral("01/02/2024")) << "the mask refuses a letter";
}

TEST(FormView, ClicksToggleCheckBoxesAndRadioButtonsThroughTheModel) {
  TestForm f;
  auto* box = qobject_cast<QCheckBox*>(f.widget("chbAtivo"));
  auto& model = f.component<TCheckBox>("chbAtivo");
  // Two clicks on the same box, on and then off, with model and widget compared after each.
  for (bool expected : {true, false}) {
    SCOPED_TRACE(expected);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(model.Checked(), expected);
    EXPECT_EQ(box->isChecked(), expected);
  }
  EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "click chbAtivo"), 2);

  auto* sim = qobject_cast<QRadioButton*>(f.widget("rbtSim"));
  auto* nao = qobject_cast<QRadioButton*>(f.widget("rbtNao"));
  QTest::mouseClick(sim, Qt::LeftButton);
  QTest::mouseClick(nao, Qt::LeftButton);
  // Picking one button must clear the other in the model as well as on screen.
  EXPECT_FALSE(f.component<TRadioButton>("rbtSim").Checked());
  EXPECT_TRUE(f.component<TRadioButton>("rbtNao").Checked());
  EXPECT_FALSE(sim->isChecked());
  EXPECT_TRUE(nao->isChecked());
}

TEST(FormView, ListPicksGoToTheModel) {
  TestForm f;
  auto* combo = qobject_cast<QComboBox*>(f.widget("cbbTipo"));
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1), QStringLiteral("Saída"));
  // Qt sends activated only for a user's pick, so emitting it stands for one. The signal by itself
  // does not move the combo's index, so the currentIndex check below shows that the widget
  // followed the model.
  emit combo->activated(1);
  auto& model = f.component<TComboBox>("cbbTipo");
  EXPECT_EQ(model.ItemIndex(), 1);
  EXPECT_EQ(model.Text(), "Saída");
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(f.form().ActiveControl(), &model) << "a pick takes the focus first";
  EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "change cbbTipo"), 1);

  auto& group = f.component<TRadioGroup>("rdgModo");
  // Children are found in the order they were created, which here is the order of the group's
  // items: items[1] is ItemIndex 1.
  const QList<QRadioButton*> items = f.widget("rdgModo")->findChildren<QRadioButton*>();
  ASSERT_EQ(items.size(), 3);
  QTest::mouseClick(items[1], Qt::LeftButton);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_TRUE(items[1]->isChecked());
  EXPECT_FALSE(items[0]->isChecked());
}

TEST(FormView, MenuFollowsTheModel) {
  TestForm f;
  QMenuBar* bar = f.view().findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QAction* marcar = nullptr;
  QAction* bloqueado = nullptr;
  // The entries are looked up by caption, ampersand included, so a lost accelerator leaves the
  // pointer null and fails the asserts below.
  for (QAction* a : bar->findChildren<QAction*>()) {
    if (a->text() == QStringLiteral("&Marcar")) marcar = a;
    if (a->text() == QStringLiteral("&Bloqueado")) bloqueado = a;
  }
  ASSERT_NE(marcar, nullptr) << "captions keep their accelerator";
  ASSERT_NE(bloqueado, nullptr);
  EXPECT_FALSE(bloqueado->isEnabled());
  marcar->trigger();
  EXPECT_EQ(f.events, std::vector<std::string>{"click mnuMarcar"});
  EXPECT_TRUE(f.component<TMenuItem>("mnuMarcar").Checked());
  EXPECT_TRUE(marcar->isChecked());
  // QAction ignores a trigger while disabled, so the event list must keep its single entry.
  bloqueado->trigger();
  EXPECT_EQ(f.events.size(), 1u) << "a disabled entry does nothing";
}

TEST(FormView, WidgetsFollowChangesMadeByCode) {
  TestForm f;
  auto& codigo = f.component<TCustomEdit>("edtCodigo");
  codigo.SetText("77");
  codigo.Color = clInfoBk;
  f.component<TCheckBox>("chbAtivo").SetEnabled(false);
  f.component<TControl>("lblNome").SetVisible(false);
  f.component<TControl>("lblNome").SetCaption("Nome do imposto");
  f.data().Next();
  // One sync after all the changes must bring every widget up to date, whichever control or data
  // set was changed.
  f.backend().syncAll();
  EXPECT_EQ(lineEdit(f, "edtCodigo")->text(), QStringLiteral("77"));
  EXPECT_EQ(lineEdit(f, "edtCodigo")->palette().color(QPalette::Base), qtb::toQColor(clInfoBk));
  EXPECT_FALSE(f.widget("chbAtivo")->isEnabled());
  EXPECT_FALSE(f.widget("lblNome")->isVisible());
  EXPECT_EQ(qobject_cast<QLabel*>(f.widget("lblNome"))->text(), QStringLiteral("Nome do imposto"));
  EXPECT_EQ(lineEdit(f, "dbeNome")->text(), QStringLiteral("ISS")) << "the data-aware edit shows the new record";
}

TEST(FormView, HelpKeyReportsTheFormsTopic) {
  TestForm f;
  f.form().HelpContext = 12400400;
  int topic = 0;
  f.backend().setHelpHandler([&topic](int t) { topic = t; });
  // The key goes to an edit, yet the topic reported must be the one set on the form.
  QTest::keyClick(lineEdit(f, "edtCodigo"), Qt::Key_F1);
  EXPECT_EQ(topic, 12400400);
}

TEST(FormView, ModalFormRunsUntilItsButtonCloses) {
  TestForm f;
  auto* dialog = new TForm(Application);
  dialog->Name = "frmModal";
  dialog->ClientWidth = 200;
  dialog->ClientHeight = 80;
  auto* ok = new TButton(dialog);
  ok->Name = "btnOk";
  ok->Left = 10;
  ok->Top = 10;
  ok->Width = 75;
  ok->Height = 25;
  ok->SetCaption("OK");
  ok->ModalResult = mrOk;
  ok->SetParent(dialog);
  // Queued before ShowModal, which blocks until the form closes; the window is looked up inside
  // the timer because it is needed only while the modal loop runs.
  QTimer::singleShot(0, [&] {
    FormView* view = f.backend().viewOf(dialog);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isWindow());
    QTest::mouseClick(view->viewOf(ok)->widget(), Qt::LeftButton);
  });
  // The click ends the loop through the button's ModalResult, and that value is what ShowModal
  // returns.
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // Closing removes the view but not the form object, which the test still has to delete.
  EXPECT_EQ(f.backend().viewOf(dialog), nullptr) << "its window is gone";
  delete dialog;
}

}  // namespace
