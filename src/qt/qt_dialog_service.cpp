/*
 * Answers the model's requests for dialogs with Qt windows. The dialog methods share one path:
 * lift the busy cursor, build the dialog on parent(), let the observer see it, run it and return
 * the answer. CursorChanged maintains m_cursorOverridden, which tells that path whether there is a
 * busy cursor to lift. The busy indicator is separate, made by the first StartWait and kept for
 * later ones.
 */
#include "qt/qt_dialog_service.h"

#include <QApplication>
#include <QMessageBox>

#include "qt/busy_indicator.h"
#include "qt/message_box.h"
#include "qt/multi_pick_dialog.h"
#include "qt/qt_backend.h"
#include "qt/qt_look.h"
#include "qt/search_dialog.h"
#include "qt/tree_search_dialog.h"
#include "ui/application.h"
#include "ui/form.h"

QtDialogService::QtDialogService(QtBackend& backend) : m_backend(backend) {}

QtDialogService::~QtDialogService() {
  // The override cursor belongs to the whole application and would outlive this service; without a
  // QApplication there is nothing to restore.
  if (m_cursorOverridden && qApp) QApplication::restoreOverrideCursor();
  delete m_busy;
}

std::function<void(QDialog&)>& QtDialogService::dialogObserver() {
  // One observer for all instances, returned by reference so that callers can set or clear it.
  static std::function<void(QDialog&)> observer;
  return observer;
}

QWidget* QtDialogService::parent() const {
  if (QWidget* p = m_backend.dialogParent()) return p;
  return QApplication::activeWindow();
}

namespace {

// A dialog that a form asks for speaks in that form's font, as the form's own controls do.
void useFormFont(QWidget& dialog) {
  if (const TForm* form = Application ? Application->ActiveForm() : nullptr) {
    dialog.setFont(qtb::toQFont(form->Font));
  }
}

// Runs a dialog with the busy cursor lifted, so the user can answer it.
template <class Fn>
auto withNormalCursor(bool overridden, Fn fn) {
  // Qt stacks override cursors: the arrow lies over the wait cursor while the dialog runs, and
  // restoring removes the arrow alone.
  if (overridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
  auto result = fn();
  if (overridden) QApplication::restoreOverrideCursor();
  return result;
}

}  // namespace

int QtDialogService::Message(const MessageRequest& request) {
  return withNormalCursor(m_cursorOverridden, [&] {
    QMessageBox* box = qtb::makeMessageBox(request, parent());
    if (dialogObserver()) dialogObserver()(*box);
    const int result = qtb::runMessageBox(*box, request);
    delete box;
    return result;
  });
}

std::optional<int> QtDialogService::Search(const SearchRequest& request) {
  if (request.rows.empty()) {
    // An empty list shows its message, never an empty dialog.
    if (!request.emptyMessage.empty()) {
      MessageRequest info;
      info.type = mtInformation;
      info.title = request.title;
      info.text = request.emptyMessage;
      Message(info);
    }
    return std::nullopt;
  }
  return withNormalCursor(m_cursorOverridden, [&] {
    if (request.tree) {
      // Given to the tree dialog to report an error text in a message box of its own. It refers to
      // request, which outlives the dialog because both stay within this call.
      auto refuse = [this, &request](const std::string& text) {
        MessageRequest error;
        error.type = mtError;
        error.title = request.title;
        error.text = text;
        Message(error);
      };
      TreeSearchDialog dialog(request, refuse, parent());
      useFormFont(dialog);
      if (!request.initialText.empty()) dialog.setFilterText(qtb::toQString(request.initialText));
      // Called after the font and initial filter are set, so the observer meets the dialog as the
      // user would.
      if (dialogObserver()) dialogObserver()(dialog);
      return dialog.pick();
    }
    SearchDialog dialog(request.title, request.columns, request.rows, parent());
    useFormFont(dialog);
    if (!request.initialText.empty()) dialog.setFilterText(qtb::toQString(request.initialText));
    if (dialogObserver()) dialogObserver()(dialog);
    return dialog.pick();
  });
}

std::optional<std::string> QtDialogService::MultiPick(const MultiPickRequest& request) {
  return withNormalCursor(m_cursorOverridden, [&] {
    MultiPickDialog dialog(request, parent());
    useFormFont(dialog);
    if (dialogObserver()) dialogObserver()(dialog);
    return dialog.pick();
  });
}

std::optional<int> QtDialogService::RecordSearch(const RecordSearchRequest& request) {
  // Unlike Search, an empty list ends here without a message.
  if (request.rows.empty()) return std::nullopt;
  return withNormalCursor(m_cursorOverridden, [&] {
    SearchDialog dialog(request.title, request.columns, request.rows, parent());
    useFormFont(dialog);
    // A negative currentRow means no row is selected beforehand.
    if (request.currentRow >= 0) dialog.setCurrentRow(request.currentRow);
    if (dialogObserver()) dialogObserver()(dialog);
    return dialog.pick();
  });
}

void QtDialogService::StartWait(const std::string& kind) {
  // m_busy is a QPointer and turns null if the indicator is destroyed elsewhere; the next wait
  // then makes a new one.
  if (!m_busy) m_busy = new BusyIndicator(parent());
  m_busy->start(kind);
}

void QtDialogService::StopWait() {
  if (m_busy) m_busy->stop();
}

void QtDialogService::CursorChanged(TCursor cursor) {
  const bool busy = cursor == crHourGlass || cursor == crSQLWait;
  // The flag allows one override at a time: going from crHourGlass to crSQLWait changes nothing,
  // and the next ordinary cursor removes the single override.
  if (busy && !m_cursorOverridden) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorOverridden = true;
  } else if (!busy && m_cursorOverridden) {
    QApplication::restoreOverrideCursor();
    m_cursorOverridden = false;
  }
}
