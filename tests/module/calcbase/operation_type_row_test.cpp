// A new row of the base by operation type against a running server: after its checks, the
// sequence number is asked with the direction, operation type and tax joined in one text,
// then the duplicate check and the save follow, each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brv/net_connection.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/user_input.h"

namespace ger::module::test {
namespace {

TEST_F(RegisterFormTest, ANewOutgoingRowAsksItsNumberWithDirectionTypeAndTax) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  UserInput::ClickTab(form, form.tshBaseCalc);
  UserInput::ClickTab(form, form.tshImpBCalc);
  UserInput::ClickTab(form, form.tshOutImpTpOp);
  UserInput::Pick(form, "cbbEntSai", "Saída");
  UserInput::Focus(form, "medCdTipoOper");
  UserInput::Type(form, "2");
  UserInput::Focus(form, "dbgOutImpTpOp");
  ASSERT_EQ(form.cdsBaseCalcTpOp->State(), TDataSetState::dsBrowse);
  UserInput::Click(form, form.sbtIncluir);
  ASSERT_EQ(form.cdsBaseCalcTpOp->State(), TDataSetState::dsInsert);
  Application->RunInput(&form, [&] {
    TClientDataSet& row = *form.cdsBaseCalcTpOp;
    row.FieldByName("CDIMPOBCALC")->SetAsString("05");
    row.FieldByName("CDCFOPIMPOTPOP")->SetAsString("102");
    row.FieldByName("CDCSTIMPOTPOP")->SetAsString("00");
    row.FieldByName("CDFISCIMPOTPOP")->SetAsString("1");
  });
  std::vector<NetCall> calls;
  TNetConnection::SetCallObserver([&calls](const NetCall& call) { calls.push_back(call); });
  UserInput::Click(form, form.sbtConfirmar);
  TNetConnection::SetCallObserver(nullptr);
  ASSERT_EQ(form.cdsBaseCalcTpOp->State(), TDataSetState::dsBrowse);
  std::vector<std::string> methods;
  for (const NetCall& call : calls) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"GetProxCdBaCalTpOp", "GetVerifImpTpOp",
                                                "SetBaseCalTpOp"}));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(DescribeArguments(calls.front().args), "\"S0201\"");
  EXPECT_EQ(form.cdsBaseCalcTpOp->FieldByName("IDENTRSAIDOP")->AsString(), "S");
  EXPECT_EQ(form.cdsBaseCalcTpOp->FieldByName("CDTIPOOPER")->AsString(), "02");
  EXPECT_EQ(form.cdsBaseCalcTpOp->FieldByName("CDIMPOSTO")->AsString(), "01");
}

}  // namespace
}  // namespace ger::module::test
