// The payment guide page: the payable and settlement types of the guide, its due day, and the
// check of a tax that generates a forecast payable before it is saved.
#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/rules/guide_type.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"
#include "ui/label.h"

namespace ger::module {

namespace {

TField* campo(TfrmImposto& form, const TDBEdit* edit) {
  return form.cdsImposto->FieldByName(edit->DataField());
}

GuideType contaPagar(TfrmImposto& form) {
  return {form.dbeCdTpCtPagar, form.dbeDsTpCtPagar, form.btpTpCtPagar, form.qryTipContPagar,
          "P_CDTPCTPAGAR", "P_TCDTPCTPAGAR", 6, "TpCtPagar_Inf", "TpCtPagar_Cad"};
}

GuideType baixaPagar(TfrmImposto& form) {
  return {form.dbeCdTpBaixaPag, form.dbeNmTpBaixaPag, form.btpTpBaixaPag, form.qryTpBaixaPag,
          "P_CDTPBAIXAPAG", "P_TCDTPBAIXAPAG", 2, "TpBaixaPag_Inf", "TpBaixaPag_Cad"};
}

// Opens the type's query on one code, or on every type when code is null.
void abre(const GuideType& type, const Variant& code, const Variant& all) {
  type.query->Close();
  type.query->ParamByName(type.codeParam).Value = code;
  type.query->ParamByName(type.allParam).Value = all;
  type.query->Open();
}

// The query's column of the same name as the edit's field, in the row found or picked.
std::string achado(const GuideType& type, const TDBEdit* edit) {
  return type.query->FieldByName(edit->DataField())->AsString();
}

bool vazio(const TField* field) { return field->IsNull() || EmptyString(field->AsString()); }

}  // namespace

void TfrmImposto::ValidaTipoGuia(const GuideType& type, bool Required) {
  const ValidationTarget target{tshGuiaPag, type.code, PageChange::WhenOtherPage};
  const std::string text = type.code->Text();
  if (EmptyString(text)) {
    if (Required) FalhaValidacao(target, type.missingKey);
    return;
  }
  TField* const code = campo(*this, type.code);
  code->SetAsString(Ajusta(text, type.width));
  abre(type, Variant(code->AsString()), Variant());
  if (type.query->IsEmpty()) FalhaValidacao(target, type.notFoundKey);
  campo(*this, type.description)->SetAsString(achado(type, type.description));
}

void TfrmImposto::Vd_TpCtPagar(bool Required) { ValidaTipoGuia(contaPagar(*this), Required); }

void TfrmImposto::Vd_TpBaixaPag(bool Required) { ValidaTipoGuia(baixaPagar(*this), Required); }

void TfrmImposto::Vd_DiaParaVencimento() {
  const std::string text = AllTrim(dbeDiasVenc->Text());
  if (text.empty()) return;
  // The key filter lets digits only through; a pasted text of anything else is no day either.
  int day = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || day > 31) {
      day = 0;
      break;
    }
    day = day * 10 + (c - '0');
  }
  if (day < 1 || day > 31) Erro("DiaVenc_Inv");
}

void TfrmImposto::Vd_Check_GerContPrevImp() {
  if (vazio(cdsImposto->FieldByName("CDIMPOSTONFE"))) {
    // The box's own click stores "N".
    dckGerContPrevImp->SetChecked(false);
    Erro("Imp_Nfe_Inf");
  }
  if (vazio(cdsImposto->FieldByName("CDTPCTPAGAR"))) {
    FalhaValidacao({tshGuiaPag, dbeCdTpCtPagar}, "TpCtPagar_Inf");
  }
  if (vazio(cdsImposto->FieldByName("IDCONTAPAGGUIA"))) {
    FalhaValidacao({tshGuiaPag, dbcTpContaGuia}, "TpCtGuia_Inf");
  }
  if (vazio(cdsImposto->FieldByName("CDFORNECED"))) {
    FalhaValidacao({tshContab, dbeBenefic}, "Forne_Inf");
  }
}

void TfrmImposto::dbeDiasVencKeyPress(TObject*, char& Key) {
  if (Key != '\b' && (Key < '0' || Key > '9')) Key = 0;
  MaxNumber(*dbeDiasVenc, Key, 2, 0);
}

void TfrmImposto::bindGuidePageHandlers() {
  for (const GuideType& type : {contaPagar(*this), baixaPagar(*this)}) {
    type.button->OnBeforePesq = [type](TObject*, bool&) { abre(type, Variant(), Variant("T")); };
    type.button->OnAfterPesq = [this, type](TObject*) {
      if (!IsEditing(*cdsImposto)) cdsImposto->Edit();
      // The code first: its change empties the description.
      campo(*this, type.code)->SetAsString(achado(type, type.code));
      campo(*this, type.description)->SetAsString(achado(type, type.description));
    };
    type.code->OnExit = [this, type](TObject*) {
      if (IsEditing(*cdsImposto)) ValidaTipoGuia(type, false);
    };
  }
  // A new code leaves no description of the old one behind.
  dbeCdTpCtPagar->OnKeyPress = [this](TObject*, char&) {
    if (IsEditing(*cdsImposto)) campo(*this, dbeDsTpCtPagar)->Clear();
  };
  dbeCdTpBaixaPag->OnChange = [this](TObject*) {
    if (IsEditing(*cdsImposto)) campo(*this, dbeNmTpBaixaPag)->Clear();
  };
  dbeDiasVenc->OnKeyPress = [this](TObject* Sender, char& Key) {
    dbeDiasVencKeyPress(Sender, Key);
  };
  dbeDiasVenc->OnExit = [this](TObject*) { Vd_DiaParaVencimento(); };
}

}  // namespace ger::module
