/*
 * Holds the pages in order together with the active one, and switches between them in two ways.
 * Code calls SetActivePage, which only moves the focus off the old page; a tab click or Ctrl+Tab
 * goes through UserSelectPage, where focus, OnChanging, the switch and OnChange follow in that
 * order. A designed active page is kept as a name until Loaded resolves it.
 */
#include "ui/page_control.h"

#include <algorithm>

#include "base/design_loader.h"
#include "base/exceptions.h"
#include "ui/design_reader_p.h"
#include "ui/form.h"
#include "ui/tab_sheet.h"

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { TabStop = true; }

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) {
    throw EInvalidOperation("O controle de páginas '" + Name + "' não tem a página " +
                            std::to_string(index) + ".");
  }
  return m_pages[static_cast<std::size_t>(index)];
}

void TPageControl::insertPage(TTabSheet* page) {
  m_pages.push_back(page);
  // The first page inserted becomes active, so a design without an ActivePage still starts on a
  // page.
  if (!m_activePage) m_activePage = page;
}

void TPageControl::removePage(TTabSheet* page) {
  m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end());
  // Losing the active page falls back to the first one left, or to none, without running OnChange.
  if (m_activePage == page) m_activePage = m_pages.empty() ? nullptr : m_pages.front();
}

void TPageControl::movePage(TTabSheet* page, int index) {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  if (it == m_pages.end()) return;
  m_pages.erase(it);
  // PageCount is read after the erase, so index means the final position: with four pages, 9 is
  // clamped to 3, which is the end of the remaining three.
  index = std::clamp(index, 0, PageCount());
  m_pages.insert(m_pages.begin() + index, page);
}

int TPageControl::ActivePageIndex() const { return m_activePage ? m_activePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
  // Any negative index clears the active page, while one past the end throws in Pages.
  SetActivePage(index < 0 ? nullptr : Pages(index));
}

void TPageControl::leavePage(TTabSheet* page) {
  TForm* form = ParentForm();
  // The focus is touched only when it lies inside the page being left; focus elsewhere on the form
  // stays where it is.
  if (!form || !page || !form->ActiveControl() || !page->ContainsControl(form->ActiveControl())) {
    return;
  }
  form->FocusControl(CanFocus() ? this : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == m_activePage) return;
  if (page && page->PageControl() != this) {
    throw EInvalidOperation("A página '" + page->Name + "' não pertence a '" + Name + "'.");
  }
  leavePage(m_activePage);
  m_activePage = page;
}

void TPageControl::UserSelectPage(TTabSheet* page) {
  // Unlike SetActivePage, null is an error here, since a user cannot pick no page.
  if (!page || page->PageControl() != this) {
    throw EInvalidOperation("'" + (page ? page->Name : std::string("?")) +
                            "' não é uma página de '" + Name + "'.");
  }
  if (page == m_activePage || !page->Enabled() || !page->Visible() || !page->TabVisible()) return;
  // A click on a tab takes the focus to the page control (the focused control is left first).
  if (TForm* form = ParentForm(); form && CanFocus()) {
    form->FocusControl(this);
    // If the focus did not arrive here, the switch is dropped before OnChanging is asked.
    if (form->ActiveControl() != this) return;
  }
  // Without a handler the switch is allowed. The handler still sees the old page as active,
  // because the field changes only after it agrees.
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return;
  m_activePage = page;
  Change();
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

void TPageControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key != VK_TAB || !Shift.Contains(ssCtrl) || m_pages.empty()) return;
  // The key is consumed even when no other page can be selected.
  Key = 0;
  const int n = PageCount();
  // Without an active page the index is -1, and counting then starts from 0.
  const int start = std::max(ActivePageIndex(), 0);
  for (int step = 1; step < n; ++step) {
    // Adding n keeps the left side of % from going negative: with four pages and start 0, going
    // back tries 3, 2, 1. The loop ends before step n, so it does not come round to the starting
    // page.
    const int i = Shift.Contains(ssShift) ? (start - step + n) % n : (start + step) % n;
    TTabSheet* page = m_pages[static_cast<std::size_t>(i)];
    if (page->Enabled() && page->Visible() && page->TabVisible()) {
      // The search ends at the first selectable page, even if OnChanging then refuses it.
      UserSelectPage(page);
      return;
    }
  }
}

bool TPageControl::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "ActivePage") m_activePageName = value.asString();
  else if (name == "MultiLine") MultiLine = value.asBoolean();
  else if (name == "TabPosition") TabPosition = value.asString();
  else if (name == "HotTrack" || name == "Images" || name == "OwnerDraw" || name == "Style" ||
           name == "TabHeight" || name == "TabWidth" || name == "RaggedRight" ||
           name == "ScrollOpposite") {
    // Appearance only.
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}

void TPageControl::InsertDesignChild(TComponent* child) {
  if (auto* page = dynamic_cast<TTabSheet*>(child)) {
    page->SetPageControl(this);
    return;
  }
  TComponent::InsertDesignChild(child);
}

void TPageControl::Loaded() {
  // Without a designed name, the page chosen by insertPage stays active.
  if (m_activePageName.empty()) return;
  auto* page = ResolveReferenceAs<TTabSheet>(*this, "ActivePage", m_activePageName);
  if (page->PageControl() != this) {
    throw EInvalidOperation("'" + Name + "': a página ativa '" + m_activePageName +
                            "' não pertence a este controle de páginas.");
  }
  // Written directly, so loading moves no focus and runs no event.
  m_activePage = page;
}
