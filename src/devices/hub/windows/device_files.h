#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "devices/hub/rules/readers.h"

namespace devices {

/// The file to read: none, the only one, or the one the user picks in the folder when there are several or when
/// `alsoOffered` are files that need a look first. Empty when there is none or the user cancels.
QString chooseDeviceFile(const QString& folder, const QStringList& files, const QString& extension,
                         const QStringList& alsoOffered = {});
/// "korrekt importiert … gelöscht werden?": deletes the file on Yes, which is not the preset.
void offerToDelete(const QString& path);
/// "Es Sind keine Daten für Name Vorname vorhanden."
void sayNoData(const QString& surname, const QString& firstName);

/// What one import of a device's result file has of its own; choosing, reading, refusing, stamping and offering the
/// file for deletion are the same for all.
struct DeviceFileImport {
  QString folder;
  QString extension = "xml";
  /// What is told when the folder holds no such file; without it the import ends without a word.
  std::function<QString()> whenNone = {};
  /// What a file is that `read` refuses, after "Die Datei <path> wird nicht übernommen: sie ".
  QString refused = "enthält keine Messung";
  /// Reads the file's bytes into the values; false when they hold no measurement.
  std::function<bool(const QByteArray& bytes)> read;
  /// Stamps the values with today's date and the time; for a file that does not say when it was measured.
  bool stampsDay = true;
  /// Keeps the file's path in `xmlfilename`.
  bool keepsFileName = true;
  /// Stores what was read, where the import stores it itself.
  std::function<void()> store = {};
  bool offersDeletion = true;
};

/// Chooses the file, reads it whole and refuses one that breaks off or holds no measurement, naming the file and what
/// is wrong, then stamps and stores the values and offers to delete the file once they are stored. False when nothing
/// was taken.
bool importDeviceFile(DeviceRead& read, const DeviceFileImport& import);

}  // namespace devices
