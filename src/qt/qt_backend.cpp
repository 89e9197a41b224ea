/*
 * Keeps the Qt windows in step with the model's forms and leads user input back to the model.
 * syncAll is the centre: it closes, opens and updates windows by comparing m_windows with the
 * application's forms, then ends modal loops that are done. eventFilter finds the view for a
 * watched part in m_parts and passes the event on. runModal nests an event loop for each modal
 * form; m_modalForms and m_modalLoops are parallel stacks whose entries belong together by index.
 */
#include "qt/qt_backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

#include "qt/control_view.h"
#include "qt/form_view.h"
#include "qt/qt_dialog_service.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/user_input.h"

QtBackend::QtBackend() = default;

QtBackend::~QtBackend() { shutDown(); }

void QtBackend::install() {
  InitApplication();
  Application->SetDialogService(std::make_shared<QtDialogService>(*this));
  Application->ModalRunner = [this](TForm& form) { return runModal(form); };
  // install may be called repeatedly: the dialog service and modal runner are set anew, while the
  // event filter goes in once.
  if (!m_filtering) {
    qApp->installEventFilter(this);
    m_filtering = true;
  }
}

QtBackend::Window* QtBackend::windowOf(const TForm* form) {
  for (Window& w : m_windows) {
    if (w.form == form) return &w;
  }
  return nullptr;
}

const QtBackend::Window* QtBackend::windowOf(const TForm* form) const {
  for (const Window& w : m_windows) {
    if (w.form == form) return &w;
  }
  return nullptr;
}

FormView* QtBackend::viewOf(const TForm* form) const {
  const Window* w = windowOf(form);
  return w ? w->view.data() : nullptr;
}

QWidget* QtBackend::frameOf(const TForm* form) const {
  const Window* w = windowOf(form);
  return w ? w->frame.data() : nullptr;
}

void QtBackend::watch(QObject* part, FormView* view) {
  // Only a new part is connected; one already watched keeps its first view. The entry goes when
  // the part is destroyed, so a later object at the same address is not routed to the old view.
  if (m_parts.emplace(part, view).second) {
    connect(part, &QObject::destroyed, this, [this](QObject* gone) { m_parts.erase(gone); });
  }
}

void QtBackend::openWindow(TForm& form, bool modal) {
  auto* view = new FormView(form, *this);
  QWidget* frame = nullptr;
  if (!modal && m_placer) frame = m_placer(*view);
  if (!frame) {
    // A window of its own: modal forms always, other forms when no host places them.
    view->setParent(m_dialogParent, Qt::Window);
    if (modal) view->setWindowModality(Qt::ApplicationModal);
    frame = view;
  }
  frame->installEventFilter(this);
  m_windows.push_back(Window{&form, view, frame, -1});
  frame->show();
  if (frame == view) view->fitFrame(*view);
}

void QtBackend::closeWindow(Window& window) {
  // The view is marked dead first, because deletion is deferred and events can still arrive until
  // then. Deferring matters as this may run inside an event of the very widgets being closed.
  if (window.view) window.view->markDead();
  if (window.frame) {
    window.frame->removeEventFilter(this);
    window.frame->hide();
    window.frame->deleteLater();
  }
  if (window.view && window.view != window.frame) window.view->deleteLater();
}

void QtBackend::applyWindowState(Window& window) {
  QWidget* frame = window.frame;
  if (!frame) return;
  const int state = window.form->WindowState;
  // Compared with the state last applied, not with the frame's own, so repeated syncs leave the
  // window alone until the model's state changes.
  if (state == window.appliedState) return;
  window.appliedState = state;
  switch (window.form->WindowState) {
    case wsNormal: frame->showNormal(); break;
    case wsMinimized: frame->showMinimized(); break;
    case wsMaximized: frame->showMaximized(); break;
  }
}

void QtBackend::syncAll() {
  // Showing and updating widgets can send events that lead back here; the flag turns such nested
  // calls into no-ops.
  if (m_syncing || m_shuttingDown || !Application) return;
  m_syncing = true;
  const std::vector<TForm*> forms = Application->Forms();
  auto alive = [&](const TForm* f) { return std::find(forms.begin(), forms.end(), f) != forms.end(); };
  // Windows of freed or hidden forms go first: nothing may read a freed form.
  for (auto it = m_windows.begin(); it != m_windows.end();) {
    // alive compares addresses only and comes first, so Visible() is not called on a freed form.
    if (!alive(it->form) || !it->form->Visible()) {
      closeWindow(*it);
      it = m_windows.erase(it);
    } else {
      ++it;
    }
  }
  for (TForm* form : forms) {
    if (form->Visible() && !windowOf(form)) {
      // runModal pushes its form before calling syncAll, which is how the window gets opened as
      // modal here.
      const bool modal = std::find(m_modalForms.begin(), m_modalForms.end(), form) != m_modalForms.end();
      openWindow(*form, modal);
    }
  }
  for (Window& w : m_windows) {
    if (w.view) w.view->sync();
    applyWindowState(w);
  }
  // Show() on a form already shown brings it to the front.
  TForm* active = Application->ActiveForm();
  // Raised only when the active form changes; doing it at each sync would keep pulling the window
  // to the front.
  if (active != m_lastActive) {
    m_lastActive = active;
    if (Window* w = windowOf(active); w && w->frame) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->frame.data()); sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
      } else {
        w->frame->raise();
        w->frame->activateWindow();
      }
    }
  }
  m_syncing = false;
  // A modal form that closed ends its loop.
  for (std::size_t i = 0; i < m_modalForms.size(); ++i) {
    TForm* f = m_modalForms[i];
    // Any level may be told to quit, but an outer loop returns only after the loops nested inside
    // it have ended.
    if (!alive(f) || !f->Visible() || f->ModalResult() != 0) m_modalLoops[i]->quit();
  }
}

