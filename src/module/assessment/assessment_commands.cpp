#include "module/assessment/assessment_commands.h"

#include "brv/procura.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

class AssessmentCommands final : public ListPageCommands {
 public:
  using ListPageCommands::ListPageCommands;

  void Incluir(TObject*) override {
    TfrmImposto& f = m_form;
    f.dbgImposApur->SetEnabled(true);
    focusIfPossible(f.dbgImposApur);
    f.dbgImposApur->SetSelectedIndex(0);
    f.cdsImposApur->Insert();
  }

  void Alterar(TObject*) override {
    m_form.dbgImposApur->SetEnabled(true);
    m_form.cdsImposApur->Edit();
  }

  void Excluir(TObject*) override {
    TClientDataSet& list = *m_form.cdsImposApur;
    if (m_form.ConfirmaPadrao("Excl") && list.Active() && !list.IsEmpty()) list.Delete();
  }
  void StatesAfterExcluir() override { m_form.dtsImposApurStateChange(m_form.dtsImposApur); }
  void Procurar(TObject*) override { Procura(*m_form.cdsImposApur); }

  void Verificar() override {
    m_form.FetchQuiet(*m_form.cdsImposApur, "GetImposApur", {m_form.CodigoImposto()});
    StatesAfterExcluir();
  }

  bool Cancelar(TObject* Sender) override {
    // With no row being edited the command cancels as on the tax record's pages.
    if (!IsEditing(*m_form.cdsImposApur)) return m_taxRecord.Cancelar(Sender);
    // No keeps the row as typed; the command's state change and page change still run, and
    // leave an edited composition as it is.
    if (m_form.ConfirmaPadrao("Canc")) m_form.cdsImposApur->Cancel();
    return true;
  }
  void StatesAfterCancelar() override { StatesAfterExcluir(); }

  TDataSet& List() const override { return *m_form.cdsImposApur; }
};

}  // namespace

std::unique_ptr<PageCommands> MakeAssessmentCommands(TfrmImposto& form, PageCommands& taxRecord) {
  return std::make_unique<AssessmentCommands>(form, taxRecord);
}

}  // namespace ger::module
