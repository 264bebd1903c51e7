#include "devices/refraction_units/rules/com_port_values.h"

#include <QStringList>

#include "devices/hub/rules/device_values.h"

namespace devices {

Decimal ComPortValues::number(const QString& keyword) const {
  const auto found = numbers.find(keyword.toUpper());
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
  ComPortValues values;
  for (const QString& line : text.split("\r\n")) {
    const QString keyword = line.left(12).trimmed().toUpper();
    if (keyword == "DEVICE") {
      values.device = line.mid(12);
    } else if (comPortKeywords().contains(keyword)) {
      values.numbers[keyword] = deviceNumber(line.mid(13).trimmed());
    }
  }
  return values;
}

}  // namespace devices
