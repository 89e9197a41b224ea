/*
 * Keeps window places in an ini file through QSettings, the main window under one key and each
 * form under a key made from its name. Each save is synced to the file at once rather than left
 * for a later write.
 */
#include "host/host_places.h"

#include <QSettings>
#include <QWidget>

#include "brv/borvane_settings.h"

namespace {

const QString kMainWindowKey = QStringLiteral("janela/geometria");

QString formKey(const QString& form) { return QStringLiteral("formularios/%1/posicao").arg(form); }

}  // namespace

std::filesystem::path hostPlacesPath() { return BorvaneConfigPath().parent_path() / "ger-host.ini"; }

HostPlaces::HostPlaces(const std::filesystem::path& file)
    : m_ini(std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat)) {}

// Defined here, where QSettings is complete, because unique_ptr needs that to delete it.
HostPlaces::~HostPlaces() = default;

void HostPlaces::saveMainWindow(const QWidget& window) {
  m_ini->setValue(kMainWindowKey, window.saveGeometry());
  m_ini->sync();
}

bool HostPlaces::restoreMainWindow(QWidget& window) const {
  const QByteArray geometry = m_ini->value(kMainWindowKey).toByteArray();
  return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void HostPlaces::saveFormPosition(const QString& form, const QPoint& position) {
  m_ini->setValue(formKey(form), position);
  m_ini->sync();
}

std::optional<QPoint> HostPlaces::formPosition(const QString& form) const {
  const QVariant value = m_ini->value(formKey(form));
  // A missing key gives an invalid QVariant, so the form has no saved position.
  if (!value.canConvert<QPoint>() || !value.isValid()) return std::nullopt;
  return value.toPoint();
}
