/*
 * Mirrors a model check box in a QCheckBox. Each sync brings over caption, state and alignment,
 * writing just what differs, while input events go to the shared click handling.
 */
#include "qt/check_box_view.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include "qt/qt_look.h"
#include "ui/check_box.h"

CheckBoxView::CheckBoxView(TCheckBox& box, FormView& form, QWidget* host)
    : ControlView(box, form), m_box(box), m_widget(new QCheckBox(host)) {
  // Three states are needed, since sync shows cbGrayed as partially checked.
  m_widget->setTristate(true);
  m_widget->setFocusPolicy(Qt::ClickFocus);
}

QWidget* CheckBoxView::widget() const { return m_widget; }

void CheckBoxView::sync() {
  syncCommon(true);
  const QString text = fittedCaption(qtb::plainCaption(m_box.Caption()), captionRoom());
  if (m_widget->text() != text) m_widget->setText(text);
  const Qt::CheckState state = m_box.State() == cbChecked   ? Qt::Checked
                               : m_box.State() == cbGrayed ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
  if (m_widget->checkState() != state) m_widget->setCheckState(state);
  // With taLeftJustify the caption stands left of the box, which Qt gives by laying the widget out
  // from right to left.
  const Qt::LayoutDirection direction =
      m_box.Alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight;
  if (m_widget->layoutDirection() != direction) m_widget->setLayoutDirection(direction);
}

int CheckBoxView::captionRoom() const {
  // The room beside the box at the design's size, as the style lays the caption out.
  QStyleOptionButton option;
  option.initFrom(m_widget);
  // The designed size replaces the widget's current one, so the room doesn't depend on how the
  // widget is sized now.
  option.rect = QRect(QPoint(0, 0), designedRect().size());
  return m_widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, m_widget).width();
}

bool CheckBoxView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
