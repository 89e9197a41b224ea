#pragma once
// How the model's colours, fonts and captions look in Qt: one place for the palette, the font
// mapping and the accelerator markers, so every view draws them alike.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "ui/graphics.h"

class QWidget;

namespace qtb {

// A model colour (system colours resolved with the classic light palette).
QColor toQColor(TColor color);
// The model's font at the screen size the designs were made for (96 dots per inch).
QFont toQFont(const TFont& font);
QString toQString(const std::string& text);
std::string fromQString(const QString& text);
// A caption without its `&` markers, for widgets that show no accelerators.
QString plainCaption(const std::string& caption);
// The style's text colour of a disabled control.
QColor disabledTextColor();
// Sets the background and text colours of a widget's palette (only when they changed); a disabled
// widget keeps the background and shows the style's disabled text colour.
void setColors(QWidget* widget, TColor background, TColor text, bool fillBackground);

}  // namespace qtb
