#include "qt/qt_look.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "ui/menu_item.h"

namespace qtb {

QColor toQColor(TColor color) {
  const std::uint32_t rgb = ColorToRGB(color);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont toQFont(const TFont& font) {
  // The designs were laid out for a narrow 8-point sans serif; the condensed face keeps the
  // captions inside the widths the designer gave them.
  QFont f(QStringLiteral("DejaVu Sans Condensed"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(8, (font.Size * 96 + 36) / 72));
  f.setBold(font.Bold());
  f.setItalic((font.Style & fsItalic) != 0);
  f.setUnderline((font.Style & fsUnderline) != 0);
  f.setStrikeOut((font.Style & fsStrikeOut) != 0);
  return f;
}

QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string fromQString(const QString& text) { return text.toUtf8().toStdString(); }

QString plainCaption(const std::string& caption) { return toQString(StripHotkey(caption)); }

QColor disabledTextColor() { return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText); }

void setColors(QWidget* widget, TColor background, TColor text, bool fillBackground) {
  const QColor bg = toQColor(background);
  const QColor fg = toQColor(text);
  const QColor grey = disabledTextColor();
  QPalette p = widget->palette();
  const bool same = p.color(QPalette::Active, QPalette::Window) == bg &&
                    p.color(QPalette::Disabled, QPalette::Base) == bg &&
                    p.color(QPalette::Active, QPalette::WindowText) == fg &&
                    p.color(QPalette::Disabled, QPalette::Text) == grey;
  if (!same) {
    // The background is the design's in every state (a greyed edit keeps its button face, a
    // required field its information colour); only the text greys out when disabled.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, bg);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      p.setColor(QPalette::Active, role, fg);
      p.setColor(QPalette::Inactive, role, fg);
      p.setColor(QPalette::Disabled, role, grey);
    }
    widget->setPalette(p);
  }
  if (widget->autoFillBackground() != fillBackground) widget->setAutoFillBackground(fillBackground);
}

}  // namespace qtb
