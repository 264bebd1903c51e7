#pragma once

#include "data/database.h"

// An installation keeps a PostgreSQL login for each of its server identifiers, of which one is in use.

namespace launcher {

/// "SV1" to "SV4".
const QStringList& serverIdentifiers();
/// Empty where none has been stored.
ServerLogin storedServerLogin(const QString& identifier);
void storeServerLogin(const QString& identifier, const ServerLogin& login);
/// Makes the login of the setting ServerIdentifyer the one with which the program starts. False, changing nothing, when
/// the identifier is unknown or has no login.
bool activateServerLogin();

}  // namespace launcher
