// The register's lifecycle through its entry points, against a running server: creation
// (both designs load and every member binds), first show, single instance, close, keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exceptions.h"
#include "datactl/db_check_box.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/report/frm_list_imposto.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace ger::module::test {

namespace {

using Strings = std::vector<std::string>;

// The first show's fetches: the list (whose first tax is displayed with its four account
// lists), the first tax's assessment composition and the general parameters.
const Strings kFirstShowCalls = {"GetImposto",    "GetPessJuridica", "GetPessFisica",
                                 "GetPessInsJur", "GetPessOutros",   "GetImposApur",
                                 "GetParamGeral"};

TEST_F(RegisterFormTest, FirstCallCreatesConnectsAndFetchesInOrder) {
  StartServer();
  ASSERT_FALSE(Ger00400::boIdCriado);
  CriaImposto();
  ASSERT_TRUE(Ger00400::boIdCriado);
  TfrmImposto* const form = Ger00400::frmImposto;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Ger00400_frmImposto(), static_cast<void*>(form));
  EXPECT_EQ(Ger00400_boIdCriado(), 1);
  EXPECT_EQ(TakeCalls(), kFirstShowCalls);
  EXPECT_TRUE(form->netImposto->Connected());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(Ger00400::boOpen);

  // The list is kept in code order and the first tax is current.
  ASSERT_GT(form->cdsImposto->RecordCount(), 1);
  form->cdsImposto->First();
  std::string previous;
  for (; !form->cdsImposto->Eof(); form->cdsImposto->Next()) {
    const std::string code = form->cdsImposto->FieldByName("CDIMPOSTO")->AsString();
    EXPECT_LT(previous, code);
    previous = code;
  }
  // Design values that the creation sets over the design.
  EXPECT_FALSE(form->dckIDACPRODENTRNF->Visible());
  EXPECT_EQ(form->cbbEntSai->ItemIndex(), 0);
  EXPECT_EQ(form->cdsBaseCalc->FieldByName("NMIMPOSBCAL")->Tag, 1);
  EXPECT_FALSE(form->cdsImposto->FieldByName("CDCCTBLPASS")->EditMask.empty());
  EXPECT_EQ(form->lblCodTela->Caption(), "GER00400");
  EXPECT_EQ(form->Caption(), "Impostos");
}

