/*
 * Writes dates and translates prism base directions for the JOIA documents, with one table serving
 * both directions of the base code.
 */
#include "devices/phoropters/rules/joia.h"

#include <utility>

namespace devices {
namespace {

constexpr std::pair<const char*, const char*> bases[] = {{"IN", "BI"}, {"AU", "BO"}, {"OB", "BU"}, {"UN", "BD"}};

}  // namespace

QString joiaDate(const QDate& date) { return date.isValid() ? date.toString("yyyy-MM-dd") : "0-00-00"; }

QString joiaBaseCode(const QString& direction) {
  const QString text = direction.trimmed();
  for (const auto& [ours, code] : bases) {
    // Exact and case-sensitive after trimming: IN gives BI, while a lower-case in stays as it is.
    if (text == QLatin1String(ours)) return code;
  }
  return text;
}

QString baseOfJoiaCode(const QString& code) {
  const QString text = code.trimmed();
  for (const auto& [ours, joia] : bases) {
    if (text == QLatin1String(joia)) return ours;
  }
  return text;
}

}  // namespace devices
