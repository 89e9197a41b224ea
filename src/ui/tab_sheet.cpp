/*
 * Keeps a page and its page control linked from both sides: SetPageControl takes the page out of
 * the old control's list, changes its parent and enters it in the new one. The page's position is
 * not stored here but looked up in that list on each call, with -1 for a page that has no control.
 */
#include "ui/tab_sheet.h"

#include "ui/design_reader_p.h"
#include "ui/page_control.h"

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { m_hasCaption = true; }

// Leaves the page list first, so that the page control is not left holding a destroyed page.
TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

void TTabSheet::SetPageControl(TPageControl* pageControl) {
  if (pageControl == m_pageControl) return;
  if (m_pageControl) m_pageControl->removePage(this);
  m_pageControl = pageControl;
  SetParent(pageControl);
  if (m_pageControl) m_pageControl->insertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!m_pageControl) return -1;
  const auto& pages = m_pageControl->PageList();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i] == this) return static_cast<int>(i);
  }
  return -1;
}

void TTabSheet::SetPageIndex(int index) {
  if (m_pageControl) m_pageControl->movePage(this, index);
}

bool TTabSheet::ShowsChildren() const {
  return m_pageControl == nullptr || m_pageControl->ActivePage() == this;
}

bool TTabSheet::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "TabVisible") m_tabVisible = value.asBoolean();
  else if (name == "PageIndex") SetPageIndex(design::Int(value));
  else if (name == "ImageIndex") ImageIndex = design::Int(value);
  else if (name == "Highlighted") Highlighted = value.asBoolean();
  else return TWinControl::SetDesignProperty(name, value);
  return true;
}
