#include "data/tables/customers/kontrolle.h"

#include "data/row.h"

QString Kontrolle::dueDayKey(const Record& entry) {
  return QDate::fromString(entry[termin], "dd.MM.yyyy").toString("yyyyMMdd");
}

QString Kontrolle::periodKey(const Record& entry) {
  const QString term = entry[termin];
  return term.startsWith('T') ? term.mid(5, 2) + term.mid(2, 2) : QString();
}
