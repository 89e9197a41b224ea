#pragma once
// One row of account controls: the account edit, the name box beside it and its lookup
// button, with the list whose record they edit. The same account handling is bound to every
// row from a table.

class TBtnPesquisa;
class TClientDataSet;
class TDBEdit;
class TDataSource;

namespace ger::module {

struct AccountRow {
  TDBEdit* edit = nullptr;
  TDBEdit* name = nullptr;
  TBtnPesquisa* button = nullptr;
  TClientDataSet* dataSet = nullptr;
  TDataSource* source = nullptr;
};

}  // namespace ger::module
