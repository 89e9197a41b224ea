#pragma once
// DesignValue: one property value read from a form design, before a component interprets it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct DesignValue;

// The properties of one item of a collection (`Columns = < item ... end >`), in design order.
using DesignProperties = std::vector<std::pair<std::string, DesignValue>>;

struct DesignValue {
  enum class Kind {
    String,      // 'text', with '' and #nnn escapes and + joins resolved; UTF-8
    Integer,     // 120, -3, $FF
    Float,       // 1.5
    Identifier,  // alClient, True, dtsImposto, clWindow
    Set,         // [fsBold, fsItalic]: elements are identifiers
    List,        // ( 'a' 'b' ): elements are strings or numbers
    Collection,  // < item ... end >
    Binary,      // { hex }: text holds the hex digits
  };

  // Out of line: a value holds collections of (name, value) pairs of its own type, which must be
  // complete wherever those members are instantiated.
  DesignValue();
  DesignValue(const DesignValue&);
  DesignValue(DesignValue&&) noexcept;
  DesignValue& operator=(const DesignValue&);
  DesignValue& operator=(DesignValue&&) noexcept;
  ~DesignValue();

  Kind kind = Kind::String;
  std::string text;      // String, Identifier, Binary
  std::int64_t integer = 0;
  double number = 0.0;
  std::vector<DesignValue> elements;       // Set, List
  std::vector<DesignProperties> items;     // Collection

  // Checked readers: each throws EInvalidOperation naming the expected kind on a mismatch.
  const std::string& asString() const;      // String or Identifier
  std::int64_t asInteger() const;           // Integer
  double asNumber() const;                  // Integer or Float
  bool asBoolean() const;                   // Identifier True / False
  std::vector<std::string> asStrings() const;  // List of strings, or Set of identifiers
  // Strings of a list joined by line breaks (SQL texts, memo lines).
  std::string asText() const;
};
