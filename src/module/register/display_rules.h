#pragma once
// Small rules of the current-tax display that depend on stored codes only; the record display,
// the page-change handling and the option handlers apply them to the controls.

#include <optional>
#include <string>

namespace ger::module {

// Layout of the record page around the municipal taxation-code panel.
struct MunicipalLayout {
  bool panelVisible = false;        // panCodTributacao
  std::optional<bool> bevelVisible; // Bevel4; nullopt leaves it as it is
  std::optional<int> panelTop;      // nullopt leaves the position as it is
  std::optional<int> bevelTop;
  int groupHeight = 0;              // grbFormulario
};
// `municipio`: the collecting agency list shows "Município"; `difalVisible`: the
// interstate-difference group is shown.
MunicipalLayout MunicipalLayoutFor(bool municipio, bool difalVisible);

// Item of dbcCodTributacao for the first character of CDTRIBISSQN, or -1 to keep the list's
// current item (any other character or an empty code).
int TaxationCodeIndex(const std::string& code);

// Which of the three radio buttons (none, all, list) a state or operation-type list selects.
enum class ListChoice { None, All, List };
// Interstate-difference lists: empty (or blank) or "N" none, "T" all, anything else a list.
ListChoice StateListChoice(const std::string& value);

// Whether a related fiscal-tax code opens the interstate-difference settings ("00", "80").
bool OpensInterstateDifference(const std::string& relatedCode);

// IDUTMUNIORIG from the two "Utiliza Município" check boxes: destination wins over origin.
std::string MunicipalityCode(bool destino, bool origem);
// The check boxes for a stored IDUTMUNIORIG: "D" destination, "O" origin, else neither.
struct MunicipalityChecks {
  bool origem = false;
  bool destino = false;
};
MunicipalityChecks MunicipalityChecksFor(const std::string& code);

}  // namespace ger::module
