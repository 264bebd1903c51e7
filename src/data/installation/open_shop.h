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
ServerLogin serverLoginOfSettings();
DatabaseOptions shopDatabaseOptions();
