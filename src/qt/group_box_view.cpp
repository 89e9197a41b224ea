#include "qt/group_box_view.h"

#include <QGroupBox>

#include "qt/qt_look.h"
#include "ui/group_box.h"

GroupBoxView::GroupBoxView(TGroupBox& group, FormView& form, QWidget* host)
    : ControlView(group, form), m_group(group), m_widget(new QGroupBox(host)) {}

QWidget* GroupBoxView::widget() const { return m_widget; }

QRect GroupBoxView::clientRect() const {
  // Below the caption line, inside the frame, as the platform aligns a group's children.
  return QRect(QPoint(0, 0), m_widget->size()).adjusted(2, 15, -2, -2);
}

void GroupBoxView::sync() {
  syncCommon(true);
  const QString title = qtb::plainCaption(m_group.Caption());
  if (m_widget->title() != title) m_widget->setTitle(title);
}
