#pragma once
// A type of the payment guide (payable type, settlement type): its code edit, the edit of its
// description, the query that looks it up and the messages of a missing or unknown code.

#include <string>

class TADOIBQuery;
class TBtnPesquisa;
class TDBEdit;

namespace ger::module {

struct GuideType {
  TDBEdit* code = nullptr;
  TDBEdit* description = nullptr;
  TBtnPesquisa* button = nullptr;
  TADOIBQuery* query = nullptr;
  std::string codeParam;  // the code parameter and the all-rows parameter of the query
  std::string allParam;
  int width = 0;          // the code's width (Ajusta)
  std::string missingKey;
  std::string notFoundKey;
};

}  // namespace ger::module
