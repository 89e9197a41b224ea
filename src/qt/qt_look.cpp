#include "qt/qt_look.h"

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

void setColors(QWidget* widget, TColor background, TColor text, bool fillBackground) {
  const QColor bg = toQColor(background);
  const QColor fg = toQColor(text);
  QPalette p = widget->palette();
  if (p.color(QPalette::Window) != bg || p.color(QPalette::Base) != bg ||
      p.color(QPalette::WindowText) != fg || p.color(QPalette::Text) != fg) {
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Button, bg);
    p.setColor(QPalette::WindowText, fg);
    p.setColor(QPalette::Text, fg);
    p.setColor(QPalette::ButtonText, fg);
    widget->setPalette(p);
  }
  if (widget->autoFillBackground() != fillBackground) widget->setAutoFillBackground(fillBackground);
}

}  // namespace qtb
