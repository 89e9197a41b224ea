#pragma once
// ImageView: a design picture shown on the form.

#include "qt/control_view.h"

class QLabel;
class TImage;

class ImageView : public ControlView {
 public:
  ImageView(TImage& image, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TImage& m_image;
  QLabel* m_widget;
  std::size_t m_shownBytes = 0;
};
