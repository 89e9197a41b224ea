// Validators of the tax's identity and classification. With Required false (leaving a field,
// the first pass of Confirmar) a given value is normalised and looked up and an empty one
// passes; with Required true (the second pass) an empty value fails. Every failure goes
// through FalhaValidacao: the page and control of the field come to the front first.
#include "base/utf8.h"
#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/rules/tax_codes.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

// The required-mode check of a field without a lookup.
void exigeTexto(TfrmImposto& form, bool required, const std::string& text,
                const ValidationTarget& target, const char* key) {
  if (required && EmptyString(text)) form.FalhaValidacao(target, key);
}

}  // namespace

void TfrmImposto::Vd_Imposto(bool Required) {
  // The code of a stored tax never changes: only a new tax's code is checked, also when the
  // code edit is left while an existing tax is edited.
  if (cdsImposto->State() != TDataSetState::dsInsert) return;
  const ValidationTarget target{tshFormulario, dbeCodigo};
  const std::string text = dbeCodigo->Text();
  if (EmptyString(text)) {
    if (Required) FalhaValidacao(target, "Cod_inf");
    return;
  }
  if (Required) return;
  cdsImposto->FieldByName("CDIMPOSTO")->SetAsString(Ajusta(text, 2));
  // The edit now shows the normalised code: the duplicate check runs on it.
  qryVerifCodigo->Close();
  qryVerifCodigo->ParamByName("P_CDIMPOSTO").SetAsString(dbeCodigo->Text());
  qryVerifCodigo->Open();
  if (!qryVerifCodigo->IsEmpty()) FalhaValidacao(target, "Cod_cad");
}

void TfrmImposto::Vd_Nome(bool Required) {
  exigeTexto(*this, Required, dbeNome->Text(), {tshFormulario, dbeNome}, "Nome_inf");
}

void TfrmImposto::Vd_Sigla(bool Required) {
  exigeTexto(*this, Required, dbeSigla->Text(), {tshFormulario, dbeSigla}, "SgImp_Inf");
}

void TfrmImposto::Vd_Orgao(bool Required) {
  exigeTexto(*this, Required, dbcOrgao->Text(), {tshFormulario, dbcOrgao}, "Org_Inf");
}

void TfrmImposto::Vd_Tratamento(bool Required) {
  exigeTexto(*this, Required, dbcIDTRATIMPO->Text(), {tshFormulario, dbcIDTRATIMPO}, "Trat_Inf");
}

void TfrmImposto::Vd_Tipo(bool Required) {
  exigeTexto(*this, Required, dcbTipo->Text(), {tshContab, dcbTipo}, "Tp_Inf");
}

void TfrmImposto::Vd_Descontar() {
  if (!IsEditing(*dtsPadrao) || !RetidoNaFonte(CodigoMostrado(dbcIDTRATIMPO))) return;
  if (EmptyString(dbcDescEm->Text())) {
    FalhaValidacao({tshFormulario, dbcDescEm, PageChange::WhenOtherPage}, "Desc_inf");
  }
}

void TfrmImposto::bindRuleHandlers() {
  // Leaving a field checks its value while the record is edited or inserted.
  const std::pair<TWinControl*, void (TfrmImposto::*)(bool)> exits[] = {
      {dbeCodigo, &TfrmImposto::Vd_Imposto},         {dbeNome, &TfrmImposto::Vd_Nome},
      {dbeSigla, &TfrmImposto::Vd_Sigla},            {dbcOrgao, &TfrmImposto::Vd_Orgao},
      {dbcIDTRATIMPO, &TfrmImposto::Vd_Tratamento},  {dcbTipo, &TfrmImposto::Vd_Tipo},
      {dbeCdTpAjuste, &TfrmImposto::Vd_TipodeAjuste}};
  for (const auto& [control, validator] : exits) {
    control->OnExit = [this, validator = validator](TObject*) {
      if (IsEditing(*dtsPadrao)) (this->*validator)(false);
    };
  }
  dbcIDTRATIMPO->OnChange = [this](TObject* Sender) { dbcIDTRATIMPOChange(Sender); };
  dbcDescEm->OnChange = [this](TObject* Sender) { dbcDescEmChange(Sender); };
  dbcOrgao->OnChange = [this](TObject* Sender) { dbcOrgaoChange(Sender); };
  dbeCdTpAjuste->OnChange = [this](TObject* Sender) { dbeCdTpAjusteChange(Sender); };
  dbeCdTpAjuste->OnKeyPress = [this](TObject* Sender, char& Key) {
    dbeCdTpAjusteKeyPress(Sender, Key);
  };
  btpTpAjuste->OnBeforePesq = [this](TObject* Sender, bool& Allow) {
    btpTpAjusteBeforePesq(Sender, Allow);
  };
  btpTpAjuste->OnAfterPesq = [this](TObject* Sender) { btpTpAjusteAfterPesq(Sender); };
  bindOptionHandlers();
  bindReferenceHandlers();
  bindGuideHandlers();
  bindDifalHandlers();
}

}  // namespace ger::module
