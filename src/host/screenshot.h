#pragma once
// Renders a window into a PNG file.

#include <QString>

class QWidget;

// Lets pending layout and paint events run, then grabs the window. False when the file could
// not be written.
bool writeScreenshot(QWidget& window, const QString& file);
