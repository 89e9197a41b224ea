#include "qt/edit_view.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/custom_edit.h"
#include "ui/form.h"
#include "ui/user_input.h"

namespace {

// QLineEdit's own maximum length, which stands for none.
constexpr int kNoMaxLength = 32767;

}  // namespace

EditView::EditView(TCustomEdit& edit, FormView& form, QWidget* host)
    : ControlView(edit, form), m_edit(edit), m_widget(new QLineEdit(host)) {
  m_widget->setContextMenuPolicy(Qt::NoContextMenu);
  m_widget->setDragEnabled(false);
  m_widget->setAcceptDrops(false);
  m_widget->setFocusPolicy(Qt::ClickFocus);
}

QWidget* EditView::widget() const { return m_widget; }

void EditView::sync() {
  syncCommon(true);
  const QString text = qtb::toQString(m_edit.EditText());
  // The widget shows the model's limit; a longer text the model shows whole (its field's, under
  // a smaller limit of the edit's own) raises it, since Qt would cut the text to it.
  const int limit = m_edit.MaxLength() > 0 ? std::max<int>(m_edit.MaxLength(), text.size())
                                           : kNoMaxLength;
  if (m_widget->maxLength() != limit) m_widget->setMaxLength(limit);
  if (m_widget->text() != text) m_widget->setText(text);
  const QLineEdit::EchoMode echo = m_edit.PasswordChar ? QLineEdit::Password : QLineEdit::Normal;
  if (m_widget->echoMode() != echo) m_widget->setEchoMode(echo);
  // Only the focused edit shows its selection and caret: the others keep theirs in the model
  // for when the focus comes back, but a highlight or caret there would point the user wrong.
  if (!m_edit.Focused()) {
    if (m_widget->hasSelectedText()) m_widget->deselect();
  } else if (m_edit.SelLength() > 0) {
    if (m_widget->selectionStart() != m_edit.SelStart() || m_widget->selectionLength() != m_edit.SelLength()) {
      m_widget->setSelection(m_edit.SelStart(), m_edit.SelLength());
    }
  } else {
    if (m_widget->hasSelectedText()) m_widget->deselect();
    if (m_widget->cursorPosition() != m_edit.SelStart()) m_widget->setCursorPosition(m_edit.SelStart());
  }
}

bool EditView::handleInput(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return true;
    // A click places the caret where it lands (focusing the edit first), unlike Tab.
    const int position = m_widget->cursorPositionAt(mouse->position().toPoint());
    form().input([&] { UserInput::ClickEdit(form().form(), &m_edit, position); });
    return true;
  }
  return swallowsInput(event);
}
