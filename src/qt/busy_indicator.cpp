/*
 * Builds and shows a small frameless wait window. start sets the text, centres the window on its
 * parent, shows it and has it painted before returning; stop only hides it, so the same window can
 * be started again.
 */
#include "qt/busy_indicator.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QString messageFor(const std::string& kind) {
  if (kind == "pesquisando") return QStringLiteral("Pesquisando, aguarde...");
  if (kind == "copiando") return QStringLiteral("Copiando, aguarde...");
  if (kind == "imprimindo") return QStringLiteral("Imprimindo, aguarde...");
  return QStringLiteral("Processando, aguarde...");
}

}  // namespace

BusyIndicator::BusyIndicator(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_label(new QLabel(this)) {
  setObjectName(QStringLiteral("BusyIndicator"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  auto* bar = new QProgressBar(this);
  // An empty range makes the bar show activity without a percentage.
  bar->setRange(0, 0);
  layout->addWidget(bar);
  setFixedSize(260, 70);
}

void BusyIndicator::start(const std::string& kind) {
  m_label->setText(messageFor(kind));
  if (QWidget* p = parentWidget()) {
    // Half of 260 by 70 is taken off: the corner lands 130 left of and 35 above the parent's
    // centre.
    move(p->mapToGlobal(p->rect().center()) - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  // The call that follows blocks the loop: paint now, take no input.
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyIndicator::stop() { hide(); }

QString BusyIndicator::message() const { return m_label->text(); }
