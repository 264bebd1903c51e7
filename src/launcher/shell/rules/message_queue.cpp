/*
 * Once a day, picks the newly invoiced orders that qualify for an SMS and appends an entry for
 * each to a dBase file in the data folder. setmessages claims the day in the ini file, then
 * queueOrders reads, filters, appends and numbers. If that throws, the former date is put back so
 * that a later call covers the same span again. The order number in mess_lf keeps an order from
 * being queued twice.
 */
#include "launcher/shell/rules/message_queue.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/dbase_rows.h"
#include "data/tables/messaging/messages.h"

namespace launcher {
namespace {

constexpr char section[] = "Defaults";
// Added to a row's record number to give its mess_nr: record 7 becomes 10007.
constexpr qint64 numberOffset = 10'000;
/// The queue's table in the data folder.
constexpr char messageQueueName[] = R"(zelto\kalender\messages.dbf)";

/// An entry of the queue with what decides whether it is made.
struct Candidate : Messages {
  FIELDS(Candidate);
  TEXT_FIELD(telefon1, 0);
  TEXT_FIELD(refbez, 0);
  DECIMAL_FIELD(pair1, 14, 2);
  DECIMAL_FIELD(pair2, 14, 2);
};

// Without a valid last run the search begins in 1900 and so takes in older invoices too. The start
// day itself is included, so orders of the last run's day come up again; queueOrders drops those
// already queued.
Rows<Candidate> invoicedSince(const Session& session, QDate start) {
  return session.sql<Candidate>(
      "SELECT a.kd_nr AS mess_kd, a.lf_nr AS mess_lf, a.datumrech AS datum, a.filiale, s.anrede, s.titel, s.name, "
      "s.vorname, s.telefon1, p.refbez, p.pr_f1 + p.pr_gr1 + p.pr_gl1 AS pair1, p.pr_f2 + p.pr_gr2 + p.pr_gl2 AS pair2 "
      "FROM {auftrag} a JOIN {aufpreis} p ON p.lf_nr = a.lf_nr JOIN {stamm} s ON s.kd_nr = a.kd_nr "
      "WHERE a.datumrech >= ? AND s.telefon1 <> '' ORDER BY a.datumrech, a.lf_nr",
      {start.isValid() ? start : QDate(1900, 1, 1)});
}

bool qualifies(const Row<Candidate>& order, const IniText& ini) {
  const QString excluded = ini.value(section, "bemerkexclu");
  // Separators go first, so 0664/12-34 is tested as 06641234 and passes, while a number beginning
  // with +43 does not. The dearer pair must lie above the limit: at a limit of 200, exactly 200 is
  // not enough.
  const QString number = order[Candidate::telefon1].remove(' ').remove('/').remove('-');
  return number.startsWith("06") && (excluded.isEmpty() || !sameText(order[Candidate::refbez], excluded)) &&
         std::max(order[Candidate::pair1], order[Candidate::pair2]) > leadingNumber(ini.value(section, "abbetrag"));
}

void queueOrders(const Session& session, const IniText& ini, QDate start) {
  const Folder::Entry queue = messageQueue();
  if (!hasMessageQueue()) createDbase<Messages>(queue);
  QSet<qint64> queued;
  for (const Row<Messages>& entry : readDbase<Messages>(queue)) queued << entry[Messages::mess_lf];

  // Weeks become days: 6 gives a send date 42 days after the invoice, and a missing value gives
  // the invoice date itself.
  const int days = 7 * ini.value(section, "timeretourwochen").toInt();
  Rows<Messages> entries;
  for (const Row<Candidate>& order : invoicedSince(session, start)) {
    if (queued.contains(order[Messages::mess_lf]) || !qualifies(order, ini)) continue;
    // Remembered at once, so that an order which the joins return twice still gets one entry.
    queued << order[Messages::mess_lf];
    Row<Messages>& entry = entries.emplace_back();
    entry.copyFrom(order);
    entry.assign({Messages::mess_art.to("SMS"), Messages::message.to(ini.value(section, "text")),
                  Messages::senddate.to(order[Messages::datum].addDays(days))});
  }
  appendToDbase(queue, entries);

  // Numbering has to follow the append, because only then do the rows have record numbers. Rows
  // that an earlier run left without a number are picked up too.
  std::vector<Record> unnumbered = readDbase(queue, tableOf<Messages>(), Messages::mess_nr < 1);
  for (Record& entry : unnumbered) entry.setValue(Messages::mess_nr, entry.recno() + numberOffset);
  updateDbaseRows(queue, unnumbered);
}

}  // namespace

Folder::Entry messageQueue() { return {dataFolder(), messageQueueName}; }

bool hasMessageQueue() { return dataFolder().hasFile(messageQueueName); }

bool setmessages(const Session& session) {
  const IniFile file(dataFolder(), R"(zelto\kalender\messages.ini)");
  if (!file.exists()) return false;
  // Today's date is written first, since it keeps the other workstations out.
  IniText before;
  // Reads `before` at the time of the call, so it is meaningful only once update has filled that.
  // An unreadable date gives an invalid QDate, which sorts before every real day.
  const auto lastRun = [&] { return parseDate(before.value(section, "lastdate")).value_or(QDate()); };
  file.update([&](IniText& ini) {
    before = ini;
    if (lastRun() < today()) ini.set(section, "lastdate", formatDate(today()));
  });
  // `before` was copied ahead of the change, so it still holds the former date. If that is today,
  // the day was already claimed.
  if (lastRun() >= today()) return false;
  try {
    queueOrders(session, before, lastRun());
  } catch (...) {
    file.write(section, "lastdate", before.value(section, "lastdate"));
    throw;
  }
  return true;
}

}  // namespace launcher
