/*
 * Checks what simulated clicks, picks, focus moves and typing do to a form, and what happens when
 * they cannot be carried out. Input that names something nonexistent ends as an error message in
 * the dialog transcript, while input to a disabled or hidden control is dropped without one. The
 * fixture starts with the focus in the edit and nothing picked in either list, so the tests can
 * tell whether an input moved the focus or changed a choice.
 */
#include "ui/user_input.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/radio_group.h"
#include "ui_fixture.h"

class UserInputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    edt = make<TEdit>("edtNome");
    cbb = make<TComboBox>("cbbTipo");
    cbb->Items.Assign({"Débito", "Crédito"});
    rdg = make<TRadioGroup>("rdgOrgao");
    rdg->Items.Assign({"Municipal", "Estadual"});
    btn = make<TButton>("btnOk");
    btn->OnClick = [this](TObject*) { ++clicks; };
    edt->SetFocus();
  }
  TEdit* edt = nullptr;
  TComboBox* cbb = nullptr;
  TRadioGroup* rdg = nullptr;
  TButton* btn = nullptr;
  int clicks = 0;
};

TEST_F(UserInputTest, WhatCannotExistIsShownAsAnErrorAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void()> input;
    const char* message;
  };
  // Both lists have 2 items, so index 2 is the first one past the end. In the last row the control
  // exists but is not a page, which gives a different message from an unknown name.
  const Case cases[] = {
      {"unknown control", [&] { UserInput::Click(*form, "btnNada"); },
       "O formulário 'frmTeste' não tem o controle 'btnNada'."},
      {"unknown page", [&] { UserInput::ClickTab(*form, "tshNada"); },
       "O formulário 'frmTeste' não tem a página 'tshNada'."},
      {"not a list", [&] { UserInput::Pick(*form, "edtNome", "x"); },
       "'edtNome' não é uma lista nem um grupo de opções."},
      {"index out of range", [&] { UserInput::PickIndex(*form, "cbbTipo", 2); },
       "A lista 'cbbTipo' não tem o item 2; ela tem 2 itens."},
      {"negative index", [&] { UserInput::PickIndex(*form, "rdgOrgao", -1); },
       "A lista 'rdgOrgao' não tem o item -1; ela tem 2 itens."},
      {"unknown item", [&] { UserInput::Pick(*form, "rdgOrgao", "Federal"); },
       "A lista 'rdgOrgao' não tem o item 'Federal'."},
      {"wrong class", [&] { UserInput::ClickTab(*form, "edtNome"); },
       "'edtNome' (TEdit) não é a página."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first lets the check below expect exactly one message per case.
    dialogs().ClearTranscript();
    c.input();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], c.message);
    EXPECT_EQ(dialogs().Transcript()[0].type, mtError);
    EXPECT_EQ(form->ActiveControl(), edt) << "the focus did not move";
    EXPECT_EQ(cbb->ItemIndex(), -1);
    EXPECT_EQ(rdg->ItemIndex(), -1);
  }
}

TEST_F(UserInputTest, InputsOnDisabledOrHiddenControlsDoNothingSilently) {
  btn->SetEnabled(false);
  UserInput::Click(*form, "btnOk");
  cbb->SetVisible(false);
  UserInput::PickIndex(*form, "cbbTipo", 1);
  rdg->SetEnabled(false);
  UserInput::Pick(*form, "rdgOrgao", "Estadual");
  UserInput::Focus(*form, "rdgOrgao");
  // The edit still had the focus from the setup, so this covers typing when the focused control
  // itself is disabled.
  edt->SetEnabled(false);
  UserInput::Type(*form, "abc");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(cbb->ItemIndex(), -1);
  EXPECT_EQ(rdg->ItemIndex(), -1);
  EXPECT_EQ(edt->Text(), "");
  EXPECT_TRUE(dialogs().Transcript().empty());
}

TEST_F(UserInputTest, PickMovesTheFocusFirstAndAFailedExitStopsThePick) {
  // Picking in the combo box first takes the focus from the edit, which runs this handler. The
  // exception does not reach the test: it is shown as a message and the pick is given up, leaving
  // the index at -1.
  edt->OnExit = [](TObject*) { throw EDatabaseError("Nome inválido."); };
  UserInput::Pick(*form, "cbbTipo", "Crédito");
  EXPECT_EQ(cbb->ItemIndex(), -1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Nome inválido."}));
  edt->OnExit = nullptr;
  UserInput::Pick(*form, "cbbTipo", "Crédito");
  EXPECT_EQ(cbb->ItemIndex(), 1);
  EXPECT_EQ(form->ActiveControl(), cbb);
}

TEST_F(UserInputTest, NamesAreResolvedWithoutRegardToCase) {
  UserInput::Click(*form, "BTNOK");
  EXPECT_EQ(clicks, 1);
  UserInput::Focus(*form, "EDTnome");
  // Case is ignored in control names, but typed text keeps its own.
  UserInput::Type(*form, "Ok");
  EXPECT_EQ(edt->Text(), "Ok");
}
