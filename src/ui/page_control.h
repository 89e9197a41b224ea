#pragma once
// TPageControl: pages with tabs. A user's tab click (UserSelectPage) fires OnChanging and
// OnChange; setting ActivePage by code fires nothing.

#include <string>
#include <vector>

#include "ui/win_control.h"

class TTabSheet;

class TPageControl : public TWinControl {
 public:
  COMPONENT_CLASS(TPageControl, TWinControl)
  explicit TPageControl(TComponent* owner);

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;
  bool MultiLine = false;
  std::string TabPosition = "tpTop";

  int PageCount() const { return static_cast<int>(m_pages.size()); }
  TTabSheet* Pages(int index) const;
  const std::vector<TTabSheet*>& PageList() const { return m_pages; }

  TTabSheet* ActivePage() const { return m_activePage; }
  // By code: no event. When the focused control lies on the page being hidden, the focus moves
  // to the page control first (its exit chain runs; if that raises, the page does not change).
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);

  // A user's click on a page's tab: nothing for a disabled, hidden or already active page;
  // otherwise the focus leaves a control on the old page, OnChanging may refuse, the page
  // changes, OnChange runs.
  virtual void UserSelectPage(TTabSheet* page);
  // Runs OnChange.
  virtual void Change();

  // Ctrl+Tab / Ctrl+Shift+Tab select the next or previous selectable page as a user would.
  void KeyDown(WORD& Key, TShiftState Shift) override;
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void InsertDesignChild(TComponent* child) override;
  void Loaded() override;

 private:
  friend class TTabSheet;
  void insertPage(TTabSheet* page);
  void removePage(TTabSheet* page);
  void movePage(TTabSheet* page, int index);
  // Takes the focus off the page being hidden. Returns false when that was refused.
  void leavePage(TTabSheet* page);

  std::vector<TTabSheet*> m_pages;
  TTabSheet* m_activePage = nullptr;
  std::string m_activePageName;
};
