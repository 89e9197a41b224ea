// Entering and leaving containers: panels and group boxes run their OnEnter and OnExit when the
// focus crosses their border, by Tab, by a click or by code.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/edit.h"
#include "base/exceptions.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/keys.h"
#include "ui/panel.h"
#include "ui/user_input.h"
#include "ui_fixture.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

// The form holds a group box "grp" with panels "pnlA" (edit "a") and "pnlB" (edit "b"), and the
// edit "c" directly; the tab order is a, b, c.
class ContainerFocusTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    grp = traced(make<TGroupBox>("grp"));
    pnlA = traced(make<TPanel>("pnlA", grp));
    pnlB = traced(make<TPanel>("pnlB", grp));
    a = traced(make<TEdit>("a", pnlA));
    b = traced(make<TEdit>("b", pnlB));
    c = traced(make<TEdit>("c"));
    grp->SetTabOrder(0);
    c->SetTabOrder(1);
  }

  template <class T>
  T* traced(T* control) {
    control->OnEnter = [this, control](TObject*) { log.push_back(control->Name + ".enter"); };
    control->OnExit = [this, control](TObject*) { log.push_back(control->Name + ".exit"); };
    return control;
  }

  // How a test moves the focus to a control.
  enum class Move { Code, Click, Tab };

  void moveTo(Move how, TWinControl* target) {
    switch (how) {
      case Move::Code: target->SetFocus(); break;
      case Move::Click: UserInput::Click(*form, target); break;
      case Move::Tab: UserInput::Key(*form, VK_TAB); break;
    }
  }

  TGroupBox* grp = nullptr;
  TPanel* pnlA = nullptr;
  TPanel* pnlB = nullptr;
  TEdit* a = nullptr;
  TEdit* b = nullptr;
  TEdit* c = nullptr;
  Log log;
};

TEST_F(ContainerFocusTest, ContainersRunExitInnermostFirstAndEnterOutermostFirst) {
  struct Case {
    const char* name;
    Move how;
  };
  for (const Case& m : {Case{"code", Move::Code}, Case{"click", Move::Click}, Case{"tab", Move::Tab}}) {
    SCOPED_TRACE(m.name);
    c->SetFocus();
    log.clear();
    // c -> a (Tab from the last control wraps to the first).
    moveTo(m.how, a);
    EXPECT_EQ(log, (Log{"c.exit", "grp.enter", "pnlA.enter", "a.enter"}));
    log.clear();
    // a -> b: the group box holds both and fires nothing.
    moveTo(m.how, b);
    EXPECT_EQ(log, (Log{"a.exit", "pnlA.exit", "pnlB.enter", "b.enter"}));
    log.clear();
    // b -> c: both containers are left, the inner one first.
    moveTo(m.how, c);
    EXPECT_EQ(log, (Log{"b.exit", "pnlB.exit", "grp.exit", "c.enter"}));
    EXPECT_EQ(form->ActiveControl(), c);
  }
}

TEST_F(ContainerFocusTest, TheNewControlIsFocusedWhenItsContainersAreEntered) {
  bool focusedOnEnter = false;
  pnlA->OnEnter = [&](TObject*) { focusedOnEnter = form->ActiveControl() == a; };
  c->SetFocus();
  a->SetFocus();
  EXPECT_TRUE(focusedOnEnter);
}

TEST_F(ContainerFocusTest, ARaisingContainerExitKeepsTheFocusWhereItWas) {
  a->SetFocus();
  pnlA->OnExit = [](TObject*) { throw EDatabaseError("Informe o tipo de operação."); };
  log.clear();
  EXPECT_THROW(c->SetFocus(), EDatabaseError);
  EXPECT_EQ(form->ActiveControl(), a);
  EXPECT_EQ(log, (Log{"a.exit"}));
}

TEST_F(ContainerFocusTest, AMoveMadeInAContainerEnterStands) {
  // Entering panel A sends the focus on to b. a is already focused then, so it is left as any
  // focused control is; its own OnEnter never runs.
  pnlA->OnEnter = [this](TObject*) {
    log.push_back("pnlA.enter");
    b->SetFocus();
  };
  c->SetFocus();
  log.clear();
  a->SetFocus();
  EXPECT_EQ(form->ActiveControl(), b);
  EXPECT_EQ(log, (Log{"c.exit", "grp.enter", "pnlA.enter", "a.exit", "pnlA.exit", "pnlB.enter", "b.enter"}));
}
