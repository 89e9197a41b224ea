// The dispatch of the record commands against a running server: which page's handler runs for
// each active page and sub-page, told by the list that the handler edits, and the order in
// which Confirmar visits the lists.
#include "dataset/client_data_set.h"
#include "module/register/page_dispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"

namespace ger::module::test {

namespace {

struct DispatchCase {
  const char* name;
  // Shown by code, in this order, over the first sub-page of every inner page control.
  std::vector<TTabSheet*> shown;
  TDataSet* page;            // the list of the active page's handler
  TDataSet* accountingList;  // that of the accounting sub-page's, nullptr on "Padrão"
};

TEST_F(RegisterFormTest, CommandsRunOnTheHandlerOfTheActivePageAndItsSubPages) {
  StartServer();
  CriaImposto();
  TfrmImposto& f = *Ger00400::frmImposto;
  const DispatchCase cases[] = {
      {"list page", {f.tshFolhaDados}, f.cdsImposto, nullptr},
      {"record page", {f.tshFormulario}, f.cdsImposto, nullptr},
      {"payment guide", {f.tshGuiaPag}, f.cdsImposto, nullptr},
      {"accounting, default accounts", {f.tshContab}, f.cdsImposto, nullptr},
      {"accounting, legal person", {f.tshContab, f.tshPesJuridica}, f.cdsPessJuridica,
       f.cdsPessJuridica},
      {"accounting, natural person", {f.tshContab, f.tshPesFisica}, f.cdsPessFisica,
       f.cdsPessFisica},
      {"accounting, inscription", {f.tshContab, f.tshPesInscJur}, f.cdsPessInscJur,
       f.cdsPessInscJur},
      {"accounting, others", {f.tshContab, f.tshOutros}, f.cdsPessOutros, f.cdsPessOutros},
      // A person-type sub-page left shown behind another main page is the tax record's there,
      // but still the accounting sub-page that Cancelar goes by.
      {"record page over a person-type sub-page", {f.tshPesFisica, f.tshFormulario},
       f.cdsImposto, f.cdsPessFisica},
      {"company page over a person-type sub-page", {f.tshOutros, f.tshImposEmpre},
       f.cdsImposEmpre, f.cdsPessOutros},
      {"calculation base, charges", {f.tshBaseCalc}, f.cdsBaseCalc, nullptr},
      {"calculation base, other taxes", {f.tshBaseCalc, f.tshImpBCalc}, f.cdsBaseCalc, nullptr},
      {"calculation base, by operation type", {f.tshBaseCalc, f.tshImpBCalc, f.tshOutImpTpOp},
       f.cdsBaseCalcTpOp, nullptr},
      // The inner sub-page counts only while its own sub-page is shown.
      {"calculation base, charges over by operation type", {f.tshBaseCalc, f.tshOutImpTpOp},
       f.cdsBaseCalc, nullptr},
      {"assessment composition", {f.tshImposApur}, f.cdsImposApur, nullptr},
      {"company parameters", {f.tshImposEmpre}, f.cdsImposEmpre, nullptr},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (TTabSheet* first : {f.tshPadrao, f.tshEncargo, f.tshOutImpPad}) f.MostraPagina(first);
    for (TTabSheet* page : c.shown) f.MostraPagina(page);
    EXPECT_EQ(&f.Paginas().ForActivePage().List(), c.page);
    PageCommands* const accounting = f.Paginas().ForAccountingSubPage();
    EXPECT_EQ(accounting ? &accounting->List() : nullptr, c.accountingList);
  }
}

TEST_F(RegisterFormTest, ConfirmarVisitsTheTaxThenEveryListInOrder) {
  StartServer();
  CriaImposto();
  TfrmImposto& f = *Ger00400::frmImposto;
  const std::vector<const TDataSet*> expected = {
      f.cdsImposto,      f.cdsBaseCalc,    f.cdsImposApur,   f.cdsImposEmpre,  f.cdsPessJuridica,
      f.cdsPessFisica,   f.cdsPessInscJur, f.cdsPessOutros,  f.cdsBaseCalcTpOp};
  std::vector<const TDataSet*> visited;
  for (const PageCommands* page : f.Paginas().ConfirmationOrder()) visited.push_back(&page->List());
  EXPECT_EQ(visited, expected);
}

}  // namespace

}  // namespace ger::module::test
