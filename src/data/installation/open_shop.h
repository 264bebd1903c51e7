#pragma once

#include "core/start_folders.h"
#include "data/database.h"

/// Finds the installation's folders, loads settings and colours, and makes the shop's database the current one.
/// Answers the notices for the user; whatever keeps the program from starting is an Error.
QStringList openShop(const QString& startFolder, const QString& workstation = workstationName());
/// Closes the database and forgets folders, settings and colours.
void closeShop();

/// The container of the data folder or, with UsePostGreSql, the server of the settings.
std::unique_ptr<Database> openShopDatabase(Create create = Create::No);
/// The login of [PostgreSQL], checked as pgServerCheck says; an Error that names file, key and value for a check that
/// the program does not know.
ServerLogin serverLoginOfSettings();
/// The check's name in pgServerCheck: "certificate", "binding" or "none".
QString serverCheckName(ServerCheck check);
std::optional<ServerCheck> serverCheckNamed(const QString& name);
/// The installation's file of the roots that may sign the server's certificate, in its program folder.
QString serverRootCertificate();
/// Its name there.
inline constexpr const char* serverRootName = "server-root.crt";
DatabaseOptions shopDatabaseOptions();
