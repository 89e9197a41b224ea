#pragma once
// A choice of "all", "none" or "a list" stored in one list field of the tax: the interstate-
// difference states (twice) and the operation types of the additional data. "Todos" stores
// "T", "Nenhum" (where the group has one) "N", and "Lista" opens the list button, which picks
// the list in the multi-pick dialog.

#include <functional>
#include <string>

class TBtnPesquisa;
class TDataSource;
class TRadioButton;

namespace ger::module {

struct ListFieldGroup {
  TRadioButton* todos = nullptr;
  TRadioButton* lista = nullptr;
  TRadioButton* nenhum = nullptr;  // nullptr: the group has no "Nenhum"
  TBtnPesquisa* button = nullptr;
  std::string field;
  // The dialog's rows: the data source, the key column, the button whose title and empty-list
  // message make the caption, and how its query is opened.
  TDataSource* source = nullptr;
  std::string key;
  TBtnPesquisa* caption = nullptr;
  std::function<void()> openRows;
  std::string* list = nullptr;  // the form's working list for this group
};

}  // namespace ger::module
