// The accounts per kind of person: the list and data source of a sub-page, the accounting
// page's sub-page change and the exit checks of a kind's four accounts.
#include "module/shell/frm_imposto.h"

#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/person_types.h"
#include "module/register/page_menus.h"
#include "ui/menu_item.h"

namespace ger::module {

TClientDataSet* TfrmImposto::PessoaDataSet(const TTabSheet* page) const {
  const auto type = FindPersonType(*this, page);
  return type ? type->list : nullptr;
}

TDataSource* TfrmImposto::PessoaDataSource(const TTabSheet* page) const {
  const auto type = FindPersonType(*this, page);
  return type ? type->source : nullptr;
}

namespace {

// Whether the list holds, in browse, a row of another tax than `codigo` (or none): the kind's
// row must be fetched. A list being edited is never fetched over.
bool precisaBuscar(const TClientDataSet& list, const std::string& codigo) {
  if (IsEditState(list.State())) return false;
  if (!list.Active() || list.IsEmpty()) return true;
  return list.FieldByName("CDIMPOSTO")->AsString() != codigo;
}

}  // namespace

void TfrmImposto::pgcContaContabilChange(TObject*) {
  TTabSheet* const shown = pgcContaContabil->ActivePage();
  for (const PageMenu& entry : AccountingPageMenus(*this)) entry.menu->SetChecked(shown == entry.page);
  if (const auto type = FindPersonType(*this, shown)) {
    const std::string codigo = CodigoImposto();
    if (precisaBuscar(*type->list, codigo)) Fetch(*type->list, type->fetchMethod, {codigo});
    ControlaBotoes(type->source);
  } else {
    ControlaBotoes(dtsPadrao);
  }
  AtualizaNomes();
}

void TfrmImposto::VerificaContasPessoa(TClientDataSet& dataSet) {
  // The exit checks of the four edits, top to bottom.
  for (const PersonType& type : PersonTypes(*this)) {
    if (type.list != &dataSet) continue;
    for (const AccountRow& row : type.accounts) Vd_Conta(row.edit, row.name);
  }
}

}  // namespace ger::module
