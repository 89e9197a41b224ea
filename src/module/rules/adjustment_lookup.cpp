// The adjustment types of a tax withheld at source: the receivable type under "Ajuste Conta
// Receber" and the payable type under "Ajuste Conta Pagar", each a code edit checked against
// the server and a lookup button listing every type of its kind.
#include <cctype>

#include "base/utf8.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/rules/adjustment_type.h"
#include "module/rules/tax_codes.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

AdjustmentType receber(TfrmImposto& form) {
  return {form.dbeCdTpAjuste, form.dbeNmTpAjuste, form.btpTpAjuste, form.cdsTipoAjReceber,
          "R", AjusteContaReceber, "CDAJUCTREC", "DSAJUCTREC"};
}

AdjustmentType pagar(TfrmImposto& form) {
  return {form.dbeAjPagar, form.dbeTpAjPagar, form.btnPesAjPag, form.cdsTipoAjPagar,
          "P", AjusteContaPagar, "CDAJUCTPAG", "DSAJUCTPAG"};
}

}  // namespace

void TfrmImposto::ValidaTipoAjuste(const AdjustmentType& type, bool Required) {
  if (!IsEditing(*dtsPadrao) || !type.aplicaA(CodigoMostrado(dbcDescEm))) return;
  const ValidationTarget target{tshFormulario, type.code, PageChange::WhenOtherPage};
  const std::string text = type.code->Text();
  if (EmptyString(text)) {
    if (Required) FalhaValidacao(target, "TpAjuste_inf");
    return;
  }
  // A code already looked up on leaving the edit is not asked for again; one still being
  // typed (the focus in the edit) is.
  if (Required && !type.code->Focused()) return;
  TField* const code = cdsImposto->FieldByName(type.codeField);
  const std::string adjusted = Ajusta(text, 4);
  // A code longer than the field names no adjustment type: stored, it would be cut to another
  // code and that one looked up.
  if (static_cast<int>(Utf8ToU32(adjusted).size()) > code->Size) {
    FalhaValidacao(target, "TpAjuste_cad");
  }
  code->SetAsString(adjusted);
  try {
    Fetch(*type.list, "GetTipoAjReceber", {code->AsString(), "N", type.kind});
  } catch (...) {
    MostraFalha(target);
    throw;
  }
  if (type.list->IsEmpty()) FalhaValidacao(target, "TpAjuste_cad");
  // The description box writes the description into the record with the post.
  type.description->SetText(type.list->FieldByName(type.descriptionField)->AsString());
}

void TfrmImposto::Vd_TipodeAjuste(bool Required) { ValidaTipoAjuste(receber(*this), Required); }

void TfrmImposto::Vd_TpAjPagar(bool Required) { ValidaTipoAjuste(pagar(*this), Required); }

void TfrmImposto::ListaTiposAjuste(const AdjustmentType& type) {
  Fetch(*type.list, "GetTipoAjReceber", {std::string(), "T", type.kind});
}

void TfrmImposto::EscolheTipoAjuste(const AdjustmentType& type) {
  if (dtsPadrao->State() == TDataSetState::dsBrowse) cdsImposto->Edit();
  const std::string code = type.list->FieldByName(type.codeField)->AsString();
  const std::string description = type.list->FieldByName(type.descriptionField)->AsString();
  // The code first: its change empties the description.
  cdsImposto->FieldByName(type.codeField)->SetAsString(code);
  cdsImposto->FieldByName(type.descriptionField)->SetAsString(description);
}

void TfrmImposto::btpTpAjusteBeforePesq(TObject*, bool&) { ListaTiposAjuste(receber(*this)); }

void TfrmImposto::btpTpAjusteAfterPesq(TObject*) { EscolheTipoAjuste(receber(*this)); }

void TfrmImposto::dbeCdTpAjusteChange(TObject*) {
  if (IsEditing(*dtsPadrao)) dbeNmTpAjuste->SetText(std::string());
}

void TfrmImposto::dbeCdTpAjusteKeyPress(TObject*, char& Key) {
  Key = static_cast<char>(std::toupper(static_cast<unsigned char>(Key)));
}

void TfrmImposto::bindGuideHandlers() {
  const AdjustmentType type = pagar(*this);
  type.button->OnBeforePesq = [this](TObject*, bool&) { ListaTiposAjuste(pagar(*this)); };
  type.button->OnAfterPesq = [this](TObject*) { EscolheTipoAjuste(pagar(*this)); };
  type.code->OnChange = [this](TObject*) {
    if (IsEditing(*dtsPadrao)) dbeTpAjPagar->SetText(std::string());
  };
  type.code->OnKeyPress = [this](TObject* Sender, char& Key) {
    dbeCdTpAjusteKeyPress(Sender, Key);
  };
  type.code->OnExit = [this](TObject*) {
    if (IsEditing(*dtsPadrao)) Vd_TpAjPagar(false);
  };
  bindGuidePageHandlers();
}

}  // namespace ger::module
