#pragma once

#include <QString>

/// Whose files a delivery goes to, which decides what becomes of a start file (zeltoinit.ini, YolMain.ini,
/// YolLocal.ini, see core/start_files.h) that is there or missing.
enum class Recipient {
  /// A new installation or workstation: a missing start file is delivered whole.
  New,
  /// A shop's or a workstation's that it knows: a start file must be there and sound, as the start reads it, and gets
  /// only the keys of later versions.
  Existing,
  /// The sample shop, put on top of a new one: an INI file gets the keys that it lacks.
  Sample,
};

/// Copies the files below a folder that the target lacks, and leaves the others as they are. An INI file, delivered in
/// UTF-8, gets keys as the recipient says, with its secrets sealed. "name.dbf.csv", whose header cells read like
/// "name:C20" and "preis:N8.2", becomes the dBase file "name.dbf".
void addDeliveredFiles(const QString& sourceFolder, const QString& targetFolder, Recipient recipient);
