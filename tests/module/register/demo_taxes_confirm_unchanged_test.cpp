// Every demo tax, altered and confirmed without a change, passes every field rule of the record
// page without a message and is stored exactly as it was: the demo data is coherent with the
// rules, and confirming writes nothing the user did not change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brv/shared_connection.h"
#include "dataset/client_data_set.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/user_input.h"

namespace ger::module::test {

namespace {

// Every stored column of every tax, as text, by tax.
std::vector<std::vector<std::string>> storedTaxes() {
  const ger::sql::ResultSet rs =
      SharedConnection().query("SELECT * FROM IMPOSTO ORDER BY CDIMPOSTO");
  std::vector<std::vector<std::string>> taxes;
  for (const auto& row : rs.rows) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // A save stores an empty text as one blank: both are the same empty value.
      const bool empty = row[i].isNull() || row[i].toString() == " ";
      values.push_back(rs.columns[i].name + "=" + (empty ? "" : row[i].toString()));
    }
    taxes.push_back(values);
  }
  return taxes;
}

TEST_F(RegisterFormTest, EveryDemoTaxConfirmedUnchangedKeepsWhatItStored) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  const auto before = storedTaxes();
  ASSERT_EQ(before.size(), 16u);
  // On the record page, where every rule of its controls runs.
  UserInput::ClickTab(form, form.tshFormulario);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::string code = before[i][0].substr(before[i][0].find('=') + 1);
    SCOPED_TRACE("tax " + code);
    ASSERT_TRUE(form.cdsImposto->Locate("CDIMPOSTO", Variant(code)));
    dialogs().ClearTranscript();
    UserInput::Click(form, form.sbtAlterar);
    UserInput::Click(form, form.sbtConfirmar);
    for (const DialogRecord& dialog : dialogs().Transcript()) {
      if (dialog.kind == DialogRecord::Kind::Message) ADD_FAILURE() << dialog.text;
    }
    EXPECT_EQ(form.cdsImposto->State(), TDataSetState::dsBrowse);
  }
  const auto after = storedTaxes();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

}  // namespace

}  // namespace ger::module::test
