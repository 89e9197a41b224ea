/*
 * Handles pending events before grabbing the window, so the PNG shows its current layout.
 */
#include "host/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

bool writeScreenshot(QWidget& window, const QString& file) {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  const QPixmap image = window.grab();
  return !image.isNull() && image.save(file, "PNG");
}
