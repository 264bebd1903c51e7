#include "devices/hub/rules/device_values.h"

#include "core/files.h"
#include "core/numbers.h"
#include "devices/hub/rules/file_faults.h"

namespace devices {

Decimal deviceNumber(QStringView text) { return leadingNumber(text); }

Decimal reducedAxis(Decimal axis) {
  while (axis > Decimal(180)) axis -= 180;
  while (axis < Decimal(0)) axis += 180;
  return axis;
}

Decimal makeval(const QString& input, const QString& side) {
  const qsizetype semicolon = input.indexOf(';');
  if (side == "R") return semicolon < 0 ? Decimal() : deviceNumber(QStringView(input).left(semicolon + 1));
  if (side == "L") return deviceNumber(semicolon < 0 ? QStringView(input) : QStringView(input).mid(semicolon + 1));
  return 0;
}

QDate makeyoldate(const QString& input) {
  if (input.size() < 10) return {};
  bool dayRead = false, monthRead = false, yearRead = false;
  const int day = input.mid(8, 2).toInt(&dayRead);
  const int month = input.mid(5, 2).toInt(&monthRead);
  const int year = input.left(4).toInt(&yearRead);
  const QDate date(year, month, day);
  return dayRead && monthRead && yearRead && date.isValid() ? date : QDate();
}

QString utf82unicode(const QString& input) {
  static const std::pair<const char*, QChar> letters[] = {{"\xC3\x84", u'Ä'}, {"\xC3\x96", u'Ö'}, {"\xC3\x9C", u'Ü'},
                                                          {"\xC3\xA4", u'ä'}, {"\xC3\xB6", u'ö'}, {"\xC3\xBC", u'ü'},
                                                          {"\xC3\x9F", u'ß'}};
  QString text = input.trimmed();
  for (const auto& [encoded, letter] : letters) text.replace(fromWindows1252(encoded), letter);
  return text;
}

QString deviceText(const QByteArray& bytes) { return fromWindows1252(bytes); }

QString labelledField(const QString& text, const QString& label, int offset, int length) {
  const qsizetype start = label.isEmpty() ? 0 : text.indexOf(label);
  if (start < 0) return {};
  return text.mid(start + offset, length);
}

QString lastRecord(const QString& text, const QString& label) {
  const qsizetype start = text.lastIndexOf(label);
  return start < 0 ? QString() : text.mid(start);
}

void requireRecordEnd(const QString& record, qsizetype number) {
  if (!record.contains(QChar(4)))
    throw FileFault(recordPlace(number), "ist noch nicht zu Ende geschrieben (ihm fehlt das Ende der Übertragung)",
                    true);
}

}  // namespace devices
