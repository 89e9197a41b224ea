#pragma once
// FormView: the Qt window content of one model form: its menu bar and client area with a view
// per control. It routes the keyboard to the model, runs each user input and keeps the Qt focus
// on the model's focused control.

#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ControlView;
class MenuBarView;
class QtBackend;
class QKeyEvent;
class TControl;
class TForm;
class TWinControl;

class FormView : public QWidget {
 public:
  FormView(TForm& form, QtBackend& backend);
  ~FormView() override;

  TForm& form() const { return m_form; }
  QtBackend& backend() const { return m_backend; }
  // The area below the menu bar that holds the form's controls.
  QWidget* clientArea() const { return m_client; }

  // The view of a control, or nullptr.
  ControlView* viewOf(const TControl* control) const;
  // The view an object (a widget or one of its parts) belongs to, or nullptr.
  ControlView* viewOfPart(const QObject* part) const;
  // Makes input events on part go to view->handleInput.
  void registerPart(QObject* part, ControlView* view);

  // Copies the whole model into the widgets: every view, the menu, the caption, the focus.
  void sync();
  // Runs one user input of this form (fn calls the model's entry points), then every form is
  // synced. Input that arrives while a modal dialog of the model is open is dropped.
  void input(const std::function<void()>& fn);
  // A key on any part of the form: it goes to the model's focused control.
  void keyInput(const QKeyEvent& event);
  // Whether the key is Alt and a letter or digit that no entry of the form's menu bar uses.
  bool leavesAcceleratorToHost(const QKeyEvent& event) const;

  // The form is gone from the model: nothing may touch it any more.
  void markDead() { m_dead = true; }
  bool dead() const { return m_dead; }
  // Resizes the window frame that holds this view so that the client area gets the form's
  // designed client size (the menu bar and the frame come on top).
  void fitFrame(QWidget& frame);
  // Places the form's top-level controls in the client area (after a resize too).
  void placeRoots();
  // The designed size with the menu bar: what a frame that arranges its windows (an MDI area's
  // cascade) gives the form, rather than the small hint of its empty layout.
  QSize sizeHint() const override;

 private:
  void build(TWinControl& container, ControlView* parent);
  void syncTree(ControlView& view);
  void syncFocus();

  TForm& m_form;
  QtBackend& m_backend;
  QWidget* m_client = nullptr;
  std::unique_ptr<MenuBarView> m_menu;
  std::vector<std::unique_ptr<ControlView>> m_views;
  std::vector<ControlView*> m_roots;
  std::unordered_map<const TControl*, ControlView*> m_byControl;
  std::unordered_map<const QObject*, ControlView*> m_byPart;
  bool m_dead = false;
  QSize m_designedClient;
  // The control that had the focus at the last sync: a new one is scrolled into sight.
  const TWinControl* m_lastFocused = nullptr;
};
