#include "module/company/company_commands.h"

#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

class CompanyCommands final : public ListPageCommands {
 public:
  using ListPageCommands::ListPageCommands;

  // The server's list is edited in place: its rows are neither added nor deleted here, and
  // the tax record is not the page's to change.
  void Incluir(TObject*) override {}
  void Excluir(TObject*) override {}
  void StatesAfterExcluir() override {}

  void Alterar(TObject*) override {
    // Only a loaded row in browse can be altered (no company chosen: the list is closed).
    if (m_form.cdsImposEmpre->State() != TDataSetState::dsBrowse) return;
    m_form.SelecionaColuna(m_form.dbgImposEmpre, "VRALIQREGESP");
    m_form.cdsImposEmpre->Edit();
  }

  bool Cancelar(TObject* Sender) override {
    TfrmImposto& f = m_form;
    // Only a row being edited in the grid is the company list's to cancel; the command then
    // ends without the page's state changes.
    if (!f.dbgImposEmpre->Focused() || !IsEditing(*f.cdsImposEmpre)) {
      return m_taxRecord.Cancelar(Sender);
    }
    if (f.ConfirmaPadrao("Canc")) f.cdsImposEmpre->Cancel();
    return false;
  }

  void Confirmar(TObject* Sender) override {
    if (!IsEditing(*m_form.cdsImposEmpre)) return;
    ListPageCommands::Confirmar(Sender);
    m_form.dtsImposEmpreStateChange(m_form.dtsImposEmpre);
  }

  TDataSet& List() const override { return *m_form.cdsImposEmpre; }
};

}  // namespace

std::unique_ptr<PageCommands> MakeCompanyCommands(TfrmImposto& form, PageCommands& taxRecord) {
  return std::make_unique<CompanyCommands>(form, taxRecord);
}

}  // namespace ger::module
