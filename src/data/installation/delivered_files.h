#pragma once

#include <QStringList>
#include <vector>

#include "core/folder.h"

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

/// What the delivered files brought to a shop's files, for the user; each file by its path in the installation.
struct DeliveredChanges {
  /// Files that the shop never changed, which took the version delivered now.
  QStringList renewed;
  /// A file that the shop changed and keeps, with the delivered file beside it ("name.neu") and what that version
  /// brings (empty where its line says nothing).
  struct Kept {
    QString file;
    QString delivered;
    QString brings;
  };
  std::vector<Kept> kept;
  /// Keys that a start file got, as "YolMain.ini [PostgreSQL] pgServerCheck=certificate".
  QStringList keys;

  void add(const DeliveredChanges& more);
  bool isEmpty() const { return renewed.isEmpty() && kept.empty() && keys.isEmpty(); }
};

/// The names of the files below the folder, with the folders on the way from it ("reports/kasse/kk_abr.html"), hidden
/// ones left out. A link, FIFO or device in a file's place is among them, for its reader to
/// refuse.
QStringList filesBelow(const Folder& folder);

/// Copies the files below the delivery's folder of that name (`part`: "program", "workstation", a folder of the sample
/// shop's files) that the target lacks. An INI file, delivered in UTF-8, gets keys as the recipient
/// says, with its secrets sealed. "name.dbf.csv", whose header cells read like "name:C20" and "preis:N8.2", becomes
/// the dBase file "name.dbf". Of the other files a shop has, those that are a version listed in the delivery's
/// "delivered-files.tsv" take the version delivered now; the shop's own stay as they are, with the version delivered
/// now beside each as "name.neu". A delivery without that folder brings nothing.
DeliveredChanges addDeliveredFiles(const Folder& delivery, const QString& part, const Folder& target,
                                   Recipient recipient);
