#pragma once

#include "data/database.h"

// An installation keeps a PostgreSQL login for each of its server identifiers, of which one is in use.

namespace launcher {

/// "SV1" to "SV4".
const QStringList& serverIdentifiers();
/// Empty where none has been stored.
ServerLogin storedServerLogin(const QString& identifier);
/// Keeps the login under its identifier and makes it the one with which the program starts. A container that the
/// program works on is set aside.
void activateServerLogin(const QString& identifier, const ServerLogin& login);
/// The program starts on the data folder's container again, also on one that was set aside; the logins stay.
void deactivateServer();

}  // namespace launcher
