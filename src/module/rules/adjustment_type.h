#pragma once
// The adjustment type of a tax withheld at source, receivable or payable by the "Descontar em"
// code that opens it: code edit, description edit, lookup button and the list the server fills.

#include <string>
#include <string_view>

class TBtnPesquisa;
class TClientDataSet;
class TDBEdit;

namespace ger::module {

struct AdjustmentType {
  TDBEdit* code = nullptr;
  TDBEdit* description = nullptr;
  TBtnPesquisa* button = nullptr;
  TClientDataSet* list = nullptr;  // loaded by GetTipoAjReceber
  std::string kind;                // the server's kind: "R" receivable, "P" payable
  // Whether the type applies to a "Descontar em" code (IDDESCRFONTE).
  bool (*aplicaA)(std::string_view descontarEm) = nullptr;
  std::string codeField;           // the columns of the list and the tax record's fields
  std::string descriptionField;
};

}  // namespace ger::module
