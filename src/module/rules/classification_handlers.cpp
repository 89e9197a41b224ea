// The classification lists: a pick in the treatment, the discount target or the collecting
// agency shows, hides, enables and clears the controls that depend on it.
#include <initializer_list>

#include "module/rules/tax_codes.h"
#include "module/shell/frm_imposto.h"

#include "brv/btn_pesquisa.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "ui/label.h"

namespace ger::module {

namespace {

void habilita(std::initializer_list<TControl*> controls, bool enabled) {
  for (TControl* control : controls) control->SetEnabled(enabled);
}

}  // namespace

void TfrmImposto::HabilitaPorDescontarEm(const std::string& descontarEm, bool receivableAllowed) {
  habilita({lblTpAjuste, dbeCdTpAjuste, btpTpAjuste},
           receivableAllowed && AjusteContaReceber(descontarEm));
  habilita({lblTpAjPagar, dbeAjPagar, btnPesAjPag}, AjusteContaPagar(descontarEm));
  HabilitaValorImposto(DescontoSobreValor(descontarEm));
}

void TfrmImposto::HabilitaValorImposto(bool enabled) {
  habilita({lblSVrImp, dbelVrImp, btpSVrImp}, enabled);
}

void TfrmImposto::MostraPorTratamento(const std::string& tratamento) {
  const bool acrescido = Acrescido(tratamento);
  for (TControl* control : std::initializer_list<TControl*>{
           lblDescEm, dbcDescEm, lblTpAjuste, dbeCdTpAjuste, btpTpAjuste, dbeNmTpAjuste}) {
    control->SetVisible(!acrescido);
  }
  dckIDACPRODENTRNF->SetVisible(acrescido);
}

void TfrmImposto::dbcIDTRATIMPOChange(TObject*) {
  const std::string tratamento = CodigoMostrado(dbcIDTRATIMPO);
  const bool retido = RetidoNaFonte(tratamento);
  habilita({lblDescEm, dbcDescEm}, retido);
  if (IsEditing(*dtsPadrao) && !retido) {
    // Only a tax withheld at source is discounted somewhere.
    for (const char* field : {"IDDESCRFONTE", "CDAJUCTREC", "DSAJUCTREC"}) {
      cdsImposto->FieldByName(field)->Clear();
    }
  }
  // Read after the clearing: the list then shows nothing.
  HabilitaPorDescontarEm(CodigoMostrado(dbcDescEm), true);
  pnlAjPag->SetVisible(false);
  MostraPorTratamento(tratamento);
}

void TfrmImposto::dbcDescEmChange(TObject*) {
  const std::string descontarEm = CodigoMostrado(dbcDescEm);
  HabilitaPorDescontarEm(descontarEm, true);
  pnlAjPag->SetVisible(AjusteContaPagar(descontarEm));
  TField* const previsto = cdsImposto->FieldByName("IDGERCNTPAGIMP");
  const bool gera = DescontoNoDocumento(descontarEm) && previsto->AsString() == "S";
  if (!gera && IsEditing(*dtsPadrao)) previsto->SetAsString("N");
  if (dckGerContPrevImp->Checked() != gera) dckGerContPrevImp->SetChecked(gera);
  if (IsEditing(*dtsPadrao) && AjusteContaPagar(descontarEm)) {
    for (const char* field : {"CDAJUCTREC", "DSAJUCTREC"}) cdsImposto->FieldByName(field)->Clear();
  }
}

void TfrmImposto::dbcOrgaoChange(TObject*) {
  // The same layout rule as when a record is shown.
  LayoutMunicipal();
}

}  // namespace ger::module
