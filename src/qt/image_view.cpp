/*
 * Shows a model image in a QLabel: sync decodes the picture bytes into a pixmap that is kept
 * between syncs, then applies stretching and alignment, and input goes to the shared click
 * handling.
 */
#include "qt/image_view.h"

#include <QLabel>
#include <QPixmap>

#include "qt/design_picture.h"
#include "ui/image.h"

ImageView::ImageView(TImage& image, FormView& form, QWidget* host)
    : ControlView(image, form), m_image(image), m_widget(new QLabel(host)) {}

QWidget* ImageView::widget() const { return m_widget; }

void ImageView::sync() {
  syncCommon(!m_image.Transparent);
  // Pictures rarely change; decode again only when the bytes did.
  if (m_image.Picture.size() != m_shownBytes) {
    m_shownBytes = m_image.Picture.size();
    QImage picture = qtb::decodeDesignPicture(m_image.Picture);
    // The transparent colour is taken from the picture itself. A null image has no pixel to
    // sample, so it skips this step and leaves the label empty.
    if (m_image.Transparent && !picture.isNull()) {
      picture = qtb::withTransparentColor(picture, qtb::cornerColor(picture));
    }
    m_widget->setPixmap(QPixmap::fromImage(picture));
  }
  m_widget->setScaledContents(m_image.Stretch);
  m_widget->setAlignment(m_image.Center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

bool ImageView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
