#pragma once
// One row of account controls: the account edit, the name box beside it and its lookup
// button, with the list whose record they edit. The same account handling is bound to every
// row from a table.

#include <array>

class TBtnPesquisa;
class TClientDataSet;
class TDBEdit;
class TDataSource;

namespace ger::module {

class TfrmImposto;

struct AccountRow {
  TDBEdit* edit = nullptr;
  TDBEdit* name = nullptr;
  TBtnPesquisa* button = nullptr;
  TClientDataSet* dataSet = nullptr;
  TDataSource* source = nullptr;
};

// The four default account rows of the "Padrão" page, in the order asset ("Ativa"), expense
// ("Despesa"), liability ("Passiva"), tax expense ("Tributária").
std::array<AccountRow, 4> DefaultAccountRows(const TfrmImposto& form);

}  // namespace ger::module
