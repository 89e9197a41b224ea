/*
 * Gives checked access to a design value: a reader tests the kind tag before it hands out the
 * field that kind fills, so a wrong kind raises EInvalidOperation and never yields a default
 * field. The list readers build on one another, asText on asStrings and that on asString.
 */
#include "base/design_value.h"

#include "base/exceptions.h"

namespace {

// Being [[noreturn]], it lets asBoolean end on this call without a return value.
[[noreturn]] void mismatch(const char* expected) {
  throw EInvalidOperation(std::string("Valor de propriedade inválido: esperado ") + expected + ".");
}

}  // namespace

DesignValue::DesignValue() = default;
DesignValue::DesignValue(const DesignValue&) = default;
DesignValue::DesignValue(DesignValue&&) noexcept = default;
DesignValue& DesignValue::operator=(const DesignValue&) = default;
DesignValue& DesignValue::operator=(DesignValue&&) noexcept = default;
DesignValue::~DesignValue() = default;

const std::string& DesignValue::asString() const {
  if (kind != Kind::String && kind != Kind::Identifier) mismatch("um texto");
  return text;
}

std::int64_t DesignValue::asInteger() const {
  if (kind != Kind::Integer) mismatch("um número inteiro");
  return integer;
}

double DesignValue::asNumber() const {
  if (kind == Kind::Integer) return static_cast<double>(integer);
  if (kind != Kind::Float) mismatch("um número");
  return number;
}

// The match is exact and needs an identifier: lower-case true or the quoted text 'True' raises.
bool DesignValue::asBoolean() const {
  if (kind == Kind::Identifier && text == "True") return true;
  if (kind == Kind::Identifier && text == "False") return false;
  mismatch("True ou False");
}

std::vector<std::string> DesignValue::asStrings() const {
  if (kind != Kind::List && kind != Kind::Set) mismatch("uma lista");
  std::vector<std::string> out;
  out.reserve(elements.size());
  // A number among the elements raises here, since asString takes only texts and identifiers.
  for (const DesignValue& e : elements) out.push_back(e.asString());
  return out;
}

std::string DesignValue::asText() const {
  std::string out;
  for (const std::string& line : asStrings()) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}
