#pragma once

#include "core/files.h"

#include <QStringList>
#include <memory>

/// The variable COMPUTERNAME, else the host's name.
QString computerName();
/// The terminal-server client's name, else the computer's.
QString workstationName();

/// Fills the installation's part of `folders()` from the INI files in the start folder, and answers the notices for
/// the user. Throws Error when zeltoinit.ini is missing or damaged (see core/start_files.h), and when there is no data
/// folder. An empty key has its default; so has an empty `DatabasePath`, with a notice.
QStringList findInstallation(const QString& startFolder);
/// Fills the workstation's part of `folders()`. Throws Error when the workstation has no folder.
void enterWorkstation(const QString& name);
/// Both.
QStringList SetPath(const QString& startFolder, const QString& workstation = workstationName());
