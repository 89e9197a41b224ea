#pragma once
// makeView: the view class for a model control, chosen by the control's class.

#include <memory>

class ControlView;
class FormView;
class QWidget;
class TControl;

// The view of control with its widget created in host; every control gets one (an unknown
// windowed control becomes a plain container, so its children still show).
std::unique_ptr<ControlView> makeView(TControl& control, FormView& form, QWidget* host);
