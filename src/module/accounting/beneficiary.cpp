// The beneficiary of a tax: the supplier entered by its inscription number on the "Padrão"
// page, its lookup, and the formatted display of inscription numbers.
#include "brv/ado_ib_query.h"
#include "brv/consiste.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/inscription_text.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

// What the record takes from the chosen supplier, field of qryFornecedor to field of cdsImposto.
// The person type before the number, whose shown text takes the type's picture when the
// number changes; the number before the name, since its change empties the name.
constexpr std::pair<const char*, const char*> kSupplierCopy[] = {
    {"IDTPIJURFORN", "IDTPIJURFORN"},
    {"NRINSJURFORN", "NRINSJURFORN"},
    {"NMRAZSOCFORN", "NMBENEFICIARIO"},
    {"CDFORNECED", "CDFORNECED"}};

void copySupplier(const TDataSet& supplier, TDataSet& tax) {
  for (const auto& [from, to] : kSupplierCopy) {
    tax.FieldByName(to)->SetAsString(supplier.FieldByName(from)->AsString());
  }
}

}  // namespace

void TfrmImposto::Vd_Forneced(bool) {
  const bool editando = IsEditState(cdsImposto->State());
  // A number typed but not yet stored (Confirmar with the focus still in the edit) is the
  // one to look up, not the number stored before.
  if (editando) dbeBenefic->UpdateDataLink();
  const std::string text = RemoveMascara(dbeBenefic->Text());
  TField* const numero = cdsImposto->FieldByName("NRINSJURFORN");
  if (EmptyString(text)) {
    // Formatting characters alone name no supplier: the beneficiary is left empty.
    if (editando && !EmptyString(numero->AsString())) numero->SetAsString(std::string());
    return;
  }
  try {
    dbeBenefic->SetText(numero->AsString());
    qryFornecedor->Close();
    qryFornecedor->ParamByName("P_NRINSJURFORN").SetAsString(numero->AsString());
    qryFornecedor->ParamByName("P_TODOS").SetAsString(std::string());
    qryFornecedor->Open();
    if (qryFornecedor->IsEmpty()) {
      dbeNomeBene->SetText(std::string());
      Erro("Forne_cad");
    }
    if (editando) copySupplier(*qryFornecedor, *cdsImposto);
  } catch (...) {
    MostraFalha({tshContab, dbeBenefic, PageChange::Always, SubPage::Show});
    throw;
  }
}

void TfrmImposto::dbeBeneficChange(TObject*) {
  if (!IsEditState(cdsImposto->State())) return;
  // The edit showing its own field again is no change of the number: after the supplier's
  // person type is copied, the same number shows with another picture, and the name that was
  // just copied must stay. A number written by code is always followed by its name.
  if (dbeBenefic->Text() == cdsImposto->FieldByName("NRINSJURFORN")->Text()) return;
  dbeNomeBene->SetText(std::string());
  cdsImposto->FieldByName("NMBENEFICIARIO")->Clear();
}

void TfrmImposto::dbeBeneficExit(TObject*) {
  Vd_Forneced(false);
  Vd_Conta(dbeContDespesa, dbeNomeDespesa);
  Vd_Conta(dbeContTribut, dbeNomeTribut);
  Vd_Conta(dbeContAtiva, dbeNomeAtiva);
  Vd_Conta(dbeContPassiva, dbeNomePassiva);
}

void TfrmImposto::btpProcBeneBeforePesq(TObject*, bool&) {
  // Pressing the button already starts the alteration, also when the search is cancelled.
  if (cdsImposto->State() == TDataSetState::dsBrowse) cdsImposto->Edit();
  qryFornecedor->Close();
  qryFornecedor->ParamByName("P_NRINSJURFORN").SetAsString(std::string());
  qryFornecedor->ParamByName("P_TODOS").SetAsString("T");
  qryFornecedor->Open();
}

void TfrmImposto::btpProcBeneAfterPesq(TObject*) {
  if (cdsImposto->State() == TDataSetState::dsBrowse) cdsImposto->Edit();
  copySupplier(*qryFornecedor, *cdsImposto);
}

void TfrmImposto::cdsImpostoNRINSJURFORNGetText(TField* Sender, std::string& Text, bool) {
  Text = InscricaoFormatada(Sender->AsString(),
                            cdsImposto->FieldByName("IDTPIJURFORN")->AsString());
}

void TfrmImposto::qryFornecedorNRINSJURFORNGetText(TField* Sender, std::string& Text, bool) {
  Text = InscricaoFormatada(Sender->AsString(),
                            qryFornecedor->FieldByName("IDTPIJURFORN")->AsString());
}

}  // namespace ger::module
