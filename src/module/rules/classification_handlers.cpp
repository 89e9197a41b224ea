// The classification lists: a pick in the treatment, the discount target or the collecting
// agency shows, hides, enables and clears the controls that depend on it.
#include <initializer_list>

#include "module/shell/frm_imposto.h"

#include "brv/btn_pesquisa.h"
#include "dataset/client_data_set.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/field.h"
#include "ui/label.h"

namespace ger::module {

namespace {

bool editando(const TDataSource& source) { return IsEditState(source.State()); }

void habilita(std::initializer_list<TControl*> controls, bool enabled) {
  for (TControl* control : controls) control->SetEnabled(enabled);
}

// Items of the lists, by index.
constexpr int kAcrescer = 0;
constexpr int kReterNaFonte = 3;
constexpr int kAjusteContaReceber = 0;
constexpr int kAjusteContaPagar = 1;
constexpr int kDocumento = 2;
constexpr int kValorNF = 3;

// What the discount target enables: the receivable and payable adjustment types, and the
// calculation over the tax's value for the document and invoice-value targets.
void habilitaPorDescontarEm(TfrmImposto& form, int target) {
  habilita({form.lblTpAjuste, form.dbeCdTpAjuste, form.btpTpAjuste},
           target == kAjusteContaReceber);
  habilita({form.lblTpAjPagar, form.dbeAjPagar, form.btnPesAjPag}, target == kAjusteContaPagar);
  habilita({form.lblSVrImp, form.dbelVrImp, form.btpSVrImp},
           target == kDocumento || target == kValorNF);
}

}  // namespace

void TfrmImposto::dbcIDTRATIMPOChange(TObject*) {
  const int treatment = dbcIDTRATIMPO->ItemIndex();
  const bool retido = treatment == kReterNaFonte;
  habilita({lblDescEm, dbcDescEm}, retido);
  if (editando(*dtsPadrao) && !retido) {
    // Only a tax withheld at source is discounted somewhere.
    for (const char* field : {"IDDESCRFONTE", "CDAJUCTREC", "DSAJUCTREC"}) {
      cdsImposto->FieldByName(field)->Clear();
    }
  }
  // Read after the clearing: the list then shows nothing.
  habilitaPorDescontarEm(*this, dbcDescEm->ItemIndex());
  pnlAjPag->SetVisible(false);
  const bool acrescer = treatment == kAcrescer;
  for (TControl* control : std::initializer_list<TControl*>{
           lblDescEm, dbcDescEm, lblTpAjuste, dbeCdTpAjuste, btpTpAjuste, dbeNmTpAjuste}) {
    control->SetVisible(!acrescer);
  }
  dckIDACPRODENTRNF->SetVisible(acrescer);
}

void TfrmImposto::dbcDescEmChange(TObject*) {
  const int target = dbcDescEm->ItemIndex();
  habilitaPorDescontarEm(*this, target);
  pnlAjPag->SetVisible(target == kAjusteContaPagar);
  TField* const previsto = cdsImposto->FieldByName("IDGERCNTPAGIMP");
  const bool gera = target == kDocumento && previsto->AsString() == "S";
  if (!gera && editando(*dtsPadrao)) previsto->SetAsString("N");
  if (dckGerContPrevImp->Checked() != gera) dckGerContPrevImp->SetChecked(gera);
  if (editando(*dtsPadrao) && target == kAjusteContaPagar) {
    for (const char* field : {"CDAJUCTREC", "DSAJUCTREC"}) cdsImposto->FieldByName(field)->Clear();
  }
}

void TfrmImposto::dbcOrgaoChange(TObject*) {
  // The same layout rule as when a record is shown.
  LayoutMunicipal();
}

}  // namespace ger::module
