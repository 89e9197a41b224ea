// Account codes of a tax: the validation shared by every account edit, the name refresh over
// all twenty of them, and the default account rows of the "Padrão" page.
#include "brv/ado_ib_query.h"
#include "brv/borvane.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "brv/pesquisa.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/account_row.h"
#include "module/accounting/person_types.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::Vd_Conta(TDBEdit* Edit, TDBEdit* NameEdit) {
  // The edit's text leaves out the picture's literals: it is the stored code.
  const std::string text = Edit->Text();
  if (EmptyString(text)) return;
  try {
    qryContCtbl->Close();
    qryContCtbl->ParamByName("P_CDCONTCTBL").SetAsString(text);
    qryContCtbl->ParamByName("P_TCDCONTCTBL").SetAsString(std::string());
    qryContCtbl->Open();
    ValidEx(dtsContCtbl, ptContCtbl, text, {veNivelCompleto, veMensagem}, std::string(), true);
    if (qryContCtbl->IsEmpty()) Erro("Conta_cad");
    NameEdit->SetText(qryContCtbl->FieldByName("NMCONTCTBL")->AsString());
  } catch (...) {
    // The inner page stays as the user left it.
    MostraFalha({tshContab, Edit, PageChange::WhenOtherPage, SubPage::Keep});
    throw;
  }
}

void TfrmImposto::AtualizaNomes() {
  // A failure path bringing the accounting page to the front shows its own message; the
  // refresh would only raise a second one over it.
  if (m_mostrandoFalha) return;
  // All twenty accounts, the default ones first, then each kind's; the first account that
  // fails stops the refresh.
  for (const AccountRow& row : DefaultAccountRows(*this)) Vd_Conta(row.edit, row.name);
  for (const PersonType& type : PersonTypes(*this)) {
    for (const AccountRow& row : type.accounts) Vd_Conta(row.edit, row.name);
  }
}

std::array<AccountRow, 4> DefaultAccountRows(const TfrmImposto& f) {
  return {{{f.dbeContAtiva, f.dbeNomeAtiva, f.btpProcAtiva, f.cdsImposto, f.dtsPadrao},
           {f.dbeContDespesa, f.dbeNomeDespesa, f.btpProcDespesa, f.cdsImposto, f.dtsPadrao},
           {f.dbeContPassiva, f.dbeNomePassiva, f.btpProcPassiva, f.cdsImposto, f.dtsPadrao},
           {f.dbeContTribut, f.dbeNomeTribut, f.BtnPesquisa1, f.cdsImposto, f.dtsPadrao}}};
}

void TfrmImposto::BindAccountRow(const AccountRow& row) {
  // Any change of the code, also the field changing under the edit, empties the name; a
  // loaded record shows its stored name after its codes.
  row.edit->OnChange = [name = row.name](TObject*) { name->SetText(std::string()); };
  row.edit->OnExit = [this, row](TObject*) {
    if (IsEditState(row.source->State())) Vd_Conta(row.edit, row.name);
  };
  // Every account lookup is the tree search over the chart of accounts, in which only accounts
  // of a complete level can be picked.
  row.button->TipoPesquisa = ptArvore;
  row.button->TipoPicture = ptContCtbl;
  row.button->CampoCodigo = "CDCONTCTBL";
  row.button->PesqNivCompleto = true;
  row.button->OnBeforePesq = [this](TObject*, bool&) {
    qryContCtbl->Close();
    qryContCtbl->ParamByName("P_TCDCONTCTBL").SetAsString("T");
    qryContCtbl->Open();
  };
  row.button->OnAfterPesq = [this, row](TObject*) {
    const std::string code = qryContCtbl->FieldByName("CDCONTCTBL")->AsString();
    if (row.dataSet->State() == TDataSetState::dsBrowse) row.dataSet->Edit();
    // The name follows when the edit is left, at the name refresh or on Confirmar.
    row.dataSet->FieldByName(row.edit->DataField())->SetAsString(code);
  };
}

}  // namespace ger::module
