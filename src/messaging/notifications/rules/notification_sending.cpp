#include "messaging/notifications/rules/notification_sending.h"

#include <set>

#include "core/clock.h"
#include "core/messages.h"
#include "core/phone_numbers.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

using K = Kontrolle;

int unitsOf(const Row<K>& entry) { return smsUnits(entry[K::nachricht].trimmed()); }

/// What a channel claimed and did not deliver goes back.
void releaseUndelivered(Session& session, const Rows<K>& claimed, const std::set<qint64>& delivered, QDate sentOn) {
  Rows<K> undelivered;
  for (const Row<K>& entry : claimed)
    if (!delivered.contains(entry.recno())) undelivered.push_back(entry);
  releaseEntries(session, undelivered, sentOn);
}

}  // namespace

Rows<Kontrolle> claimEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn) {
  std::vector<qint64> recnos;
  for (const Row<K>& entry : listed) recnos.push_back(entry.recno());
  std::ranges::sort(recnos);  // held in one order, so that two desks wait rather than deadlock
  Rows<K> claimed;
  Transaction transaction{session};
  for (const qint64 recno : recnos) {
    std::optional<Row<K>> entry = session.hold<K>(recno);
    if (!entry || !isShown(*entry, view)) continue;
    entry->set(K::gesendet, sentOn);
    session.update(*entry, Force::Yes);  // held, and checked as held
    claimed.push_back(*entry);
  }
  transaction.commit();
  return claimed;
}

std::optional<Rows<Kontrolle>> claimSmsEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                               QDate sentOn) {
  Transaction transaction{session};
  transaction.lock("memdat", QString());
  const Rows<K> claimed = claimEntries(session, listed, view, sentOn);
  int units = 0;
  for (const Row<K>& entry : claimed) units += unitsOf(entry);
  if (!claimed.empty() && !takeSmsCredit(session, units, int(claimed.size()))) return std::nullopt;
  transaction.commit();
  return claimed;
}

void releaseEntries(Session& session, const Rows<Kontrolle>& entries, QDate sentOn) {
  Transaction transaction{session};
  for (const Row<K>& claimed : entries) {
    std::optional<Row<K>> entry = session.hold<K>(claimed.recno());
    if (!entry || entry->value(K::gesendet) != Value(sentOn)) continue;
    entry->set(K::gesendet, QDate());
    session.update(*entry, Force::Yes);  // held, and still as the claim stamped it
  }
  transaction.commit();
}

ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display) {
  const QDate sentOn = today();
  const Rows<K> entries = claimEntries(session, listed, view, sentOn);
  std::set<qint64> delivered;
  ChannelRun run;
  for (int done = 0; const Row<K>& entry : entries) {
    display.progress(done++, int(entries.size()));
    const SendResult sent = sendShopMail({entry[K::email].trimmed(), entry[K::schreiben], entry[K::nachricht]});
    if (!sent) {
      display.failed(QString(EMAILNOSEND_LOC) + '\r' + sent.error);
      ++run.failed;
      continue;
    }
    ++run.done;
    delivered.insert(entry.recno());
  }
  releaseUndelivered(session, entries, delivered, sentOn);
  return run;
}

ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display) {
  const QDate sentOn = today();
  const std::optional<Rows<K>> entries = claimSmsEntries(session, listed, view, sentOn);
  if (!entries) return {.blocked = SMSPOOL_LOC};
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::Dispatch));
  std::set<qint64> delivered;
  ChannelRun run;
  int unsent = 0;
  for (int done = 0; const Row<K>& entry : *entries) {
    display.progress(done++, int(entries->size()));
    const QString stored = entry[K::nachricht];
    SendResult sent{"no number"};
    if (!entry[K::mobil].trimmed().isEmpty()) {
      sent = sendSms(route, {checkmobilnumber(entry[K::mobil]), QString(stored).remove("\r\n")});
      if (!sent) display.failed(QString(SMSNOSEND_LOC) + '\r' + sent.error);
    }
    if (!sent) {
      ++run.failed;
      unsent += unitsOf(entry);
      continue;
    }
    run.done += unitsOf(entry);
    delivered.insert(entry.recno());
  }
  releaseUndelivered(session, *entries, delivered, sentOn);
  if (unsent > 0) changeSmsCredit(session, unsent);
  return run;
}

}  // namespace messaging
