// The company of the parameters page: its code, name and lookup, and the loading of its rows
// when the grid is entered.
#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"
#include "ui/edit.h"
#include "ui/mask_edit.h"

namespace ger::module {

namespace {

// The width of a company code.
constexpr int kCompanyCodeWidth = 2;

}  // namespace

void TfrmImposto::Vd_CdEmpresa(bool Required) {
  try {
    if (EmptyString(medCDEmpresa->Text())) {
      if (Required) Erro("Empr_Inf");
      return;
    }
    medCDEmpresa->SetText(Ajusta(medCDEmpresa->Text(), kCompanyCodeWidth));
    qryEmpresa->Close();
    qryEmpresa->ParamByName("P_CDEMPRESA").SetAsString(medCDEmpresa->Text());
    qryEmpresa->ParamByName("P_TCDEMPRESA").SetAsString(std::string());
    qryEmpresa->Open();
    if (qryEmpresa->IsEmpty()) Erro("Empr_Cad");
    edtEmpresa->SetText(qryEmpresa->FieldByName("NMEMPRESA")->AsString());
  } catch (...) {
    MostraFalha({tshImposEmpre, medCDEmpresa, PageChange::Always, SubPage::Keep});
    throw;
  }
}

void TfrmImposto::medCDEmpresaChange(TObject*) { edtEmpresa->SetText(std::string()); }

void TfrmImposto::medCDEmpresaExit(TObject*) { Vd_CdEmpresa(false); }

void TfrmImposto::panEmpresaEnter(TObject*) {
  // The grid stays empty while the company is being chosen.
  cdsImposEmpre->Close();
}

void TfrmImposto::btpEmpresaBeforePesq(TObject*, bool&) {
  // The lookup button opens the query itself for its dialog.
  qryEmpresa->Close();
  qryEmpresa->ParamByName("P_CDEMPRESA").SetAsString(std::string());
  qryEmpresa->ParamByName("P_TCDEMPRESA").SetAsString("T");
}

void TfrmImposto::btpEmpresaAfterPesq(TObject*) {
  medCDEmpresa->SetText(qryEmpresa->FieldByName("CDEMPRESA")->AsString());
  edtEmpresa->SetText(qryEmpresa->FieldByName("NMEMPRESA")->AsString());
}

void TfrmImposto::dbgImposEmpreEnter(TObject*) {
  Vd_CdEmpresa(true);
  Fetch(*cdsImposEmpre, "GetImposEmpre", {medCDEmpresa->Text()});
}

}  // namespace ger::module
