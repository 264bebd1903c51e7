#include "devices/hub/rules/file_faults.h"

#include "core/shop_folders.h"
#include "devices/hub/rules/readers.h"
#include "formats/outside_file.h"

namespace devices {

FileFault::FileFault(const QString& place, const QString& why, bool stillWritten)
    : Refusal(place + ": " + why), place(place), why(why), stillWritten(stillWritten) {}

QString recordPlace(qsizetype record, const QString& field) {
  return "Satz " + QString::number(record) + (field.isEmpty() ? QString() : ", Feld „" + field + "“");
}

QString linePlace(qsizetype line, const QString& field) {
  return ::linePlace(line - 1) + (field.isEmpty() ? QString() : ", Feld „" + field + "“");
}

void requireEndedLastLine(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r')) return;
  const qsizetype lines =
      bytes.count("\r\n") + bytes.count('\r') - bytes.count("\r\n") + bytes.count('\n') - bytes.count("\r\n") + 1;
  throw FileFault(linePlace(lines), "ist noch nicht zu Ende geschrieben", true);
}

QString refusalMessage(const QString& file, const FileFault& fault) {
  if (fault.stillWritten) {
    return "Die Datei " + file + " wird noch geschrieben: " + fault.place + " " + fault.why +
           ". Es wurde nichts geändert; sie bleibt für das nächste Einlesen liegen.";
  }
  if (fault.place.isEmpty())
    return "Die Datei " + file + " wurde nicht übernommen: sie " + fault.why + ". Es wurde nichts geändert.";
  return RefusedFile(file, fault.place, {}, fault.why).message();
}

void refuseFile(DeviceRead& read, const QString& file, const FileFault& fault) {
  read.message = refusalMessage(file, fault);
  read.refused = true;
}

void replaceReadPart(const QString& file, const QByteArray& read, const QByteArray& kept) {
  if (const std::optional<Folder::Entry> found = chosenFile(file)) found->folder.replaceStart(found->name, read, kept);
}

}  // namespace devices
