#include "devices/hub/rules/file_faults.h"

#include "core/files.h"
#include "devices/hub/rules/readers.h"

namespace devices {

FileFault::FileFault(const QString& place, const QString& why, bool stillWritten)
    : Refusal(place + ": " + why), place(place), why(why), stillWritten(stillWritten) {}

QString recordPlace(qsizetype record, const QString& field) {
  return "Satz " + QString::number(record) + (field.isEmpty() ? QString() : ", Feld „" + field + "“");
}

QString linePlace(qsizetype line, const QString& field) {
  return "Zeile " + QString::number(line) + (field.isEmpty() ? QString() : ", Feld „" + field + "“");
}

void requireEndedLastLine(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r')) return;
  const qsizetype lines =
      bytes.count("\r\n") + bytes.count('\r') - bytes.count("\r\n") + bytes.count('\n') - bytes.count("\r\n") + 1;
  throw FileFault(linePlace(lines), "ist noch nicht zu Ende geschrieben", true);
}

QString refusalMessage(const QString& file, const FileFault& fault) {
  const QString head = fault.stillWritten ? "Die Datei " + file + " wird noch geschrieben"
                                          : "Die Datei " + file + " wird nicht übernommen";
  const QString tail = fault.stillWritten ? " Es wurde nichts geändert; sie bleibt für das nächste Einlesen liegen."
                                          : " Es wurde nichts geändert.";
  return head + (fault.place.isEmpty() ? ": sie " : ": " + fault.place + " ") + fault.why + "." + tail;
}

void refuseFile(DeviceRead& read, const QString& file, const FileFault& fault) {
  read.message = refusalMessage(file, fault);
  read.refused = true;
}

void replaceReadPart(const QString& file, const QByteArray& read, const QByteArray& kept) {
  const std::optional<QByteArray> now = readFileIfThere(file);
  if (!now || !now->startsWith(read)) return;
  writeFileWhole(file, kept + now->mid(read.size()));
}

}  // namespace devices
