#pragma once
// TTabSheet: one page of a TPageControl. Its controls show only while it is the active page.

#include "ui/win_control.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  COMPONENT_CLASS(TTabSheet, TWinControl)
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return m_pageControl; }
  // Moves the page into a page control's page list (nullptr removes it).
  void SetPageControl(TPageControl* pageControl);

  // Whether the page's tab is shown; a hidden tab cannot be selected by the user.
  bool TabVisible() const { return m_tabVisible; }
  void SetTabVisible(bool visible) { m_tabVisible = visible; }
  int PageIndex() const;
  void SetPageIndex(int index);
  int ImageIndex = -1;
  bool Highlighted = false;

  bool ShowsChildren() const override;
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 private:
  TPageControl* m_pageControl = nullptr;
  bool m_tabVisible = true;
};
