#include "base/sysutils.h"
#include "module/rules/coded_fields.h"

#include <cmath>

namespace ger::module {

namespace {

bool isBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

const std::vector<CodedField>& CodedFields() {
  static const std::vector<CodedField> fields = {
      {"IDTRATIMPO", "dbcIDTRATIMPO", {"A", "D", "V", "R"}},
      {"IDORGARRECAD", "dbcOrgao", {"M", "E", "F"}},
      {"IDDESCRFONTE", "dbcDescEm", {"A", "P", "R", "N"}},
      {"IDFORMAPUR", "dbcFormApurImp", {"C", "P", "D", "E"}},
      // An empty taxation code shows "Normal"; the choice is stored by the item's initial.
      {"CDTRIBISSQN", "dbcCodTributacao", {"I", "N", "R", "S"}, 1, CodedStore::ByFirstChar},
      {"IDMODBCNFE", "dbcModBCICMS", {"0", "1", "2", "3", "9"}},
      {"IDMODBCSTNFE", "dbcModBCICMSST", {"0", "1", "2", "3", "4", "5", "9"}},
      {"IDCONSVRIMPAG", "dbcConsVrImpPag", {"T", "P"}},
      {"IDCONTAPAGGUIA", "dbcTpContaGuia", {"R", "P"}},
      {"IDNFFORAPERAPU", "dbcVinculaNF", {"I", "S", "N"}},
      {"IDTPINFODADOSADIC", "dbcIDTPINFODADOSADIC", {"V", "M", "B"}},
      // The accounting type has a display conversion only: the chosen text, cut to the
      // field's one character, is already its code.
      {"IDTIPCONTAB", "dcbTipo", {"D", "M"}, -1, CodedStore::None},
  };
  return fields;
}

const CodedField* FindCodedField(const std::string& fieldName) {
  for (const CodedField& coded : CodedFields()) {
    if (SameText(coded.field, fieldName)) return &coded;
  }
  return nullptr;
}

int CodedDisplayIndex(const CodedField& coded, const std::string& value) {
  // Nulls are stored as a single blank, so a blank code is an empty one.
  if (isBlank(value)) return coded.emptyIndex;
  for (std::size_t i = 0; i < coded.codes.size(); ++i) {
    if (coded.codes[i] == value) return static_cast<int>(i);
  }
  return -1;
}

std::string CodedDisplayText(const CodedField& coded, const std::string& value,
                             const std::vector<std::string>& items) {
  const int index = CodedDisplayIndex(coded, value);
  if (index < 0 || index >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(index)];
}

std::optional<std::string> CodedStoreCode(const CodedField& coded, int itemIndex,
                                          const std::string& text) {
  switch (coded.store) {
    case CodedStore::ByIndex:
      if (itemIndex < 0 || itemIndex >= static_cast<int>(coded.codes.size())) return std::nullopt;
      return coded.codes[static_cast<std::size_t>(itemIndex)];
    case CodedStore::ByFirstChar:
      if (text.empty()) return std::nullopt;
      return text.substr(0, 1);
    case CodedStore::None:
      break;
  }
  return std::nullopt;
}

std::string DueDayText(bool isNull, double value, const std::string& plainText) {
  if (isNull || std::trunc(value) == 0.0) return {};
  return plainText;
}

}  // namespace ger::module
