#pragma once

#include <QSqlDatabase>

#include "data/database.h"

/// The ZIZO 4 side of a test: a fresh database on the test server with the tables that the link reads and writes,
/// open under the connection name. Remove the connection when the test ends.
QSqlDatabase zizo4Database(const ServerLogin& login, const QString& connection);
