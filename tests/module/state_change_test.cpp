// Rules of the register's states against a running server: the navigator follows the tax
// record and its lists. The rules are applied directly where the
// lists' own state changes, which belong to their pages, would apply them.
#include <gtest/gtest.h>

#include <functional>

#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/user_input.h"

namespace {

void apply(TfrmImposto& form, const std::function<void()>& change) {
  Application->RunInput(&form, change);
}

TEST_F(RegisterFormTest, NavigatorIsOffWhileAListOfTheTaxIsEditedAndOnTheCompanyPage) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  UserInput::ClickTab(form, form.tshFormulario);
  ASSERT_TRUE(form.dbnPadrao->Enabled());
  for (TClientDataSet* list : {form.cdsPessJuridica, form.cdsPessFisica,
                               form.cdsPessInscJur, form.cdsPessOutros, form.cdsImposApur}) {
    SCOPED_TRACE(list->Name);
    ASSERT_TRUE(list->Active());
    apply(form, [&] {
      list->Edit();
      form.AtualizaNavegador();
    });
    EXPECT_FALSE(form.dbnPadrao->Enabled());
    apply(form, [&] {
      list->Cancel();
      form.AtualizaNavegador();
    });
    EXPECT_TRUE(form.dbnPadrao->Enabled());
  }
  UserInput::ClickMenu(form, "mnuImposEmpre");
  EXPECT_FALSE(form.dbnPadrao->Enabled());
  UserInput::ClickTab(form, form.tshFolhaDados);
  EXPECT_TRUE(form.dbnPadrao->Enabled());
}

}  // namespace
