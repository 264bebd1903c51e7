/*
 * Splits the log at its separator lines, reads four labelled values from each block and counts
 * equal combinations in a map.
 */
#include "launcher/pages/rules/error_analysis.h"

#include <QMap>

namespace launcher {

Rows<Analyse> analyseErrorLog(const QString& log) {
  const QString separator = '>' + QString(82, '-') + "<\n";
  QMap<QStringList, Row<Analyse>> groups;
  // The added line break lets a separator at the very end match too.
  for (const QString& block : (log + '\n').split(separator)) {
    const QStringList lines = block.split('\n');
    const auto value = [&lines](const char* label) {
      const auto line = std::ranges::find_if(lines, [&](const QString& text) { return text.startsWith(label); });
      return line == lines.end() ? QString() : line->section(':', 1).trimmed();
    };
    const QStringList key{value("Fehlermeldung"), value("Zeilennummer des Fehlers"), value("Programm mit Fehler"),
                          value("Fehlernummer")};
    if (key[0].isEmpty()) continue;
    Row<Analyse>& group = groups[key];
    // The old count is read before assign writes, so a third occurrence gets 2 + 1. The date comes
    // from the latest block in the log.
    group.assign({Analyse::fmeldung.to(key[0]), Analyse::fzeilnum.to(key[1]), Analyse::fprog.to(key[2]),
                  Analyse::fnummer.to(key[3]),
                  Analyse::datum.to(parseDate(lines[0].trimmed().left(10)).value_or(QDate())),
                  Analyse::anzahl.to(group[Analyse::anzahl] + 1)});
  }
  Rows<Analyse> rows(groups.begin(), groups.end());
  // Equal counts keep the map's key order.
  std::ranges::stable_sort(rows, std::greater(), [](const Row<Analyse>& row) { return row[Analyse::anzahl]; });
  return rows;
}

}  // namespace launcher
