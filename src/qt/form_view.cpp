#include "qt/form_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "qt/control_view.h"
#include "qt/key_translation.h"
#include "qt/menu_bar_view.h"
#include "qt/qt_backend.h"
#include "qt/qt_look.h"
#include "qt/scroll_box_view.h"
#include "qt/view_factory.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/menu_item.h"
#include "ui/user_input.h"

FormView::FormView(TForm& form, QtBackend& backend) : m_form(form), m_backend(backend) {
  setObjectName(qtb::toQString(form.Name));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (form.Menu) {
    m_menu = std::make_unique<MenuBarView>(*form.Menu, *this);
    layout->addWidget(m_menu->menuBar());
  }
  m_client = new QWidget(this);
  m_client->setObjectName(QStringLiteral("client"));
  layout->addWidget(m_client, 1);
  const int w = form.ClientWidth > 0 ? form.ClientWidth : form.Width;
  const int h = form.ClientHeight > 0 ? form.ClientHeight : form.Height;
  m_designedClient = QSize(w, h);
  resize(w, h + (m_menu ? m_menu->menuBar()->sizeHint().height() : 0));
  registerPart(this, nullptr);
  registerPart(m_client, nullptr);
  build(form, nullptr);
  sync();
}

FormView::~FormView() {
  // The views only point at widgets this window owns; drop them before the widgets go.
  m_byPart.clear();
  m_views.clear();
}

void FormView::build(TWinControl& container, ControlView* parent) {
  for (TControl* child : container.Controls()) {
    QWidget* host = parent ? parent->hostFor(*child) : m_client;
    std::unique_ptr<ControlView> view = makeView(*child, *this, host);
    if (!view) continue;
    ControlView* raw = view.get();
    m_views.push_back(std::move(view));
    m_byControl[child] = raw;
    registerPart(raw->widget(), raw);
    if (parent) parent->addChild(raw);
    else m_roots.push_back(raw);
    if (raw->isContainer()) {
      if (auto* win = dynamic_cast<TWinControl*>(child)) build(*win, raw);
    }
  }
}

ControlView* FormView::viewOf(const TControl* control) const {
  auto it = m_byControl.find(control);
  return it == m_byControl.end() ? nullptr : it->second;
}

ControlView* FormView::viewOfPart(const QObject* part) const {
  auto it = m_byPart.find(part);
  return it == m_byPart.end() ? nullptr : it->second;
}

void FormView::registerPart(QObject* part, ControlView* view) {
  m_byPart[part] = view;
  m_backend.watch(part, this);
}

void FormView::sync() {
  if (m_dead) return;
  const QString title = qtb::plainCaption(m_form.Caption());
  if (windowTitle() != title) setWindowTitle(title);
  if (m_menu) m_menu->sync();
  for (ControlView* root : m_roots) syncTree(*root);
  placeRoots();
  syncFocus();
}

void FormView::syncTree(ControlView& view) {
  view.sync();
  for (ControlView* child : view.children()) syncTree(*child);
  view.placeChildren();
}

void FormView::syncFocus() {
  TWinControl* active = m_form.ActiveControl();
  ControlView* view = viewOf(active);
  QWidget* target = view ? view->focusTarget() : m_client;
  if (!target || !target->isVisibleTo(window())) target = m_client;
  // The styles draw the focus frame of check boxes, radio buttons and lists only in a window
  // whose focus moved by the keyboard; here every move is the model's, so it always shows.
  if (!window()->testAttribute(Qt::WA_KeyboardFocusChange)) window()->setAttribute(Qt::WA_KeyboardFocusChange);
  if (window()->focusWidget() != target || QApplication::focusWidget() != target) {
    target->setFocus(Qt::OtherFocusReason);
  }
  if (active == m_lastFocused) return;
  m_lastFocused = active;
  for (ControlView* outer = view ? view->parentView() : nullptr; outer; outer = outer->parentView()) {
    if (auto* box = dynamic_cast<ScrollBoxView*>(outer)) box->showWidget(target);
  }
}

void FormView::input(const std::function<void()>& fn) {
  if (m_dead || !m_backend.acceptsInput(*this)) return;
  try {
    fn();
  } catch (...) {
    // The entry points guard themselves; this only keeps anything else off Qt's event loop.
    InitApplication();
    Application->HandleCurrentException(&m_form);
  }
  // A dialog shown during the input took the activation; the window the user works in gets it
  // back, with the focus on the model's control.
  if (!m_dead && !QApplication::activeWindow() && isVisible()) window()->activateWindow();
  m_backend.afterInput();
}

void FormView::keyInput(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Paste)) {
    const std::string text = qtb::fromQString(QGuiApplication::clipboard()->text());
    input([&] { UserInput::Paste(m_form, text); });
    return;
  }
  // The window's own close key, as its close box.
  if (event.key() == Qt::Key_F4 && event.modifiers() == Qt::ControlModifier) {
    input([&] { UserInput::Close(m_form); });
    return;
  }
  const qtb::ModelKey key = qtb::translateKey(event);
  if (key.kind == qtb::ModelKey::Kind::None) return;
  if (key.kind == qtb::ModelKey::Kind::Key && key.key == VK_F1) m_backend.helpRequested(m_form);
  input([&] {
    if (key.kind == qtb::ModelKey::Kind::Text) UserInput::Type(m_form, key.text);
    else UserInput::Key(m_form, key.key, key.shift);
  });
}

bool FormView::leavesAcceleratorToHost(const QKeyEvent& event) const {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::ShiftModifier;
  if (mods != Qt::AltModifier) return false;
  const int key = event.key();
  const bool letter = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
  if (!letter) return false;
  return !m_form.Menu || !EntryWithHotkey(*m_form.Menu->Items(), static_cast<char>(key));
}

void FormView::fitFrame(QWidget& frame) {
  // The menu bar's real height is known only once the window is shown and laid out.
  if (layout()) layout()->activate();
  const QSize missing = m_designedClient - m_client->size();
  if (!missing.isNull()) frame.resize(frame.size() + missing);
  if (layout()) layout()->activate();
}

QSize FormView::sizeHint() const {
  const int menuHeight = m_menu ? m_menu->menuBar()->sizeHint().height() : 0;
  return m_designedClient + QSize(0, menuHeight);
}

void FormView::placeRoots() {
  if (!m_dead) placeViews(m_roots, QRect(QPoint(0, 0), m_client->size()));
}
