// AbreImposto: the register opened on a tax and a page, as the findings of the consistency
// check ask, against a running server over the demo data.
#include <gtest/gtest.h>

#include <string>

#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/tab_sheet.h"

namespace ger::module::test {

namespace {

std::string currentTax(TfrmImposto& form) {
  return form.cdsImposto->FieldByName("CDIMPOSTO")->AsString();
}

TEST_F(RegisterFormTest, AbreImpostoShowsTheTaxOnThePageAsked) {
  StartServer();
  struct Case {
    const char* tax;
    const char* page;
    const char* expectedTax;
    const char* expectedPage;
  };
  const Case cases[] = {
      {"03", "tshGuiaPag", "03", "tshGuiaPag"},
      {"05", "tshBaseCalc", "05", "tshBaseCalc"},
      {"04", "tshContab", "04", "tshContab"},
      // Not a page of the main page control, and no page at all: the record page.
      {"02", "tshPadrao", "02", "tshFormulario"},
      {"06", "dbeNome", "06", "tshFormulario"},
      // A tax that does not exist leaves the register where it was.
      {"9X", "tshBaseCalc", "06", "tshFormulario"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tax) + " " + c.page);
    AbreImposto(c.tax, c.page);
    TfrmImposto* const form = Ger00400::frmImposto;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(currentTax(*form), c.expectedTax);
    ASSERT_NE(form->pgcPadrao->ActivePage(), nullptr);
    EXPECT_EQ(form->pgcPadrao->ActivePage()->Name, c.expectedPage);
  }
}

TEST_F(RegisterFormTest, AbreImpostoLeavesATaxBeingEdited) {
  StartServer();
  AbreImposto("03", "tshFormulario");
  TfrmImposto* const form = Ger00400::frmImposto;
  ASSERT_NE(form, nullptr);
  form->cdsImposto->Edit();
  AbreImposto("05", "tshBaseCalc");
  EXPECT_EQ(currentTax(*form), "03");
  EXPECT_TRUE(IsEditState(form->cdsImposto->State()));
  form->cdsImposto->Cancel();
}

}  // namespace
}  // namespace ger::module::test
