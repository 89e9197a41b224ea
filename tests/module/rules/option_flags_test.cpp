// The option boxes whose own rule is to write their flag store "S" when checked and "N" when
// unchecked at once while the tax is edited, and write nothing while it is only shown.
#include <gtest/gtest.h>

#include <string>

#include "base/component.h"
#include "datactl/db_check_box.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/user_input.h"

namespace ger::module::test {

namespace {

TEST_F(RegisterFormTest, EveryFlagBoxWritesItsFlagWhileTheTaxIsEdited) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  const char* const boxes[] = {
      "dckIDUTUFORIG",     "dckIDUTUFDEST",    "dckIDUTFAIXVLR",    "dckIDUTPARCDED",
      "dckIDUTREDUBC",     "dckIDUT1REDUBC",   "dckImpostoRec",     "dckConsistEnt",
      "dckPreencImpEnt",   "dckIDDESONERAIMPO", "dckContImposAdic", "dckIDVRIMPSTRIB",
      "dckIDUTFORMPADIMP", "dckIDATUCCTBITIMP", "dckValidSped",     "dckIDGRUPFISSRV",
      "dckIDACPRODENTRNF", "dckIDUTILPVRIMPBC", "dckIDAPUIMPGERESN", "dckIdUtRangEmb",
      "dckConsParFis",     "dckPermAliqDif",   "dckGerContPrevImp", "dckUtAlqOper"};
  // Browsing: a rule that checks a box stores nothing (the record is not being edited).
  for (const char* name : boxes) {
    SCOPED_TRACE(name);
    auto* box = dynamic_cast<TDBCheckBox*>(form.FindComponent(name));
    ASSERT_NE(box, nullptr);
    const bool checked = box->Checked();
    box->SetChecked(!checked);
    box->SetChecked(checked);
  }
  EXPECT_EQ(form.cdsImposto->State(), TDataSetState::dsBrowse);

  UserInput::Click(form, form.sbtAlterar);
  ASSERT_EQ(form.cdsImposto->State(), TDataSetState::dsEdit);
  for (const char* name : boxes) {
    SCOPED_TRACE(name);
    auto* box = dynamic_cast<TDBCheckBox*>(form.FindComponent(name));
    TField* const field = form.cdsImposto->FieldByName(box->DataField());
    // Switching rates per operation type off asks: answered Yes.
    dialogs().Queue(DialogAnswer::Yes());
    const bool checked = box->Checked();
    box->SetChecked(!checked);
    EXPECT_EQ(field->AsString(), checked ? "N" : "S");
    box->SetChecked(checked);
    EXPECT_EQ(field->AsString(), checked ? "S" : "N");
    dialogs().ClearQueue();
  }
}

}  // namespace

}  // namespace ger::module::test
