#pragma once

#include <QString>

/// Copies the files below a folder that the target lacks, and leaves the others as they are. An INI file, delivered in
/// UTF-8, gets the keys that it lacks, with its secrets sealed. "name.dbf.csv", whose header cells read like
/// "name:C20" and "preis:N8.2", becomes the dBase file "name.dbf".
void addDeliveredFiles(const QString& sourceFolder, const QString& targetFolder);
