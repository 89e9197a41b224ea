#pragma once
// Helpers of the ui classes for reading design values: enumeration identifiers and sets.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "base/design_value.h"
#include "base/exceptions.h"
#include "ui/graphics.h"

namespace design {

// The enumeration value named by an identifier, from a table of (name, value).
template <class E>
E Enum(const DesignValue& value, std::initializer_list<std::pair<const char*, E>> table,
       const char* property) {
  const std::string& ident = value.asString();
  for (const auto& [name, e] : table) {
    if (ident == name) return e;
  }
  throw EInvalidOperation(std::string("Valor '") + ident + "' desconhecido para a propriedade " +
                          property + ".");
}

// The bits of a set of identifiers.
template <class E>
unsigned Set(const DesignValue& value, std::initializer_list<std::pair<const char*, E>> table,
             const char* property) {
  unsigned bits = 0;
  for (const std::string& ident : value.asStrings()) {
    bool found = false;
    for (const auto& [name, e] : table) {
      if (ident == name) {
        bits |= static_cast<unsigned>(e);
        found = true;
      }
    }
    if (!found) {
      throw EInvalidOperation(std::string("Valor '") + ident + "' desconhecido para a propriedade " +
                              property + ".");
    }
  }
  return bits;
}

inline int Int(const DesignValue& value) { return static_cast<int>(value.asInteger()); }

// A colour given by name (clWindow) or number.
inline TColor Color(const DesignValue& value) {
  if (value.kind == DesignValue::Kind::Integer) return static_cast<TColor>(value.integer);
  const std::optional<TColor> color = IdentToColor(value.asString());
  if (!color) throw EInvalidOperation("Cor desconhecida: '" + value.asString() + "'.");
  return *color;
}

}  // namespace design
