/*
 * Translates between the stored codes of the grid cells and the texts shown or picked, with the
 * message table passed in as a function.
 */
#include "module/calcbase/cell_texts.h"

#include "brv/consiste.h"

namespace ger::module {

std::string TextoCst(const std::string& value, const Messages& msg) {
  if (AllTrim(value).size() < 2) return value;
  return TextoCodigo(value, msg);
}

std::string TextoCodigo(const std::string& value, const Messages& msg) {
  // A blank code returns an empty text without a lookup.
  if (EmptyString(value)) return {};
  const std::string text = msg(value);
  return EmptyString(text) ? value : text;
}

std::string TextoEmpresa(const std::string& value, const Messages& msg) {
  if (value == "T" || value.empty()) return msg("Todas");
  return value;
}

// Taking from position 0 is valid for any length, so a shorter or empty text comes back whole.
std::string CodigoDoItem(const std::string& text) { return text.substr(0, 2); }

std::string CodigoTratamento(const std::string& text) { return text.substr(0, 1); }

std::string CodigoEmpresa(const std::string& text, const Messages& msg) {
  return text == msg("Todas") ? "T" : text;
}

}  // namespace ger::module
