/*
 * Gives readers of foreign files a common way to decode text, to read dates and to word a refusal.
 */
#include "formats/outside_file.h"

#include <QStringDecoder>

#include "core/text.h"
#include "core/windows_text.h"

RefusedFile::RefusedFile(const QString& file, const QString& place, const QString& field, const QString& why)
    // What a damaged file holds may be any bytes: its control characters become blanks in the message.
    : Refusal(withControlsAsBlanks(QString("Die Datei %1 wurde nicht übernommen: %2%3: %4. Es wurde nichts geändert.")
                                       .arg(file, place, field.isEmpty() ? QString() : ", Feld " + field, why))),
      file(file),
      place(place),
      field(field) {}

QString linePlace(qsizetype index) { return QString("Zeile %1").arg(index + 1); }

QString fromExpectedWindows1252(const QByteArray& bytes) {
  if (const auto marked = QStringConverter::encodingForData(bytes)) return QStringDecoder(*marked).decode(bytes);
  const bool ascii = std::ranges::all_of(bytes, [](char byte) { return quint8(byte) < 0x80; });
  if (!ascii) {
    // Stateless, so that a sequence cut off at the end of the bytes counts as an error instead of
    // waiting for more; such a text is then read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    if (!utf8.hasError()) return decoded;
  }
  return fromWindows1252(bytes);
}

std::optional<QDate> fileDate(QStringView text, const QString& format) {
  const QStringView trimmed = text.trimmed();
  // A blank field gives an optional that holds an empty date, so a caller has to tell it from
  // nullopt, the unreadable text.
  if (trimmed.isEmpty()) return QDate();
  const QDate date = QDate::fromString(trimmed.toString(), format);
  if (!date.isValid()) return std::nullopt;
  return date;
}
