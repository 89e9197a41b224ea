#pragma once
// TLabel: a caption on the form. The data-aware text derives from it.

#include "ui/control.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
 public:
  COMPONENT_CLASS(TLabel, TGraphicControl)
  explicit TLabel(TComponent* owner);

  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  bool AutoSize = true;
  bool WordWrap = false;
  bool Transparent = false;
  bool ShowAccelChar = true;
  // The control a click on the label's accelerator focuses (kept by name until Loaded()).
  TWinControl* FocusControl = nullptr;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  std::string m_focusControlName;
};
