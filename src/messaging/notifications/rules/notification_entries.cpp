/*
 * Fills a new entry from a customer, derives an entry's state from its settling date, status and
 * sent date, and makes or checks the terms it may carry. Nothing is stored here: callers pass in
 * today's date and keep what comes back.
 */
#include "messaging/notifications/rules/notification_entries.h"

#include "core/dates.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/period_terms.h"
#include "core/settings.h"
#include "data/errors.h"

namespace messaging {

using K = Kontrolle;

// From "+ 3 Monate" up the days are whole weeks (364 = 52 * 7), so the weekday stays; 30 days move
// it by two.
const std::vector<TermOffset> termOffsets{
    {"+ 5 Jahre", 1820}, {"+ 4 Jahre", 1456}, {"+ 3 Jahre", 1092}, {"+ 2 Jahre", 728}, {"+ 1.5 Jahre", 546},
    {"+ 1 Jahr", 364},   {"+ 6 Monate", 182}, {"+ 3 Monate", 91},  {"+ 1 Monat", 30},  {"+ 2 Wochen", 14},
    {"+ 1 Woche", 7},    {"+ 1 Tag", 1},      {"+ 45 Tage", 45}};

Row<Kontrolle> newNotification(const Row<Stamm>& customer, qint64 lf_nr, QDate today) {
  Row<K> entry;
  entry.copyFrom(customer);
  // Set after the copy, so these values stand whatever it brought.
  entry.assign({K::kd_nr.to(customer[Stamm::kd_nr]), K::mobil.to(customer[Stamm::telefon1]),
                K::email.to(customer[Stamm::telefon4]), K::lf_nr.to(lf_nr), K::via.to("Brief"),
                K::termin.to(today.toString("dd.MM.yyyy")), K::filiale.to(oSettings.ShopNumber),
                K::gesendet.to(QDate()), K::erledigt.to(QDate()), K::status.to(""), K::markiert.to(false)});
  return entry;
}

bool isOpenEntry(const Record& entry) {
  return !entry[K::erledigt].isValid() || entry[K::status].trimmed() == notificationStates.first();
}

EntryState entryState(const Record& entry) {
  // Asked first, so a settled entry with a sent date is Settled, while a "Bestellt" one with both
  // dates is Sent.
  if (!isOpenEntry(entry)) return EntryState::Settled;
  return entry[K::gesendet].isValid() ? EntryState::Sent : EntryState::Waiting;
}

QStringList monthTerms(QDate today) {
  QStringList terms;
  for (int step = 0; step <= 12; ++step) {
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(step);
    terms << monthTerm(month);
  }
  return terms;
}

QStringList weekTerms(int year, int month) {
  QStringList terms;
  for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1))
    if (terms.isEmpty() || terms.last() != weekTerm(day)) terms << weekTerm(day);
  return terms;
}

QString checkedTerm(const QString& typed) {
  const QString term = typed.trimmed();
  if (term.startsWith('T')) return term;
  // Refuses dates the calendar lacks, such as 31.02.2025.
  if (term.isEmpty() || !QDate::fromString(term, "dd.MM.yyyy").isValid()) throw Refusal(DATENO_LOC);
  return term;
}

QDate settledOn(const Record& entry, QDate today) { return entry[K::erledigt].isValid() ? entry[K::erledigt] : today; }

}  // namespace messaging
