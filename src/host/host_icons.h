#pragma once
// The icons of ger-host's windows, drawn at run time so that they scale to any size asked for.

#include <QIcon>
#include <QString>

// The suite's own icon: the main window, the application and forms without one of their own.
QIcon applicationIcon();
// The tax register's icon: a sheet with a percent sign.
QIcon registerIcon();
// The icon of a form's window by the form's name.
QIcon formIcon(const QString& formName);
