#include "devices/hub/windows/device_files.h"

#include <QFile>

#include "devices/hub/rules/readers.h"
#include "frame/message_box.h"

namespace devices {

QString chooseDeviceFile(const QString& folder, const QStringList& files, const QString& extension,
                         const QStringList& alsoOffered) {
  if (files.isEmpty() && alsoOffered.isEmpty()) return {};
  if (files.size() == 1 && alsoOffered.isEmpty()) return files.front();
  return chooseFile("Messdatei wählen", "Messdateien (*." + extension + ")", folder);
}

void offerToDelete(const QString& path) {
  const QString question =
      "Die Daten wurden von " + path.trimmed() + " korrekt importiert. Soll die Importdatei jetzt gelöscht werden?";
  if (confirm(question, YOL_LOC, Answer::No)) QFile::remove(path);
}

void sayNoData(const QString& surname, const QString& firstName) { warn(noDataFor(surname, firstName)); }

}  // namespace devices
