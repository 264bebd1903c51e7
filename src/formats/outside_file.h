#pragma once

#include <QDate>
#include <QStringView>
#include <optional>

#include "core/error.h"

// What every reader of a file that another program, a maker or a device writes has in common: the file is read and
// checked whole before anything stored changes, and a refusal names the file, the place in it and the field.

/// A file from outside refused as a whole. Its message names the file, the line or record and the field, and says
/// that nothing stored was changed.
class RefusedFile : public Refusal {
 public:
  RefusedFile(const QString& file, const QString& place, const QString& field, const QString& why);

  QString file;
  /// "Zeile 3", "Satz 2", "Sitzung 1000001": where in the file.
  QString place;
  QString field;
};

/// The line of a text counted from 0, as a place: "Zeile 1" for 0.
QString linePlace(qsizetype index);

/// The text of a file that other programs write in Windows-1252: a byte order mark says which encoding, and a file
/// that is valid UTF-8 and holds characters beyond ASCII was written in UTF-8 and is read so (Windows-1252 umlauts
/// are never valid UTF-8). Line breaks stay as they are.
QString fromExpectedWindows1252(const QByteArray& bytes);

/// A date of a file in a format of QDate ("yyyyMMdd", "dd.MM.yyyy"): blank is the empty date, a text that is no real
/// date (31.02., 20270231, 2027-01) gives nothing.
std::optional<QDate> fileDate(QStringView text, const QString& format);
