#include "devices/hub/windows/device_files.h"

#include <QFile>

#include "core/clock.h"
#include "core/files.h"
#include "devices/hub/rules/device_folders.h"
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
  if (confirm(question, YOL_LOC, Answer::No)) removeFile(path);
}

void sayNoData(const QString& surname, const QString& firstName) { warn(noDataFor(surname, firstName)); }

bool importDeviceFile(DeviceRead& read, const DeviceFileImport& import) {
  const QStringList files = filesWithExtension(import.folder, import.extension);
  if (files.isEmpty() && import.whenNone) {
    read.message = import.whenNone();
    return false;
  }
  const QString file = chooseDeviceFile(import.folder, files, import.extension);
  if (file.isEmpty()) return false;
  if (!import.read(readFile(file))) {
    read.message = "Die Datei " + file + " " + import.refused + "; es wurde nichts übernommen.";
    return false;
  }
  if (import.stampsDay) {
    read.values.datum = today();
    read.values.uhrzeit = timeText();
  }
  if (import.keepsFileName) read.values.xmlfilename = file;
  if (import.store) import.store();
  if (import.offersDeletion) offerToDelete(file);
  return true;
}

}  // namespace devices
