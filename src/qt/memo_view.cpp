/*
 * Keeps a QPlainTextEdit equal to a model memo. sync pushes text, wrapping and selection into the
 * widget, and a click just moves the model's focus to the memo.
 */
#include "qt/memo_view.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/form.h"
#include "ui/memo.h"
#include "ui/user_input.h"

MemoView::MemoView(TMemo& memo, FormView& form, QWidget* host)
    : ControlView(memo, form), m_memo(memo), m_widget(new QPlainTextEdit(host)) {
  m_widget->setContextMenuPolicy(Qt::NoContextMenu);
  m_widget->setAcceptDrops(false);
  m_widget->setFocusPolicy(Qt::ClickFocus);
  m_widget->setUndoRedoEnabled(false);
  form.registerPart(m_widget->viewport(), this);
}

QWidget* MemoView::widget() const { return m_widget; }

void MemoView::sync() {
  syncCommon(true);
  const QString text = qtb::toQString(m_memo.Text());
  // setPlainText resets the cursor, so it runs only on a difference and before the cursor is read
  // below.
  if (m_widget->toPlainText() != text) m_widget->setPlainText(text);
  m_widget->setLineWrapMode(m_memo.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  QTextCursor cursor = m_widget->textCursor();
  const int start = m_memo.SelStart();
  const int end = start + m_memo.SelLength();
  if (cursor.anchor() != start || cursor.position() != end) {
    // The first call drops the anchor and the second extends from it. Start 3 and length 4 in a
    // text of 5 characters give anchor 3 and position 5, as QTextCursor does not accept positions
    // past the end.
    cursor.setPosition(std::min(start, int(text.size())));
    cursor.setPosition(std::min(end, int(text.size())), QTextCursor::KeepAnchor);
    m_widget->setTextCursor(cursor);
  }
}

bool MemoView::handleInput(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    TForm& f = form().form();
    if (f.ActiveControl() != &m_memo) form().input([&] { UserInput::Focus(f, &m_memo); });
    return true;
  }
  return swallowsInput(event);
}
