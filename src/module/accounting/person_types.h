#pragma once
// The four kinds of beneficiary that have accounts of their own, one row each, in the order
// Pessoa Jurídica, Pessoa Física, Inscrição Jurídica, Outros. Whatever handles the kinds reads
// them from here: their sub-pages and menu entries, their lists, their fetches, their accounts.

#include <array>
#include <optional>

#include "module/accounting/account_row.h"

class TMenuItem;
class TTabSheet;

namespace ger::module {

class TfrmImposto;

struct PersonType {
  TTabSheet* page = nullptr;  // the kind's sub-page of the accounting page
  TMenuItem* menu = nullptr;  // the menu entry that shows it
  TClientDataSet* list = nullptr;
  TDataSource* source = nullptr;
  const char* fetchMethod = nullptr;  // loads the kind's row of a tax
  const char* saveMethod = nullptr;   // saves the changes of the kind's row
  const char* code = nullptr;         // IDTPIJURIMPO of the kind's row
  // What every field of the row left null holds once posted.
  const char* filler = nullptr;
  // The account rows, top to bottom: recoverable, on sales, to collect, tax expense.
  std::array<AccountRow, 4> accounts;
};

std::array<PersonType, 4> PersonTypes(const TfrmImposto& form);
// The kind whose sub-page is `page`; none for the default page "Padrão".
std::optional<PersonType> FindPersonType(const TfrmImposto& form, const TTabSheet* page);

}  // namespace ger::module
