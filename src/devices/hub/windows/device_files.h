#pragma once

#include <QString>
#include <QStringList>

namespace devices {

/// The file to read: none, the only one, or the one the user picks in the folder when there are several or when
/// `alsoOffered` are files that need a look first. Empty when there is none or the user cancels.
QString chooseDeviceFile(const QString& folder, const QStringList& files, const QString& extension,
                         const QStringList& alsoOffered = {});
/// "korrekt importiert … gelöscht werden?": deletes the file on Yes, which is not the preset.
void offerToDelete(const QString& path);
/// "Es Sind keine Daten für Name Vorname vorhanden."
void sayNoData(const QString& surname, const QString& firstName);

}  // namespace devices
