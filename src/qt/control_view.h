#pragma once
// ControlView: the Qt face of one model control. A view owns no state of its own: sync() copies
// the model into its widget, and the user's input on the widget (handleInput) is turned into the
// model's user-input entry points. The widget itself is never edited by the user directly.

#include <QRect>
#include <QString>
#include <vector>

class FormView;
class QEvent;
class QObject;
class QWidget;
class TControl;

class ControlView {
 public:
  ControlView(TControl& control, FormView& form);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  TControl& control() const { return m_control; }
  FormView& form() const { return m_form; }
  virtual QWidget* widget() const = 0;
  // The widget that takes the keyboard focus when the model focuses the control.
  virtual QWidget* focusTarget() const { return widget(); }
  // Whether child controls are placed inside this view (panels, groups, pages, scroll boxes).
  virtual bool isContainer() const { return false; }
  // The widget a child's widget is created in (nullptr: the view adopts it in childAdded).
  virtual QWidget* hostFor(TControl& child) const;
  virtual void childAdded(ControlView& child);
  // The rectangle aligned children share, in the host widget's coordinates.
  virtual QRect clientRect() const;

  // The rectangle the control occupies when it is not aligned (the design's, or the size an
  // auto-sized label takes for its caption).
  virtual QRect designedRect() const;

  // Copies the model's state into the widget.
  virtual void sync();
  // An input event on one of the view's parts; true when it was used (Qt must not see it).
  virtual bool handleInput(QObject* part, QEvent* event);

  ControlView* parentView() const { return m_parent; }
  const std::vector<ControlView*>& children() const { return m_children; }
  void addChild(ControlView* child);
  // Positions the children inside clientRect() (see placeViews).
  virtual void placeChildren();

 protected:
  // Enabled, visible, font, colours and hint, shared by every view. Pages leave their
  // visibility to the tab widget (syncVisible false).
  void syncCommon(bool fillBackground, bool syncVisible = true);
  // The caption as it fits in room pixels of the widget's font: whole, or cut at the end with an
  // ellipsis, the whole text then shown as the tooltip (unless the control has a hint of its own).
  QString fittedCaption(const QString& caption, int room);
  // The usual mouse handling of a clickable control: press eaten, a release inside clicks.
  bool clickInput(QObject* part, QEvent* event);
  static bool swallowsInput(QEvent* event) { return swallowsInputEvent(event); }

 public:
  // Whether an event is user input a widget would act on by itself (mouse, context menu, drop,
  // input method): views swallow those so the widget never changes itself.
  static bool swallowsInputEvent(QEvent* event);

 private:
  TControl& m_control;
  FormView& m_form;
  ControlView* m_parent = nullptr;
  std::vector<ControlView*> m_children;
  // The whole caption of the last fittedCaption that had to be cut, the tooltip then.
  QString m_cutCaption;
};

// Positions views that share a parent inside the rectangle free: Align first (top, bottom,
// left, right, then client), the others at their designed rectangle.
void placeViews(const std::vector<ControlView*>& views, QRect free);
