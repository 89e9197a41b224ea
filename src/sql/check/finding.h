#pragma once
// One finding of the consistency check of the tax rules: what is wrong, where it is stored and
// which page of the register shows it.

#include <string>

namespace ger::check {

// "E": the rule set is contradictory and must be mended; "A": worth a look, not wrong.
enum class Severity { Error, Warning };

// "E" or "A".
const char* severityCode(Severity severity);

struct Finding {
  std::string cdImposto;   // the tax to mend
  std::string cdRegra;     // the stable code of the rule (listed in the README)
  std::string dsMensagem;  // Portuguese, naming the tax, the list and the row
  Severity severity = Severity::Error;
  std::string nmTabela;    // the stored table of the row
  std::string dsChave;     // the row's key as COLUMN=value pairs joined by ";"
  std::string nmPagina;    // the page of the register that shows the row

  bool operator==(const Finding&) const = default;
};

}  // namespace ger::check
