/*
 * Turns a notification's due term into text keys: "24.12.2026" gives the day key "20261224",
 * "TM12/26" an empty one.
 */
#include "data/tables/customers/kontrolle.h"

#include "core/period_terms.h"
#include "data/row.h"

QString Kontrolle::dueDayKey(const Record& entry) {
  return QDate::fromString(entry[termin], "dd.MM.yyyy").toString("yyyyMMdd");
}

QString Kontrolle::periodKey(const Record& entry) { return ::periodKey(entry[termin]); }
