#pragma once
// BusyIndicator: the small window shown over the main window while a long call runs (the wait
// animation). It paints once when shown, since the call that follows blocks the event loop.

#include <QWidget>
#include <string>

class QLabel;

class BusyIndicator : public QWidget {
 public:
  explicit BusyIndicator(QWidget* parent);
  // Shows the indicator for a kind of work ("processando", "pesquisando", ...).
  void start(const std::string& kind);
  void stop();
  QString message() const;

 private:
  QLabel* m_label;
};
