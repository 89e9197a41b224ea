#pragma once
// TMemo: a multi-line text input. Lines are joined with "\n" in Text.

#include "base/strings.h"
#include "ui/custom_edit.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TCustomEdit {
 public:
  COMPONENT_CLASS(TMemo, TCustomEdit)
  explicit TMemo(TComponent* owner);

  // The lines of the text; reading and writing go through Text.
  TStrings Lines() const;
  void SetLines(const TStrings& lines);

  bool WantReturns = true;
  bool WantTabs = false;
  bool WordWrap = true;
  TScrollStyle ScrollBars = ssNone;

  bool MultiLine() const override { return true; }
  void KeyPress(char& Key) override;
  bool WantsTab() const override { return WantTabs; }
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};
