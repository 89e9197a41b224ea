#pragma once
// HostPlaces: where ger-host's windows were, kept between starts in ger-host.ini beside the
// suite's impostos.conf: the main window's geometry and the position of each form's window.

#include <QPoint>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

class QSettings;
class QWidget;

// ger-host.ini in the folder of impostos.conf (which follows IMPOSTOS_CONFIG and XDG_CONFIG_HOME).
std::filesystem::path hostPlacesPath();

class HostPlaces {
 public:
  explicit HostPlaces(const std::filesystem::path& file = hostPlacesPath());
  ~HostPlaces();

  void saveMainWindow(const QWidget& window);
  // Gives the window its saved geometry; false when none was saved (or it is unreadable).
  bool restoreMainWindow(QWidget& window) const;
  // The position of a form's window (by the form's name) inside the main window's area.
  void saveFormPosition(const QString& form, const QPoint& position);
  std::optional<QPoint> formPosition(const QString& form) const;

 private:
  std::unique_ptr<QSettings> m_ini;
};
