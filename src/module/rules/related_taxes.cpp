// The references of a tax to related taxes: for tax substitution, the tax burden, presumed
// profit and the normal regime (each showing the referenced tax's name), and the tax on whose
// value this one is calculated. A tax may name itself in any of them.
#include <vector>

#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "datactl/db_check_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/rules/tax_reference.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

TField* campo(TfrmImposto& form, const TDBEdit* edit) {
  return form.cdsImposto->FieldByName(edit->DataField());
}

// The four references that show a name, in the order of Confirmar's first pass.
std::vector<TaxReference> referencias(TfrmImposto& form) {
  return {{form.dbeCdImpoSTrib, form.dbeNMImposto, form.btnImpoSTrib, true},
          {form.dbeCdCargTrib, form.dbeNmCargTrib, form.btnCargTrib, false},
          {form.dbeLucrPre, form.dbeNmLucroPre, form.btnLucrPre, false},
          {form.dbeCdImpoRegimeNormal, form.dbeNmImpoRegimeNormal, form.btnImpoRegimeNormal,
           false}};
}

// The name belongs to the code shown: a new code, or none, leaves no name behind.
void limpaNome(TfrmImposto& form, const TaxReference& ref) {
  if (IsEditing(*form.cdsImposto)) campo(form, ref.name)->Clear();
}

}  // namespace

void TfrmImposto::ValidaReferencia(const TaxReference& ref) {
  const std::string text = ref.code->Text();
  if (EmptyString(text)) return;
  const ValidationTarget target{tshFormulario, ref.code};
  TField* const code = campo(*this, ref.code);
  code->SetAsString(Ajusta(text, 2));
  qryPesqImp->Close();
  qryPesqImp->ParamByName("P_CDIMPOSTO").SetAsString(code->AsString());
  qryPesqImp->ParamByName("P_TCDIMPOSTO").SetAsString(std::string());
  qryPesqImp->Open();
  if (qryPesqImp->IsEmpty()) FalhaValidacao(target, "Imp_Cad");
  if (ref.substitution) {
    qryVdUtProImpSu->Close();
    qryVdUtProImpSu->ParamByName("P_CDIMPOSTO").SetAsString(code->AsString());
    qryVdUtProImpSu->Open();
    if (!qryVdUtProImpSu->IsEmpty()) FalhaValidacao(target, "Imp_ImpUt");
  }
  campo(*this, ref.name)->SetAsString(qryPesqImp->FieldByName("NMIMPOSTO")->AsString());
}

void TfrmImposto::Vd_ImposTrib() { ValidaReferencia(referencias(*this)[0]); }
void TfrmImposto::Vd_CargaTrib() { ValidaReferencia(referencias(*this)[1]); }
void TfrmImposto::Vd_LucroPre() { ValidaReferencia(referencias(*this)[2]); }
void TfrmImposto::Vd_ImpoRegimeNormal() { ValidaReferencia(referencias(*this)[3]); }

void TfrmImposto::Vd_ImpoRet() {
  const std::string text = dbelVrImp->Text();
  if (EmptyString(text)) return;
  TField* const code = campo(*this, dbelVrImp);
  code->SetAsString(Ajusta(text, 2));
  qryValidImposto->Close();
  qryValidImposto->ParamByName("P_CDIMPOSTO").SetAsString(code->AsString());
  qryValidImposto->Open();
  // Only a tax that is not withheld at source can be the base of another.
  if (qryValidImposto->IsEmpty()) {
    FalhaValidacao({tshFormulario, dbelVrImp, PageChange::WhenOtherPage}, "Imp_Cad");
  }
}

void TfrmImposto::dbeCdImpoSTribExit(TObject*) {
  if (IsEditing(*cdsImposto)) Vd_ImposTrib();
  // Considering the tax's value in the substitution needs a substitution tax.
  const bool comSubstituto = !EmptyString(dbeCdImpoSTrib->Text());
  dckIDVRIMPSTRIB->SetEnabled(comSubstituto);
  if (!comSubstituto) dckIDVRIMPSTRIB->SetChecked(false);
}

void TfrmImposto::bindReferenceHandlers() {
  for (const TaxReference& ref : referencias(*this)) {
    ref.button->OnBeforePesq = [this](TObject*, bool&) {
      qryPesqImp->Close();
      qryPesqImp->ParamByName("P_CDIMPOSTO").SetAsString(std::string());
      qryPesqImp->ParamByName("P_TCDIMPOSTO").SetAsString("T");
      qryPesqImp->Open();
    };
    ref.button->OnAfterPesq = [this, ref](TObject*) {
      if (dtsPadrao->State() == TDataSetState::dsBrowse) cdsImposto->Edit();
      // The code first: its change empties the name.
      campo(*this, ref.code)->SetAsString(qryPesqImp->FieldByName("CDIMPOSTO")->AsString());
      campo(*this, ref.name)->SetAsString(qryPesqImp->FieldByName("NMIMPOSTO")->AsString());
    };
    ref.code->OnKeyPress = [this, ref](TObject*, char&) { limpaNome(*this, ref); };
    ref.code->OnChange = [this, ref](TObject*) {
      if (EmptyString(ref.code->Text())) limpaNome(*this, ref);
    };
    if (!ref.substitution) {
      ref.code->OnExit = [this, ref](TObject*) {
        if (IsEditing(*cdsImposto)) ValidaReferencia(ref);
      };
    }
  }
  dbeCdImpoSTrib->OnExit = [this](TObject* Sender) { dbeCdImpoSTribExit(Sender); };

  btpSVrImp->OnBeforePesq = [this](TObject*, bool&) {
    qryImpNRet->Close();
    qryImpNRet->Open();
  };
  btpSVrImp->OnAfterPesq = [this](TObject*) {
    if (dtsPadrao->State() == TDataSetState::dsBrowse) cdsImposto->Edit();
    campo(*this, dbelVrImp)->SetAsString(qryImpNRet->FieldByName("CDIMPOSTO")->AsString());
  };
  dbelVrImp->OnKeyPress = [](TObject*, char& Key) {
    Key = static_cast<char>(std::toupper(static_cast<unsigned char>(Key)));
  };
  dbelVrImp->OnExit = [this](TObject*) {
    if (IsEditing(*cdsImposto)) Vd_ImpoRet();
  };
}

}  // namespace ger::module
