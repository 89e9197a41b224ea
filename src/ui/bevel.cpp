/*
 * Stores the shape and style a design gives as plain text, unchecked, and passes other properties
 * on.
 */
#include "ui/bevel.h"

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {}

bool TBevel::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Shape") Shape = value.asString();
  else if (name == "Style") Style = value.asString();
  else return TGraphicControl::SetDesignProperty(name, value);
  return true;
}
