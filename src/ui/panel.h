#pragma once
// TPanel: a container with an optional caption and bevels.

#include "ui/win_control.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

class TPanel : public TWinControl {
 public:
  COMPONENT_CLASS(TPanel, TWinControl)
  explicit TPanel(TComponent* owner);

  TPanelBevel BevelOuter = bvRaised;
  TPanelBevel BevelInner = bvNone;
  int BevelWidth = 1;
  // Room kept free inside the bevels for the aligned children.
  int BorderWidth = 0;
  TBorderStyle BorderStyle = bsNone;
  TAlignment Alignment = taCenter;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};

// Reads the bevel and border identifiers shared by panels and scroll boxes.
TPanelBevel PanelBevelFromIdent(const std::string& ident);
TBorderStyle BorderStyleFromIdent(const std::string& ident);
