/*
 * Mirrors a model combo box in a QComboBox. sync carries items, index, text and caret from model
 * to widget; a pick in the list and a left press go the other way, through the form's input call
 * to UserInput. m_syncing marks a running sync, and a pick reported meanwhile is dropped.
 */
#include "qt/combo_box_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/user_input.h"

ComboBoxView::ComboBoxView(TComboBox& combo, FormView& form, QWidget* host)
    : ControlView(combo, form), m_combo(combo), m_widget(new QComboBox(host)) {
  m_widget->setFocusPolicy(Qt::ClickFocus);
  m_widget->setContextMenuPolicy(Qt::NoContextMenu);
  m_widget->setInsertPolicy(QComboBox::NoInsert);
  m_widget->setEditable(combo.Style != csDropDownList);
  // Only an editable box has a line edit. It is a widget of its own, so it is registered with the
  // form as a part of this view.
  if (QLineEdit* line = m_widget->lineEdit()) {
    line->setContextMenuPolicy(Qt::NoContextMenu);
    form.registerPart(line, this);
  }
  QObject::connect(m_widget, &QComboBox::activated, m_widget, [this](int index) {
    if (m_syncing) return;
    TForm& f = this->form().form();
    const std::string name = m_combo.Name;
    this->form().input([&] { UserInput::PickIndex(f, name, index); });
  });
}

QWidget* ComboBoxView::widget() const { return m_widget; }

void ComboBoxView::sync() {
  m_syncing = true;
  syncCommon(true);
  if (m_combo.Items.Items() != m_itemTexts) {
    m_itemTexts = m_combo.Items.Items();
    m_widget->clear();
    for (const std::string& item : m_itemTexts) m_widget->addItem(qtb::toQString(item));
  }
  // This follows the refill because clear and addItem can move the widget's own current index.
  if (m_widget->currentIndex() != m_combo.ItemIndex()) m_widget->setCurrentIndex(m_combo.ItemIndex());
  const QString text = qtb::toQString(m_combo.Text());
  if (QLineEdit* line = m_widget->lineEdit()) {
    if (line->text() != text) line->setText(text);
    // The caret goes to the end of the model's selection: start 2 and length 3 put it at 5.
    if (line->cursorPosition() != m_combo.SelStart() + m_combo.SelLength()) {
      line->setCursorPosition(m_combo.SelStart() + m_combo.SelLength());
    }
  } else if (m_combo.ItemIndex() < 0 && m_widget->currentText() != text) {
    // A list-only box showing a text that is none of its items (a field's display text).
    m_widget->setPlaceholderText(text);
  }
  m_syncing = false;
}

bool ComboBoxView::handleInput(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Presses of other buttons are consumed here without moving the focus or opening the list.
    if (mouse->button() != Qt::LeftButton) return true;
    TForm& f = form().form();
    form().input([&] { UserInput::Focus(f, &m_combo); });
    // The list opens only when the model let the focus in and the box may change now.
    if (f.ActiveControl() == &m_combo && m_combo.CanModify()) m_widget->showPopup();
    return true;
  }
  return swallowsInput(event);
}
