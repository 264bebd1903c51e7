#pragma once

#include <QList>
#include <QString>

// Small services of the operating system.

/// A new identifier of 38 characters: "{0A1B2C3D-...}".
QString createGuid();
/// The system's text for one of its error numbers, without a line break at its end.
QString GetSystemErrorMsg(int errorNumber);
/// Whether the program runs with an administrator's rights. Outside Windows nothing that we do needs them, so the
/// question does not arise and the answer is yes.
bool isadmin();

/// Writes 32-bit numbers into a key below HKEY_LOCAL_MACHINE, which is made when it is missing. A Refusal tells when
/// that is not allowed or the system has no registry.
void writeRegistryNumbers(const QString& key, const QList<std::pair<QString, int>>& values);