TEST_F(RegisterFormTest, SecondCallShowsTheSameFormInNormalState) {
  StartServer();
  CriaImposto();
  TfrmImposto* const form = Ger00400::frmImposto;
  TakeCalls();
  form->WindowState = wsMinimized;
  IniProc();
  EXPECT_EQ(Ger00400::frmImposto, form);
  EXPECT_EQ(form->WindowState, wsNormal);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(RegisterFormTest, ClosingDisconnectsAndTheNextCallCreatesAFreshForm) {
  StartServer();
  CriaImposto();
  Ger00400::frmImposto->Close();
  EXPECT_FALSE(Ger00400::boIdCriado);
  TakeCalls();
  CriaImposto();
  ASSERT_TRUE(Ger00400::boIdCriado);
  EXPECT_TRUE(Ger00400::frmImposto->netImposto->Connected());
  EXPECT_EQ(TakeCalls(), kFirstShowCalls);
}

// While the first show loads the lists, boOpen keeps the dependent lists off the commands; a
// fetch that fails there must not leave it so for the rest of the session.
TEST_F(RegisterFormTest, AFailedFetchOfTheFirstShowLeavesBoOpenFalse) {
  StartServer();
  for (const char* failing : {"GetImposApur", "GetParamGeral"}) {
    SCOPED_TRACE(failing);
    TNetConnection::SetCallObserver([failing](const NetCall& call) {
      if (call.method == failing) throw ESocketError("Conexão perdida em " + call.method + ".");
    });
    try {
      CriaImposto();
      ADD_FAILURE() << "the show did not fail";
    } catch (const ESocketError& e) {
      EXPECT_EQ(e.Message(), std::string("Conexão perdida em ") + failing + ".");
    }
    EXPECT_FALSE(Ger00400::boOpen);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Once the server answers again, a fresh form loads everything.
    TNetConnection::SetCallObserver(nullptr);
    ASSERT_TRUE(Ger00400::boIdCriado);
    Ger00400::frmImposto->Close();
    CriaImposto();
    EXPECT_FALSE(Ger00400::boOpen);
    EXPECT_TRUE(Ger00400::frmImposto->cdsParamGeral->Active());
    Ger00400::frmImposto->Close();
  }
}

TEST_F(RegisterFormTest, ShowingAgainWhileEditingKeepsTheEdit) {
  StartServer();
  CriaImposto();
  TfrmImposto* const form = Ger00400::frmImposto;
  form->cdsImposto->Edit();
  form->cdsImposto->FieldByName("NMIMPOSTO")->SetAsString("ALTERADO");
  TakeCalls();
  form->FormShow(form);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(form->cdsImposto->State(), TDataSetState::dsEdit);
  EXPECT_EQ(form->cdsImposto->FieldByName("NMIMPOSTO")->AsString(), "ALTERADO");
}

TEST_F(RegisterFormTest, EmptyListLeavesOnlyIncluir) {
  StartServer(false);
  CriaImposto();
  TfrmImposto* const form = Ger00400::frmImposto;
  EXPECT_TRUE(form->cdsImposto->IsEmpty());
  EXPECT_FALSE(form->pgcPadrao->Enabled());
  EXPECT_TRUE(form->sbtIncluir->Enabled());
  for (TControl* disabled : std::initializer_list<TControl*>{form->sbtAlterar, form->sbtExcluir,
                                                             form->sbtProcurar,
                                                             form->sbtImprimir}) {
    SCOPED_TRACE(disabled->Name);
    EXPECT_FALSE(disabled->Enabled());
  }
  for (TMenuItem* menu : {form->mnuAlterar, form->mnuExcluir, form->mnuFolhaDados,
                          form->mnuFormulario, form->mnuContab, form->mnuBaseCalc,
                          form->mnuImposApur, form->mnuImposEmpre}) {
    SCOPED_TRACE(menu->Name);
    EXPECT_FALSE(menu->Enabled());
  }
}

TEST_F(RegisterFormTest, TheListLauncherIsCreatedOnceUntilItIsClosed) {
  ASSERT_FALSE(Ger00401::boIdCriado);
  CriaListImposto();
  TfrmListImposto* const launcher = Ger00401::frmListImposto;
  ASSERT_NE(launcher, nullptr);
  EXPECT_TRUE(Ger00401::boIdCriado);
  EXPECT_TRUE(launcher->Visible());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  CriaListImposto();
  EXPECT_EQ(Ger00401::frmListImposto, launcher);
  EXPECT_EQ(Application->Forms().size(), 1u);
  // Closed as the user closes it: the form is freed when the input ends.
  Application->RunInput(launcher, [launcher] { launcher->Close(); });
  EXPECT_FALSE(Ger00401::boIdCriado);
  EXPECT_TRUE(Application->Forms().empty());
  CriaListImposto();
  EXPECT_TRUE(Ger00401::boIdCriado);
  EXPECT_EQ(Application->Forms().size(), 1u);
  TfrmListImposto* const again = Ger00401::frmListImposto;
  Application->RunInput(again, [again] { again->Close(); });
  EXPECT_FALSE(Ger00401::boIdCriado);
}

TEST_F(RegisterFormTest, CtrlF10IsSwallowedAndOtherKeysPass) {
  StartServer();
  CriaImposto();
  TfrmImposto* const form = Ger00400::frmImposto;
  const struct {
    const char* name;
    WORD key;
    TShiftState shift;
    WORD expected;
  } cases[] = {
      {"Ctrl+F10", VK_F10, {ssCtrl}, 0},
      {"Ctrl+Shift+F10", VK_F10, {ssCtrl, ssShift}, 0},
      {"F10", VK_F10, {}, VK_F10},
      {"Shift+F10", VK_F10, {ssShift}, VK_F10},
      {"Ctrl+F9", VK_F9, {ssCtrl}, VK_F9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WORD key = c.key;
    form->FormKeyDown(form, key, c.shift);
    EXPECT_EQ(key, c.expected);
  }
}

}  // namespace

}  // namespace ger::module::test
