#include "module/accounting/person_type_commands.h"

#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "module/accounting/person_types.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

class PersonTypeCommands final : public ListPageCommands {
 public:
  PersonTypeCommands(TfrmImposto& form, PageCommands& taxRecord, const PersonType& type)
      : ListPageCommands(form, taxRecord), m_type(type) {}

  void Alterar(TObject*) override {
    // Editing an empty list starts its first row.
    m_type.list->Edit();
    focusIfPossible(m_type.accounts.front().edit);
  }

  // A kind's row is never deleted on its page, and the tax is not deleted from there either.
  void Excluir(TObject*) override {}
  void StatesAfterExcluir() override { m_form.ControlaBotoes(m_type.source); }

  bool Cancelar(TObject* Sender) override {
    if (!IsEditing(*m_type.list)) return m_taxRecord.Cancelar(Sender);
    // No keeps the edit and ends the command without a word.
    if (!m_form.ConfirmaPadrao("Canc")) return false;
    m_type.list->Cancel();
    return true;
  }

  void StatesAfterCancelar() override {
    m_form.ControlaBotoes(m_type.source);
    m_form.pgcContaContabilChange(m_form.pgcContaContabil);
  }

  void Confirmar(TObject* Sender) override {
    if (!IsEditing(*m_type.list)) return;
    try {
      m_form.VerificaContasPessoa(*m_type.list);
    } catch (...) {
      backToEdit(*m_type.list);
      throw;
    }
    ListPageCommands::Confirmar(Sender);
  }

  TDataSet& List() const override { return *m_type.list; }

 private:
  const PersonType m_type;
};

}  // namespace

std::unique_ptr<PageCommands> MakePersonTypeCommands(TfrmImposto& form, PageCommands& taxRecord,
                                                     const PersonType& type) {
  return std::make_unique<PersonTypeCommands>(form, taxRecord, type);
}

}  // namespace ger::module
