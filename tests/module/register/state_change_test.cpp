// Rules of the register's states against a running server: the person-type pages and the
// navigator follow the tax record and its lists. The rules are applied directly where the
// lists' own state changes, which belong to their pages, would apply them.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "datactl/db_navigator.h"
#include "dataset/client_data_set.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/user_input.h"

namespace ger::module::test {
namespace {

// The enabled state of Pessoa Jurídica, Pessoa Física, Inscrição Jurídica and Outros.
using PersonPages = std::array<bool, 4>;

PersonPages personPages(const TfrmImposto& form) {
  const TTabSheet* const pages[] = {form.tshPesJuridica, form.tshPesFisica, form.tshPesInscJur,
                                    form.tshOutros};
  const TMenuItem* const menus[] = {form.mnuPessJuridica, form.mnuPessFisica,
                                    form.mnuInscJuridica, form.mnuOutros};
  PersonPages enabled{};
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    enabled[i] = pages[i]->Enabled();
    EXPECT_EQ(menus[i]->Enabled(), enabled[i]) << menus[i]->Name << " follows its page";
  }
  return enabled;
}

void apply(TfrmImposto& form, const std::function<void()>& change) {
  Application->RunInput(&form, change);
}

TEST_F(RegisterFormTest, PersonPagesCloseWhileTheTaxOrAnotherKindIsEdited) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  const struct {
    const char* label;
    TDataSet* edited;
    bool insert;
    PersonPages enabled;
  } cases[] = {
      {"tax in browse", nullptr, false, {true, true, true, true}},
      {"tax altered", form.cdsImposto, false, {false, false, false, false}},
      {"tax included", form.cdsImposto, true, {false, false, false, false}},
      {"legal-person row", form.cdsPessJuridica, false, {true, false, false, false}},
      {"others row", form.cdsPessOutros, false, {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    apply(form, [&] {
      if (c.edited && c.insert) c.edited->Insert();
      if (c.edited && !c.insert) c.edited->Edit();
      form.HabilitaPaginasPessoa();
    });
    EXPECT_EQ(personPages(form), c.enabled);
    if (!c.edited) continue;
    apply(form, [&] {
      c.edited->Cancel();
      form.HabilitaPaginasPessoa();
    });
    EXPECT_EQ(personPages(form), (PersonPages{true, true, true, true}));
  }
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
}  // namespace ger::module::test
