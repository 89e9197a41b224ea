/*
 * Shows a radio group as a group box with one button per item, where the model's ItemIndex decides
 * which button is checked. A left click becomes a PickIndex on the model instead of a Qt check,
 * and sync copies the index back to the buttons. Within sync the buttons are rebuilt first,
 * because checking and placing them both walk m_items.
 */
#include "qt/radio_group_view.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/user_input.h"

RadioGroupView::RadioGroupView(TRadioGroup& group, FormView& form, QWidget* host)
    : ControlView(group, form), m_group(group), m_widget(new QGroupBox(host)) {
  m_widget->setFocusPolicy(Qt::ClickFocus);
}

QWidget* RadioGroupView::widget() const { return m_widget; }

// With no choice (-1), or an index past the built buttons, the group box itself is the target.
QWidget* RadioGroupView::focusTarget() const {
  const int i = m_group.ItemIndex();
  if (i >= 0 && i < int(m_items.size())) return m_items[std::size_t(i)];
  return m_widget;
}

void RadioGroupView::rebuildItems() {
  for (QRadioButton* b : m_items) delete b;
  m_items.clear();
  m_itemTexts = m_group.Items.Items();
  for (const std::string& text : m_itemTexts) {
    auto* b = new QRadioButton(qtb::plainCaption(text), m_widget);
    // With auto-exclusion on, Qt can refuse to uncheck a checked button, and an ItemIndex of -1
    // could not be shown.
    b->setAutoExclusive(false);
    b->setFocusPolicy(Qt::ClickFocus);
    // A child added to a parent already on screen stays hidden until it is shown.
    b->show();
    form().registerPart(b, this);
    m_items.push_back(b);
  }
}

void RadioGroupView::placeItems() {
  // The platform spreads the items evenly below the caption, column by column.
  if (m_items.empty()) return;
  const int columns = std::max(1, m_group.Columns);
  // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, so items 0 to 2 fill the first
  // column and items 3 and 4 the second.
  const int rows = (int(m_items.size()) + columns - 1) / columns;
  const QRect area = QRect(QPoint(0, 0), m_widget->size()).adjusted(8, 15, -4, -4);
  const int columnWidth = area.width() / columns;
  const int rowHeight = std::max(1, area.height() / rows);
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const int column = int(i) / rows;
    const int row = int(i) % rows;
    const int h = std::min(rowHeight, 20);
    const QRect r(area.left() + column * columnWidth, area.top() + row * rowHeight + (rowHeight - h) / 2,
                  columnWidth, h);
    if (m_items[i]->geometry() != r) m_items[i]->setGeometry(r);
  }
}

void RadioGroupView::sync() {
  syncCommon(true);
  const QString title = qtb::plainCaption(m_group.Caption());
  if (m_widget->title() != title) m_widget->setTitle(title);
  if (m_group.Items.Items() != m_itemTexts) rebuildItems();
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const bool checked = int(i) == m_group.ItemIndex();
    if (m_items[i]->isChecked() != checked) m_items[i]->setChecked(checked);
    if (m_items[i]->font() != m_widget->font()) m_items[i]->setFont(m_widget->font());
  }
  placeItems();
}

bool RadioGroupView::handleInput(QObject* part, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto it = std::find(m_items.begin(), m_items.end(), part);
    // A release outside the pressed button picks nothing, yet is still consumed below, so Qt never
    // checks a button by itself.
    if (mouse->button() == Qt::LeftButton && it != m_items.end() &&
        (*it)->rect().contains(mouse->position().toPoint())) {
      const int index = int(it - m_items.begin());
      TForm& f = form().form();
      const std::string name = m_group.Name;
      form().input([&] { UserInput::PickIndex(f, name, index); });
    }
    return true;
  }
  return swallowsInput(event);
}
