#pragma once
// Parser of the form-design object notation into a tree of objects and properties.

#include <string>
#include <string_view>
#include <vector>

#include "base/design_value.h"

struct DesignProperty {
  std::string name;  // dotted: "Font.Style"
  DesignValue value;
  int line = 0;
};

struct DesignObject {
  enum class Kind { Object, Inherited, Inline };
  Kind kind = Kind::Object;
  std::string name;
  std::string className;
  int line = 0;
  std::vector<DesignProperty> properties;
  std::vector<DesignObject> children;
};

// Parses one design (one top-level object). Throws EInvalidOperation naming the line of a
// syntax error.
DesignObject ParseDesign(std::string_view text);