int QtBackend::runModal(TForm& form) {
  QEventLoop loop;
  m_modalForms.push_back(&form);
  m_modalLoops.push_back(&loop);
  syncAll();
  bool freed = false;
  // The sync above may already have closed or answered the form, and a quit sent before exec does
  // not carry over, so the loop is entered only while the form is still open.
  if (form.Visible() && form.ModalResult() == 0) loop.exec();
  const std::vector<TForm*> forms = Application->Forms();
  // The form may have been freed during the loop, so its address is looked up before it is read
  // again. Freed, or closed with a ModalResult of 0, both count as mrCancel.
  freed = std::find(forms.begin(), forms.end(), &form) == forms.end();
  const int result = freed ? mrCancel : (form.ModalResult() != 0 ? form.ModalResult() : mrCancel);
  // Popped before the last sync, so that the form below is the top one again and may take input.
  m_modalForms.pop_back();
  m_modalLoops.pop_back();
  if (!freed && form.Visible()) form.Hide();
  syncAll();
  return result;
}

bool QtBackend::acceptsInput(const FormView& view) const {
  if (!Application) return false;
  // InInput is not asked here: a modal form opened by an input runs inside that input, and the
  // test would lock the user out of it.
  if (!m_modalForms.empty()) return &view.form() == m_modalForms.back();
  return !Application->InInput();
}

void QtBackend::helpRequested(TForm& form) {
  if (m_help) m_help(form.HelpContext);
}

bool QtBackend::closeForms() {
  // A copy is taken because closing a form can change m_windows. The QPointer and dead() then show
  // whether an earlier close also took this form's window, before the form is touched.
  std::vector<std::pair<TForm*, QPointer<FormView>>> open;
  for (const Window& w : m_windows) {
    if (w.view && !w.view->dead()) open.emplace_back(w.form, w.view);
  }
  for (auto& [form, view] : open) {
    if (!view || view->dead()) continue;
    TForm* target = form;
    view->input([target] { UserInput::Close(*target); });
  }
  syncAll();
  return m_windows.empty();
}

void QtBackend::shutDown() {
  // Set first, so that syncAll and eventFilter do nothing while the windows go. Quitting the loops
  // lets waiting runModal calls return.
  m_shuttingDown = true;
  for (Window& w : m_windows) closeWindow(w);
  m_windows.clear();
  for (QEventLoop* loop : m_modalLoops) loop->quit();
}

bool QtBackend::eventFilter(QObject* watched, QEvent* event) {
  if (m_shuttingDown) return false;
  // Exceptions must not travel through Qt's event dispatch, so they end here and go to the
  // application's handler.
  try {
    // The window's close button asks the model; the model decides whether the window goes.
    if (event->type() == QEvent::Close) {
      for (Window& w : m_windows) {
        if (w.frame == watched && w.view && !w.view->dead()) {
          event->ignore();
          TForm* form = w.form;
          w.view->input([form] { UserInput::Close(*form); });
          // Returns at once, since the input may have changed m_windows under the loop; for the
          // same reason the form pointer is copied beforehand.
          return true;
        }
      }
      return false;
    }
    if (event->type() == QEvent::WindowStateChange) {
      // A user's minimise or maximise is the form's window state from now on.
      for (Window& w : m_windows) {
        if (w.frame == watched && w.view && !w.view->dead()) {
          const Qt::WindowStates s = w.frame->windowState();
          w.form->WindowState = (s & Qt::WindowMinimized) ? wsMinimized
                                : (s & Qt::WindowMaximized) ? wsMaximized : wsNormal;
          // Recorded as applied too, so the next sync does not set the same state on the frame
          // again.
          w.appliedState = w.form->WindowState;
        }
      }
      return false;
    }
    auto it = m_parts.find(watched);
    // Objects that are not registered, such as the host's own widgets, get their events unchanged.
    if (it == m_parts.end() || !it->second) return false;
    FormView* form = it->second;
    if (form->dead()) return ControlView::swallowsInputEvent(event);
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // Every key belongs to the model (its menus have their own short-cuts), except Alt and a
        // letter the form's menu does not use: the host's menus may answer it, and when none
        // does the key still comes to the model.
        if (form->leavesAcceleratorToHost(*static_cast<QKeyEvent*>(event))) return false;
        event->accept();
        return true;
      case QEvent::KeyPress:
        form->keyInput(*static_cast<QKeyEvent*>(event));
        return true;
      case QEvent::KeyRelease:
        return true;
      case QEvent::Resize: {
        if (ControlView* view = form->viewOfPart(watched)) view->placeChildren();
        else if (watched == form->clientArea()) form->placeRoots();
        return false;
      }
      default:
        break;
    }
    if (ControlView* view = form->viewOfPart(watched)) return view->handleInput(watched, event);
    return ControlView::swallowsInputEvent(event);
  } catch (...) {
    InitApplication();
    Application->HandleCurrentException(nullptr);
    return true;
  }
}
