// Cancelar against a running server: the lists of the accounting, calculation-base and
// assessment pages ask the base's "Canc" confirmation before an edit is dropped (No keeps it),
// while the tax record itself is cancelled without a question. The handler is called directly:
// the lists' own state changes, which enable the command for them, belong to their pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/user_input.h"

namespace ger::module::test {

namespace {

const char* const kCanc = "Confirma o cancelamento das alterações?";

struct CancelCase {
  const char* name;
  // Brings the form to the page and puts the list into edit or insert; returns the list.
  std::function<TDataSet*(TfrmImposto&)> open;
  bool asks;  // whether Cancelar asks "Canc" first
};

TDataSet* personTypeList(TfrmImposto& form) {
  UserInput::ClickTab(form, form.tshContab);
  UserInput::ClickTab(form, form.tshPesJuridica);
  // Altering an empty person-type list starts its first row.
  form.sbtAlterarClick(form.sbtAlterar);
  return form.cdsPessJuridica;
}

TDataSet* assessmentList(TfrmImposto& form) {
  UserInput::ClickTab(form, form.tshImposApur);
  form.sbtIncluirClick(form.sbtIncluir);
  return form.cdsImposApur;
}

TDataSet* chargesList(TfrmImposto& form) {
  UserInput::ClickTab(form, form.tshBaseCalc);
  form.sbtIncluirClick(form.sbtIncluir);
  return form.cdsBaseCalc;
}

TDataSet* taxRecord(TfrmImposto& form) {
  UserInput::ClickTab(form, form.tshFormulario);
  UserInput::Click(form, form.sbtAlterar);
  return form.cdsImposto;
}

const CancelCase kCases[] = {
    {"person-type accounts", personTypeList, true},
    {"assessment composition", assessmentList, true},
    {"calculation base, charges", chargesList, true},
    {"tax record", taxRecord, false},
};

void cancel(TfrmImposto& form) {
  Application->RunInput(&form, [&form] { form.sbtCancelarClick(form.sbtCancelar); });
}

int confirmations(HeadlessDialogService& dialogs) {
  int count = 0;
  for (const DialogRecord& record : dialogs.Transcript()) {
    if (record.kind != DialogRecord::Kind::Message) continue;
    EXPECT_EQ(record.type, mtConfirmation) << record.text;
    EXPECT_EQ(record.text, kCanc);
    ++count;
  }
  return count;
}

TEST_F(RegisterFormTest, CancelarAsksBeforeDroppingAListEdit) {
  StartServer();
  for (const CancelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CriaImposto();
    TfrmImposto& form = *Ger00400::frmImposto;
    TDataSet* const list = c.open(form);
    ASSERT_TRUE(IsEditState(list->State()));
    const TDataSetState opened = list->State();

    if (c.asks) {
      // No keeps the edit and everything else as it was.
      dialogs().ClearTranscript();
      dialogs().Queue(DialogAnswer::No());
      cancel(form);
      EXPECT_EQ(confirmations(dialogs()), 1);
      EXPECT_EQ(list->State(), opened);
      EXPECT_EQ(form.cdsImposto->State(), TDataSetState::dsBrowse);
      dialogs().Queue(DialogAnswer::Yes());
    }
    dialogs().ClearTranscript();
    cancel(form);
    EXPECT_EQ(confirmations(dialogs()), c.asks ? 1 : 0);
    EXPECT_EQ(list->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form.cdsImposto->State(), TDataSetState::dsBrowse);
    UserInput::Close(form);
    ASSERT_FALSE(Ger00400::boIdCriado);
  }
}

}  // namespace

}  // namespace ger::module::test
