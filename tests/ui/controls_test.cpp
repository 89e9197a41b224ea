/*
 * Drives page controls, check boxes, radio buttons, combo boxes, speed buttons and menu items
 * along two paths, setter calls from code and simulated input through UserInput, and pins down
 * which events each path raises. Handlers append to a log or bump a counter, so the tests can
 * compare the order of events as well as their number. UserInput finds a control by the name given
 * to make, while the setters work on the pointer that make returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/menu.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/speed_button.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"
#include "ui_fixture.h"

// Gives each test three sheets with the first one active, and logs both page events. Clearing
// allowChange makes OnChanging refuse the switch.
class PageControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    pages = make<TPageControl>("pgcPadrao");
    for (const char* name : {"tshFolhaDados", "tshFormulario", "tshContab"}) {
      auto* sheet = make<TTabSheet>(name);
      // Pages are numbered in the order they are attached, so sheet(2) is tshContab, and the first
      // sheet attached becomes the active page without a further call.
      sheet->SetPageControl(pages);
    }
    pages->OnChanging = [this](TObject*, bool& allow) {
      log.push_back("changing");
      allow = allowChange;
    };
    // The name is read from ActivePage inside the handler, so "change tshContab" also shows that
    // the new page is already active when OnChange runs.
    pages->OnChange = [this](TObject*) { log.push_back("change " + pages->ActivePage()->Name); };
  }
  TTabSheet* sheet(int i) { return pages->Pages(i); }
  TPageControl* pages = nullptr;
  std::vector<std::string> log;
  bool allowChange = true;
};

TEST_F(PageControlTest, CodeChangesFireNothingUserClicksFireTheEvents) {
  EXPECT_EQ(pages->ActivePage(), sheet(0));
  pages->SetActivePage(sheet(2));
  pages->SetActivePageIndex(1);
  EXPECT_EQ(pages->ActivePage(), sheet(1));
  EXPECT_TRUE(log.empty());
  UserInput::ClickTab(*form, "tshContab");
  EXPECT_EQ(pages->ActivePage(), sheet(2));
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "change tshContab"}));
  log.clear();
  UserInput::ClickTab(*form, "tshContab");
  EXPECT_TRUE(log.empty()) << "the active page's tab changes nothing";
}

TEST_F(PageControlTest, DisabledHiddenOrRefusedPagesStayUnselected) {
  sheet(1)->SetEnabled(false);
  sheet(2)->SetTabVisible(false);
  // Neither click gets as far as OnChanging: sheet 1 is disabled and sheet 2 has no visible tab.
  UserInput::ClickTab(*form, "tshFormulario");
  UserInput::ClickTab(*form, "tshContab");
  EXPECT_EQ(pages->ActivePage(), sheet(0));
  EXPECT_TRUE(log.empty());
  sheet(1)->SetEnabled(true);
  // This time the click reaches OnChanging and is refused there, which leaves "changing" in the
  // log with no "change" after it.
  allowChange = false;
  UserInput::ClickTab(*form, "tshFormulario");
  EXPECT_EQ(pages->ActivePage(), sheet(0));
  EXPECT_EQ(log, (std::vector<std::string>{"changing"}));
  allowChange = true;
  pages->SetEnabled(false);
  UserInput::ClickTab(*form, "tshFormulario");
  EXPECT_EQ(pages->ActivePage(), sheet(0)) << "a disabled page control ignores clicks";
  EXPECT_TRUE(dialogs().Transcript().empty());
}

TEST_F(PageControlTest, ATabClickLeavesTheFocusedControlFirstAndARefusedExitStopsIt) {
  auto* edt = make<TEdit>("dbeNome", sheet(0));
  edt->SetFocus();
  // The exception does not reach the test. It turns into one entry in messages(), and both the
  // page and the focus stay as they were.
  edt->OnExit = [](TObject*) { throw EDatabaseError("Nome deve ser informado."); };
  UserInput::ClickTab(*form, "tshContab");
  EXPECT_EQ(pages->ActivePage(), sheet(0));
  EXPECT_EQ(form->ActiveControl(), edt);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Nome deve ser informado."}));
  edt->OnExit = nullptr;
  UserInput::ClickTab(*form, "tshContab");
  EXPECT_EQ(pages->ActivePage(), sheet(2));
  EXPECT_EQ(form->ActiveControl(), pages);
}

class ButtonsTest : public UiTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(ButtonsTest, CheckBoxFiresClickOnEveryChangeOfCheckedEvenByCode) {
  auto* chb = make<TCheckBox>("chbRetem");
  int clicks = 0;
  chb->OnClick = [&](TObject*) { ++clicks; };
  chb->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  chb->SetChecked(true);
  EXPECT_EQ(clicks, 1) << "no change, no click";
  // Detaching the handler is how callers mirror a stored value without side effects.
  auto handler = chb->OnClick;
  chb->OnClick = nullptr;
  chb->SetChecked(false);
  chb->OnClick = handler;
  EXPECT_EQ(clicks, 1);
  UserInput::Click(*form, "chbRetem");
  EXPECT_TRUE(chb->Checked());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(form->ActiveControl(), chb);
  // The click above gave the box the focus, so the space key goes to it and toggles it back.
  UserInput::Key(*form, VK_SPACE);
  EXPECT_FALSE(chb->Checked());
  chb->AllowGrayed = true;
  UserInput::Click(*form, "chbRetem");
  UserInput::Click(*form, "chbRetem");
  EXPECT_EQ(chb->State(), cbGrayed);
}

TEST_F(ButtonsTest, RadioButtonsOfOneParentExcludeEachOther) {
  auto* a = make<TRadioButton>("rbtMensal");
  auto* b = make<TRadioButton>("rbtDiario");
  int clicksB = 0;
  b->OnClick = [&](TObject*) { ++clicksB; };
  a->SetChecked(true);
  // No group is set: sharing a parent is enough to exclude each other, and checking by code fires
  // OnClick once.
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(clicksB, 1);
  UserInput::Click(*form, "rbtMensal");
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
}

TEST_F(ButtonsTest, RadioGroupFiresOnChangeOnAnyChangeAndOnClickOnlyForTheUser) {
  auto* rdg = make<TRadioGroup>("rdgOrgao");
  rdg->Items.Assign({"Municipal", "Estadual", "Federal"});
  rdg->OnChange = [&](TObject*) { log.push_back("change " + std::to_string(rdg->ItemIndex())); };
  rdg->OnClick = [&](TObject*) { log.push_back("click"); };
  // The repeated index adds no entry. Picking "Federal" moves from 1 to 2 and logs the change
  // before the click, the reverse of the combo box.
  rdg->SetItemIndex(1);
  rdg->SetItemIndex(1);
  UserInput::Pick(*form, "rdgOrgao", "Federal");
  EXPECT_EQ(log, (std::vector<std::string>{"change 1", "change 2", "click"}));
  // Three items allow indexes up to 2; a refused index leaves the selection alone.
  EXPECT_THROW(rdg->SetItemIndex(3), EInvalidOperation);
  EXPECT_EQ(rdg->ItemIndex(), 2);
}

TEST_F(ButtonsTest, ComboItemIndexByCodeFiresNothingAUserPickFiresClickThenChange) {
  auto* cbb = make<TComboBox>("cbbEntSai");
  cbb->Style = csDropDownList;
  cbb->Items.Assign({"Entrada", "Saída"});
  cbb->OnChange = [&](TObject*) { log.push_back("change " + cbb->Text()); };
  cbb->OnClick = [&](TObject*) { log.push_back("click"); };
  cbb->SetItemIndex(1);
  EXPECT_EQ(cbb->Text(), "Saída");
  EXPECT_TRUE(log.empty());
  UserInput::PickIndex(*form, "cbbEntSai", 0);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "change Entrada"}));
  EXPECT_EQ(form->ActiveControl(), cbb);
  log.clear();
  // Down moves from item 0 to 1, then "e" finds "Entrada" by its first letter whatever the case.
  // Each move counts as a pick and fires both events.
  UserInput::Key(*form, VK_DOWN);
  UserInput::Type(*form, "e");
  EXPECT_EQ(log, (std::vector<std::string>{"click", "change Saída", "click", "change Entrada"}));
  cbb->SetText("nada");
  EXPECT_EQ(cbb->ItemIndex(), -1);
  EXPECT_EQ(cbb->Text(), "") << "a list-only box holds only its items";
}

TEST_F(ButtonsTest, FreeTextComboFollowsTheTypedText) {
  auto* cbb = make<TComboBox>("cbbLivre");
  cbb->Items.Assign({"AB", "ABC"});
  cbb->SetFocus();
  int changes = 0;
  cbb->OnChange = [&](TObject*) { ++changes; };
  // Each typed character fires OnChange once, three in all. "AB" selects item 0 as an exact match,
  // and the added X leaves no match.
  UserInput::Type(*form, "AB");
  EXPECT_EQ(cbb->ItemIndex(), 0);
  UserInput::Type(*form, "X");
  EXPECT_EQ(cbb->ItemIndex(), -1);
  EXPECT_EQ(cbb->Text(), "ABX");
  EXPECT_EQ(changes, 3);
}

TEST_F(ButtonsTest, ComboTextSetAgainFindsItsItemAfterTheItemsChange) {
  // Setting the same text again reuses the last item found for it until the items change.
  auto* cbb = make<TComboBox>("cbbTipo");
  cbb->Items.Assign({"Débito", "Mensal"});
  struct Step { const char* label; std::function<void()> changeItems; int index; };
  // The steps share one combo box, so each index follows from the items the step before left:
  // inserting "Anual" pushes "Mensal" from 1 to 2, replacing it gives -1, and adding it again
  // after "Anual", "Débito" and "Outro" gives 3.
  const Step steps[] = {
      {"as loaded", [] {}, 1},
      {"item inserted before", [&] { cbb->Items.Insert(0, "Anual"); }, 2},
      {"item replaced", [&] { cbb->Items.Put(2, "Outro"); }, -1},
      {"item back", [&] { cbb->Items.Add("Mensal"); }, 3},
      {"items assigned", [&] { cbb->Items.Assign({"Mensal"}); }, 0},
      {"items cleared", [&] { cbb->Items.Clear(); }, -1},
      {"text lines", [&] { cbb->Items.SetText("Débito\nMensal\n"); }, 1},
      {"item deleted", [&] { cbb->Items.Delete(0); }, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    // Looks the text up before the items change, so the second SetText would show a stale index if
    // the earlier find were reused.
    cbb->SetText("Mensal");
    step.changeItems();
    cbb->SetText("Mensal");
    EXPECT_EQ(cbb->ItemIndex(), step.index);
    cbb->SetText("mensal");
    EXPECT_EQ(cbb->ItemIndex(), -1) << "only the same text is its item";
    EXPECT_EQ(cbb->Text(), "mensal");
  }
}

TEST_F(ButtonsTest, SpeedButtonClickLeavesTheFocusAloneButtonClickTakesIt) {
  auto* edt = make<TEdit>("dbeNome");
  auto* sbt = make<TSpeedButton>("sbtConfirmar");
  auto* btn = make<TButton>("btnOk");
  edt->SetFocus();
  edt->OnExit = [&](TObject*) { log.push_back("exit"); };
  sbt->OnClick = [&](TObject*) { log.push_back("sbt"); };
  btn->OnClick = [&](TObject*) { log.push_back("btn"); };
  UserInput::Click(*form, "sbtConfirmar");
  EXPECT_EQ(form->ActiveControl(), edt);
  UserInput::Click(*form, "btnOk");
  // The speed button adds no "exit". For btnOk the focus moves first, so the edit's OnExit runs
  // before the button's own handler.
  EXPECT_EQ(log, (std::vector<std::string>{"sbt", "exit", "btn"}));
  EXPECT_EQ(form->ActiveControl(), btn);
}

TEST_F(ButtonsTest, MenuRadioItemsAndHotkeys) {
  auto* menu = new TMainMenu(form);
  auto* a = new TMenuItem(form);
  auto* b = new TMenuItem(form);
  for (TMenuItem* item : {a, b}) {
    item->RadioItem = true;
    item->GroupIndex = 1;
    menu->Items()->Add(item);
  }
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(StripHotkey("&Folha de Dados"), "Folha de Dados");
  // A doubled ampersand yields one, while a single one is dropped.
  EXPECT_EQ(StripHotkey("P&&D"), "P&D");
  EXPECT_EQ(GetHotkey("Con&firmar"), 'F');
  EXPECT_EQ(GetHotkey("Sem"), 0);
  EXPECT_EQ(ShortCutToText(ShortCut(VK_F10, {ssCtrl})), "Ctrl+F10");
  // Deleting an item also takes it out of its menu, so the count falls to 1 without an explicit
  // removal.
  delete b;
  EXPECT_EQ(menu->Items()->Count(), 1);
}
