/*
 * Brings the result file of a device into the values of a `DeviceRead`. `importDeviceFile` lists
 * the folder, settles on one file, passes its bytes to the import's own `read`, and stamps, stores
 * and offers deletion only after that succeeded. Whatever is wrong with the content travels as a
 * `FileFault` to one handler, which reports it and ends the import with false.
 */
#include "devices/hub/windows/device_files.h"

#include <QFile>

#include "core/clock.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/xml_path.h"
#include "frame/message_box.h"

namespace devices {

QString chooseDeviceFile(const QString& folder, const QStringList& files, const QString& extension,
                         const QStringList& alsoOffered) {
  if (files.isEmpty() && alsoOffered.isEmpty()) return {};
  // A single file is taken without asking only while `alsoOffered` is empty; one file there is
  // enough to open the picker.
  if (files.size() == 1 && alsoOffered.isEmpty()) return files.front();
  return chooseFile("Messdatei wählen", "Messdateien (*." + extension + ")", folder);
}

void offerToDelete(const QString& path) {
  const QString question =
      "Die Daten wurden von " + path.trimmed() + " korrekt importiert. Soll die Importdatei jetzt gelöscht werden?";
  if (!confirm(question, YOL_LOC, Answer::No)) return;
  if (const std::optional<Folder::Entry> file = chosenFile(path)) file->folder.remove(file->name);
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
  const QByteArray bytes = readChosenFile(file);
  try {
    // Only XML is checked for breaking off, and an empty file skips the check, so `read` decides
    // about it.
    if (sameText(import.extension, u"xml") && !bytes.isEmpty()) {
      if (const QString place = xmlBreak(bytes); !place.isEmpty())
        throw FileFault(place, "bricht ab (die Datei ist unvollständig oder keine XML-Datei)");
    }
    if (!import.read(bytes)) throw FileFault({}, import.refused);
  } catch (const FileFault& fault) {
    refuseFile(read, file, fault);
    return false;
  }
  if (import.stampsDay) {
    read.values.datum = today();
    read.values.uhrzeit = timeText();
  }
  if (import.keepsFileName) read.values.xmlfilename = file;
  if (import.store) import.store();
  // A file is offered for deletion once what it held is stored: at once where the import stores it, else once the
  // hub has taken the values.
  if (import.offersDeletion && read.storedItself) {
    offerToDelete(file);
  } else if (import.offersDeletion) {
    // The path is captured by value because the step runs after this function has returned. If the
    // preview is cancelled, the hub does not run it and the file stays.
    read.whenTaken.push_back([file] { offerToDelete(file); });
  }
  return true;
}

}  // namespace devices
