#pragma once

#include <QByteArray>
#include <QString>

#include "core/error.h"

// A device's file that is not taken, and where it fails. The rules that read a device's bytes do not know its file:
// they throw a `FileFault` with the place, and the reader words it with the file as every outside file is refused
// (`RefusedFile`), or as a file still being written that is left for the next read.

namespace devices {

struct DeviceRead;

/// What a device's file lacks, found by a rule that reads its bytes; the reader that knows the file names it.
class FileFault : public Refusal {
 public:
  /// `place` is the record or line and the field ("Satz 2, Feld „Achse links“"), `why` what is wrong there.
  FileFault(const QString& place, const QString& why, bool stillWritten = false);

  QString place, why;
  /// The device is still writing the file: it is left for the next read.
  bool stillWritten;
};

/// "Satz 2, Feld „Achse links“", or only the record where no field is to blame.
QString recordPlace(qsizetype record, const QString& field = {});
/// "Zeile 12, Feld „RSPH“", the line counted from 1 (`linePlace` of the outside files counts from 0).
QString linePlace(qsizetype line, const QString& field = {});

/// A file of lines whose last line has no line break yet is still being written: a `FileFault` naming that line.
void requireEndedLastLine(const QByteArray& bytes);

/// The refusal of `RefusedFile` ("Die Datei … wurde nicht übernommen: Zeile 2, Feld „RCYL“: ist keine Zahl. Es wurde
/// nichts geändert."), or for a file still being written "Die Datei … wird noch geschrieben: … Es wurde nichts
/// geändert; sie bleibt für das nächste Einlesen liegen."
QString refusalMessage(const QString& file, const FileFault& fault);
/// The read is refused with that message: the hub shows it, and offers and stores nothing.
void refuseFile(DeviceRead& read, const QString& file, const FileFault& fault);

/// Gives the file the bytes `kept` in place of the `read` bytes it began with, keeping what the device appended
/// since; a file that no longer begins with them is left as it is.
void replaceReadPart(const QString& file, const QByteArray& read, const QByteArray& kept);

}  // namespace devices
