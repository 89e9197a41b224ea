/*
 * Shows a page control as a tab widget that follows the model. childAdded gives each sheet's view
 * a tab, and sync brings the order, texts, states and current page in line with the model.
 * handleInput keeps mouse presses from the tab bar and passes a left click to the model as a tab
 * selection, so the page turns when a later sync finds a new active index.
 */
#include "qt/page_control_view.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/form.h"
#include "ui/page_control.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"

PageControlView::PageControlView(TPageControl& pages, FormView& form, QWidget* host)
    : ControlView(pages, form), m_pages(pages), m_widget(new QTabWidget(host)) {
  m_widget->setFocusPolicy(Qt::ClickFocus);
  m_widget->tabBar()->setFocusPolicy(Qt::NoFocus);
  m_widget->setUsesScrollButtons(true);
  form.registerPart(m_widget->tabBar(), this);
}

QWidget* PageControlView::widget() const { return m_widget; }

// No host is offered here: childAdded puts a sheet's widget into the tab widget with addTab, which
// reparents it.
QWidget* PageControlView::hostFor(TControl&) const { return nullptr; }

void PageControlView::childAdded(ControlView& child) {
  if (!dynamic_cast<TTabSheet*>(&child.control())) return;
  m_sheetViews.push_back(&child);
  m_widget->addTab(child.widget(), qtb::toQString(child.control().Caption()));
}

void PageControlView::sync() {
  syncCommon(false);
  // Tabs follow the model's page order.
  const std::vector<TTabSheet*>& order = m_pages.PageList();
  for (int i = 0; i < int(order.size()); ++i) {
    ControlView* view = nullptr;
    for (ControlView* v : m_sheetViews) {
      if (&v->control() == order[std::size_t(i)]) view = v;
    }
    if (!view || i >= m_widget->count()) continue;
    // Positions before i are already final, so a misplaced tab is always moved forward to i. With
    // tabs A, B, C and the model order C, A, B, the first pass moves C from 2 to 0 and the others
    // then match.
    if (m_widget->widget(i) != view->widget()) {
      const int at = m_widget->indexOf(view->widget());
      if (at >= 0) m_widget->tabBar()->moveTab(at, i);
    }
  }
  for (int i = 0; i < m_widget->count(); ++i) {
    TTabSheet* sheet = i < int(order.size()) ? order[std::size_t(i)] : nullptr;
    if (!sheet) continue;
    const QString text = qtb::toQString(sheet->Caption());
    if (m_widget->tabText(i) != text) m_widget->setTabText(i, text);
    if (m_widget->isTabEnabled(i) != sheet->Enabled()) m_widget->setTabEnabled(i, sheet->Enabled());
    if (m_widget->isTabVisible(i) != sheet->TabVisible()) m_widget->setTabVisible(i, sheet->TabVisible());
  }
  // Done last, because moving, hiding or disabling tabs can make Qt change the current one. A
  // negative index leaves the shown page as it is.
  const int active = m_pages.ActivePageIndex();
  if (active >= 0 && m_widget->currentIndex() != active) m_widget->setCurrentIndex(active);
}

bool PageControlView::handleInput(QObject* part, QEvent* event) {
  if (part == m_widget->tabBar()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int index = m_widget->tabBar()->tabAt(mouse->position().toPoint());
      const std::vector<TTabSheet*>& order = m_pages.PageList();
      // tabAt gives -1 beside the tabs. The tab index serves as the page index because sync keeps
      // both in the same order.
      if (mouse->button() == Qt::LeftButton && index >= 0 && index < int(order.size())) {
        TTabSheet* sheet = order[std::size_t(index)];
        TForm& f = form().form();
        form().input([&] { UserInput::ClickTab(f, sheet); });
      }
      return true;
    }
    // The wheel would switch pages behind the model's back.
    if (event->type() == QEvent::Wheel) return true;
  }
  return swallowsInput(event);
}
