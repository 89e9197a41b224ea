/*
 * Converts stored codes into what the form shows, and a pair of choices back into a code. The
 * functions touch no component and keep no state, so callers apply the results themselves.
 */
#include "module/register/display_rules.h"

#include <algorithm>
#include <cassert>

#include "module/rules/coded_fields.h"

namespace ger::module {

namespace {

bool isBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

MunicipalLayout MunicipalLayoutFor(bool municipio, bool difalVisible) {
  MunicipalLayout layout;
  if (!municipio) {
    layout.panelVisible = false;
    layout.bevelVisible = false;
    layout.groupHeight = difalVisible ? 795 : 716;
    return layout;
  }
  // The panel goes below the interstate-difference group when that group is shown.
  layout.panelVisible = true;
  // With the difference group shown, panel and bevel both move down by 72 (719 to 791, 750 to
  // 822), keeping their distance of 31.
  layout.panelTop = difalVisible ? 791 : 719;
  layout.bevelTop = difalVisible ? 822 : 750;
  layout.groupHeight = difalVisible ? 835 : 754;
  return layout;
}

int TaxationCodeIndex(const std::string& code) {
  if (code.empty()) return -1;
  const CodedField* const coded = FindCodedField("CDTRIBISSQN");
  assert(coded && "the taxation code is a coded field");
  const auto& codes = coded->codes;
  // Only the first character is compared, and the result is its position in the code list, or -1
  // when absent.
  const auto item = std::find(codes.begin(), codes.end(), code.substr(0, 1));
  return item == codes.end() ? -1 : static_cast<int>(item - codes.begin());
}

ListChoice StateListChoice(const std::string& value) {
  if (isBlank(value) || value == "N") return ListChoice::None;
  if (value == "T") return ListChoice::All;
  return ListChoice::List;
}

bool OpensInterstateDifference(const std::string& relatedCode) {
  return relatedCode == "00" || relatedCode == "80";
}

std::string MunicipalityCode(bool destino, bool origem) {
  // Destination wins if both are set.
  if (destino) return "D";
  if (origem) return "O";
  return "N";
}

MunicipalityChecks MunicipalityChecksFor(const std::string& code) {
  MunicipalityChecks checks;
  // Any code other than "D" or "O", such as "N", leaves both checks off.
  checks.destino = code == "D";
  checks.origem = code == "O";
  return checks;
}

}  // namespace ger::module
