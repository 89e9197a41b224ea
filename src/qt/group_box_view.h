/*
 * Shows a model group box as a QGroupBox that reports itself as a container and places its
 * children within clientRect().
 */
#pragma once
// GroupBoxView: a captioned frame around other controls.

#include "qt/control_view.h"

class QGroupBox;
class TGroupBox;

class GroupBoxView : public ControlView {
 public:
  GroupBoxView(TGroupBox& group, FormView& form, QWidget* host);
  QWidget* widget() const override;
  bool isContainer() const override { return true; }
  QRect clientRect() const override;
  void sync() override;

 private:
  TGroupBox& m_group;
  QGroupBox* m_widget;
};
