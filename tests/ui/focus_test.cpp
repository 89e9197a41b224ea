/*
 * Pins down the order and the outcome of focus moves on a form: the leaving control updates its
 * data, its exit handler runs, and then the next control is entered. The edits write their hooks
 * and events into one shared log that the tests inspect. Failures and nested moves are raised from
 * inside those hooks. The later tests cover which controls can take the focus, the tab order, the
 * selection on arrival and page changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "ui/edit.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"
#include "ui_fixture.h"

namespace {

// An edit that records its focus hooks, as a data-aware edit would use them.
class TracingEdit : public TEdit {
 public:
  // The log is kept by reference, so the hooks of several edits land in one sequence.
  TracingEdit(TComponent* owner, std::vector<std::string>& log) : TEdit(owner), m_log(log) {}
  void UpdateDataLink() override {
    m_log.push_back(Name + ".update");
    if (failUpdate) throw EDatabaseError("Valor inválido para o campo.");
  }
  void AfterExit() override { m_log.push_back(Name + ".afterExit"); }
  bool failUpdate = false;

 private:
  std::vector<std::string>& m_log;
};

}  // namespace

class FocusTest : public UiTest {
 protected:
  // Creates a traced edit owned by the form and placed on it unless a parent is given. A test that
  // assigns its own OnEnter or OnExit replaces the logging one, and that entry is then missing
  // from the log.
  TracingEdit* edit(const char* name, TWinControl* parent = nullptr) {
    auto* e = new TracingEdit(form, log);
    e->Name = name;
    e->SetParent(parent ? parent : form);
    e->OnEnter = [this, e](TObject*) {
      // Records whether the form already names this edit as active while OnEnter runs.
      log.push_back(e->Name + ".enter(focused=" + (form->ActiveControl() == e ? "yes" : "no") + ")");
    };
    e->OnExit = [this, e](TObject*) { log.push_back(e->Name + ".exit"); };
    return e;
  }
  std::vector<std::string> log;
};

TEST_F(FocusTest, MoveRunsUpdateExitThenEnterWithTheNewControlAlreadyFocused) {
  auto* a = edit("a");
  auto* b = edit("b");
  a->SetFocus();
  log.clear();
  b->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.exit", "a.afterExit", "b.enter(focused=yes)"}));
  EXPECT_TRUE(b->Focused());
}

TEST_F(FocusTest, FocusStaysWhenTheUpdateOrTheExitHandlerRaises) {
  for (bool failInUpdate : {true, false}) {
    SCOPED_TRACE(failInUpdate ? "update raises" : "OnExit raises");
    auto* a = edit("a");
    auto* b = edit("b");
    a->SetFocus();
    if (failInUpdate) {
      a->failUpdate = true;
    } else {
      a->OnExit = [](TObject*) { throw EDatabaseError("Nome deve ser informado."); };
    }
    log.clear();
    // Called directly, SetFocus lets the exception through to its caller.
    EXPECT_THROW(b->SetFocus(), EDatabaseError);
    EXPECT_EQ(form->ActiveControl(), a);
    for (const std::string& entry : log) {
      EXPECT_NE(entry, "a.afterExit") << "the control keeps what the user typed";
      // rfind with start 0 is a prefix test, so it catches any entry of b.
      EXPECT_EQ(entry.rfind("b.", 0), std::string::npos) << "b must not be entered";
    }
    delete a;
    delete b;
  }
}

TEST_F(FocusTest, SetFocusInsideOnExitIsANestedMoveThatStands) {
  auto* a = edit("a");
  auto* b = edit("b");
  auto* c = edit("c");
  a->SetFocus();
  a->OnExit = [&](TObject*) {
    log.push_back("a.exit");
    // b asks for the focus, a's update and exit run, and this nested call then completes the move
    // to c. a.afterExit follows, a.update is not repeated, and the outer move to b is dropped, so
    // b logs nothing.
    c->SetFocus();
  };
  log.clear();
  b->SetFocus();
  EXPECT_EQ(form->ActiveControl(), c);
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.exit", "c.enter(focused=yes)", "a.afterExit"}));
}

TEST_F(FocusTest, ValidatorPattern_FocusBackThenAbortKeepsTheFocus) {
  auto* a = edit("a");
  auto* b = edit("b");
  a->SetFocus();
  a->OnExit = [&](TObject*) {
    a->SetFocus();  // already focused: nothing
    // Throws EAbort, which stops the move like any exception from OnExit but shows no message.
    Abort();
  };
  UserInput::Focus(*form, b);
  EXPECT_EQ(form->ActiveControl(), a);
  EXPECT_TRUE(messages().empty()) << "EAbort is silent";
}

TEST_F(FocusTest, SetFocusInsideOnEnterStands) {
  auto* a = edit("a");
  auto* b = edit("b");
  auto* c = edit("c");
  a->SetFocus();
  // b is entered first and hands the focus on; the outer call does not take it back afterwards.
  b->OnEnter = [&](TObject*) { c->SetFocus(); };
  b->SetFocus();
  EXPECT_EQ(form->ActiveControl(), c);
}

TEST_F(FocusTest, FocusingAControlThatCannotTakeItRaises) {
  auto* panel = make<TPanel>("panHidden");
  auto* pages = make<TPageControl>("pgc");
  auto* sheet1 = make<TTabSheet>("tsh1");
  auto* sheet2 = make<TTabSheet>("tsh2");
  sheet1->SetPageControl(pages);
  sheet2->SetPageControl(pages);
  pages->SetActivePage(sheet1);
  auto* disabled = edit("disabled");
  disabled->SetEnabled(false);
  auto* invisible = edit("invisible");
  invisible->SetVisible(false);
  auto* inHiddenPanel = edit("inHiddenPanel", panel);
  panel->SetVisible(false);
  auto* onInactivePage = edit("onInactivePage", sheet2);
  auto* onActivePage = edit("onActivePage", sheet1);
  // Four separate reasons to be refused: the edit's own Enabled, its own Visible, a hidden parent,
  // and a page that is not active.
  for (TWinControl* c : std::initializer_list<TWinControl*>{disabled, invisible, inHiddenPanel, onInactivePage}) {
    SCOPED_TRACE(c->Name);
    EXPECT_FALSE(c->CanFocus());
    try {
      c->SetFocus();
      // Unlike FAIL, this lets the loop go on to the remaining controls.
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), "Não é possível focar um controle desabilitado ou invisível.");
    }
  }
  EXPECT_TRUE(onActivePage->CanFocus());
  EXPECT_NO_THROW(onActivePage->SetFocus());
}

TEST_F(FocusTest, TabOrderTraversalSkipsWhatCannotTakeTheFocus) {
  auto* pages = make<TPageControl>("pgc");
  pages->SetTabOrder(5);
  auto* sheet1 = make<TTabSheet>("tsh1");
  auto* sheet2 = make<TTabSheet>("tsh2");
  sheet1->SetPageControl(pages);
  sheet2->SetPageControl(pages);
  auto* panel = make<TPanel>("pan");
  panel->SetTabOrder(1);
  auto* e3 = edit("e3");
  e3->SetTabOrder(3);
  auto* e0 = edit("e0");
  e0->SetTabOrder(0);
  auto* inPanelB = edit("inPanelB", panel);
  inPanelB->SetTabOrder(1);
  auto* inPanelA = edit("inPanelA", panel);
  inPanelA->SetTabOrder(0);
  auto* disabled = edit("disabled");
  disabled->SetTabOrder(2);
  disabled->SetEnabled(false);
  auto* noTabStop = edit("noTabStop");
  noTabStop->SetTabOrder(4);
  noTabStop->TabStop = false;
  edit("onPage1", sheet1);
  edit("onPage2", sheet2);
  pages->SetActivePage(sheet1);

  // Starts at e0 and presses Tab six times, which is one full round. TabOrder counts among
  // siblings: the panel at 1 passes the focus to its children in their own order, the disabled
  // edit at 2 and the one without TabStop at 4 are skipped, and the page control at 5 is a stop
  // itself before the edit on its active page. Shift walks the same stops backwards.
  auto walk = [&](bool forward) {
    std::vector<std::string> names;
    e0->SetFocus();
    for (int i = 0; i < 6; ++i) {
      UserInput::Key(*form, VK_TAB, forward ? TShiftState{} : TShiftState{ssShift});
      names.push_back(form->ActiveControl()->Name);
    }
    return names;
  };
  EXPECT_EQ(walk(true), (std::vector<std::string>{"inPanelA", "inPanelB", "e3", "pgc", "onPage1", "e0"}));
  EXPECT_EQ(walk(false), (std::vector<std::string>{"onPage1", "pgc", "e3", "inPanelB", "inPanelA", "e0"}));
  pages->SetActivePage(sheet2);
  e3->SetFocus();
  UserInput::Key(*form, VK_TAB);
  UserInput::Key(*form, VK_TAB);
  EXPECT_EQ(form->ActiveControl()->Name, "onPage2") << "only the active page's controls take part";
}

TEST_F(FocusTest, UserTabbingIntoAnEditSelectsItsText) {
  auto* a = edit("a");
  auto* b = edit("b");
  b->SetText("Impostos");
  a->SetFocus();
  UserInput::Key(*form, VK_TAB);
  EXPECT_EQ(b->SelLength(), 8);
  b->SetSelStart(2);
  UserInput::Focus(*form, "b");
  EXPECT_EQ(b->SelStart(), 0);
  EXPECT_EQ(b->SelLength(), 8) << "focusing the focused control only selects all";
}

// However the focus arrives, the caret the edit had before does not decide where typing lands:
// Tab and code select the whole text, a click puts the caret where it landed.
TEST_F(FocusTest, TabAndCodeSelectTheWholeTextAndAClickPlacesTheCaret) {
  struct Case {
    const char* how;
    bool startFocused;  // b already has the focus (a failure path focusing it again)
    std::function<void(TEdit&)> focus;
    int selStart;
    int selLength;
    const char* afterTyping;  // after "X" is typed
  };
  // A full selection is replaced by the typed X, while a click leaves a bare caret and X goes in
  // there: position 2 gives "ImXpostos". A click without a position lands at the end, 8. The rows
  // that start focused check that focusing again still resets the selection or the caret.
  const Case cases[] = {
      {"Tab", false, [this](TEdit&) { UserInput::Key(*form, VK_TAB); }, 0, 8, "X"},
      {"SetFocus", false, [](TEdit& b) { b.SetFocus(); }, 0, 8, "X"},
      {"SetFocus on the focused edit", true, [](TEdit& b) { b.SetFocus(); }, 0, 8, "X"},
      {"ActiveControl", false, [this](TEdit& b) { form->SetActiveControl(&b); }, 0, 8, "X"},
      {"ActiveControl on the focused edit", true,
       [this](TEdit& b) { form->SetActiveControl(&b); }, 0, 8, "X"},
      {"a click at a position", false, [this](TEdit& b) { UserInput::ClickEdit(*form, &b, 2); },
       2, 0, "ImXpostos"},
      {"a click at a position in the focused edit", true,
       [this](TEdit& b) { UserInput::ClickEdit(*form, &b, 5); }, 5, 0, "ImposXtos"},
      {"a click without a position", false, [this](TEdit&) { UserInput::Click(*form, "b"); }, 8,
       0, "ImpostosX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* a = edit("a");
    auto* b = edit("b");
    b->SetText("Impostos");
    (c.startFocused ? b : a)->SetFocus();
    b->SetSelStart(3);  // where the user's last typing left the caret
    c.focus(*b);
    ASSERT_EQ(form->ActiveControl(), b);
    EXPECT_EQ(b->SelStart(), c.selStart);
    EXPECT_EQ(b->SelLength(), c.selLength);
    UserInput::Type(*form, "X");
    EXPECT_EQ(b->Text(), c.afterTyping);
    // Removed so that the next case's Click by name finds its own b, and Tab again has just one a
    // and one b to move between.
    delete a;
    delete b;
  }
}

TEST_F(FocusTest, CodePageChangeMovesTheFocusOffTheHiddenPage) {
  auto* pages = make<TPageControl>("pgc");
  auto* sheet1 = make<TTabSheet>("tsh1");
  auto* sheet2 = make<TTabSheet>("tsh2");
  sheet1->SetPageControl(pages);
  sheet2->SetPageControl(pages);
  pages->SetActivePage(sheet1);
  auto* onPage1 = edit("onPage1", sheet1);
  onPage1->SetFocus();
  log.clear();
  pages->SetActivePage(sheet2);
  EXPECT_EQ(form->ActiveControl(), pages);
  // Hiding the page makes the edit go through its update first. The log was cleared after
  // SetFocus, so the front entry belongs to the page change.
  EXPECT_EQ(log.front(), "onPage1.update");
}

TEST_F(FocusTest, ShowFocusesTheFirstControlOnce) {
  auto* a = edit("a");
  a->SetTabOrder(1);
  auto* b = edit("b");
  b->SetTabOrder(0);
  // Nothing is focused by hand; Show picks the lowest TabOrder, which is b although a was created
  // first.
  form->Show();
  EXPECT_EQ(form->ActiveControl(), b);
  (void)a;
}
