#pragma once

#include <QString>
#include <QStringList>

// Finding a device's result files in the folder that the settings name. Names from data are matched literally and
// in any letter case; nothing outside the folder is found.

namespace devices {

/// The files of the folder with that extension ("xml"), sorted by name.
QStringList filesWithExtension(const QString& folder, const QString& extension);

/// A customer's export files: "Name_Vorname_….xml". With `otherText` a name may also stand after other text; those
/// where a letter stands right before the surname are only `similar`, since they belong to another surname.
struct CustomerFiles {
  QStringList files;
  QStringList similar;
};
CustomerFiles customerFiles(const QString& folder, const QString& surname, const QString& firstName,
                            const QString& extension, bool otherText = false);

}  // namespace devices
