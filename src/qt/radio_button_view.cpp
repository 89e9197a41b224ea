#include "qt/radio_button_view.h"

#include <QRadioButton>

#include "qt/qt_look.h"
#include "ui/radio_button.h"

RadioButtonView::RadioButtonView(TRadioButton& button, FormView& form, QWidget* host)
    : ControlView(button, form), m_button(button), m_widget(new QRadioButton(host)) {
  // The model unchecks the others of the group; Qt must not do it on its own.
  m_widget->setAutoExclusive(false);
  m_widget->setFocusPolicy(Qt::ClickFocus);
}

QWidget* RadioButtonView::widget() const { return m_widget; }

void RadioButtonView::sync() {
  syncCommon(true);
  const QString text = qtb::plainCaption(m_button.Caption());
  if (m_widget->text() != text) m_widget->setText(text);
  if (m_widget->isChecked() != m_button.Checked()) m_widget->setChecked(m_button.Checked());
}

bool RadioButtonView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
