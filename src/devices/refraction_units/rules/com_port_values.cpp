/*
 * Parses the stored device value files into a map from keyword to number. `readComPortValues` goes
 * line by line, takes numbers only for the keywords listed by `comPortKeywords` and gives up on
 * the first bad value with a `FileFault`. `number` then reads from the finished map.
 */
#include "devices/refraction_units/rules/com_port_values.h"

#include <QRegularExpression>
#include <QStringList>

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/file_faults.h"

namespace devices {

Decimal ComPortValues::number(const QString& keyword) const {
  const auto found = numbers.find(keyword.toUpper());
  // A missing keyword and a stored 0 look the same here; search `numbers` itself to tell them
  // apart.
  return found == numbers.end() ? Decimal() : found->second;
}

const QStringList& comPortKeywords() {
  static const QStringList keywords{"RSPH",   "LSPH",   "RCYL",   "LCYL",  "RAXS",  "LAXS",   "RADD",
                                    "LADD",   "RPD",    "LPD",    "PD",    "RPSMI", "LPSMI",  "RPSMA",
                                    "LPSMA",  "RPSMO",  "LPSMO",  "RPSMU", "LPSMU", "KERRR1", "KERLR1",
                                    "KERRR2", "KERLR2", "KERRAX", "KERLAX"};
  return keywords;
}

ComPortValues readComPortValues(const QString& text) {
  // Accepts "+0,50", "5." and "- 1.25" but not ".5". The blanks allowed after the sign are removed
  // before the conversion, so "- 1.25" goes on as "-1.25".
  static const QRegularExpression number(R"(^[+-]? *\d+([.,]\d*)?$)");
  requireEndedLastLine(text.toLatin1());
  ComPortValues values;
  qsizetype lineNumber = 0;
  for (const QString& line : text.split("\r\n")) {
    ++lineNumber;
    const QString keyword = line.left(12).trimmed().toUpper();
    if (keyword == "DEVICE") {
      values.device = line.mid(12);
    } else if (comPortKeywords().contains(keyword)) {
      // The value begins in the thirteenth column, where a sign or a digit may stand.
      const QString value = line.mid(12).trimmed();
      if (!number.match(value).hasMatch())
        throw FileFault(linePlace(lineNumber, keyword),
                        value.isEmpty() ? "ist leer" : "ist keine Zahl („" + value + "“)");
      values.numbers[keyword] = deviceNumber(QString(value).remove(' '));
    }
  }
  // A `DEVICE` line alone does not count as a value.
  if (values.numbers.empty()) throw FileFault({}, "enthält keine Gerätewerte");
  return values;
}

}  // namespace devices
