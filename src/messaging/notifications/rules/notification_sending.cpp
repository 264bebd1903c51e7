#include "messaging/notifications/rules/notification_sending.h"

#include "core/clock.h"
#include "core/messages.h"
#include "core/phone_numbers.h"
#include "data/tables/frame/memdat.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/sms_going_out.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

using K = Kontrolle;

/// Sends one entry; answers nothing when it went out, else the message to show, none when it is empty.
using Send = std::function<std::optional<QString>(const Row<K>&)>;

/// Sends each claimed entry. What has not gone out when the sends end, also by an error, goes back to the tab.
ChannelRun deliver(Session& session, const Rows<K>& claimed, QDate sentOn, const RunDisplay& display,
                   const Send& send) {
  ChannelRun run;
  Rows<K> unsent;
  // The first entry whose send has not ended.
  size_t next = 0;
  try {
    while (next < claimed.size()) {
      const Row<K>& entry = claimed[next];
      display.progress(int(next), int(claimed.size()));
      const std::optional<QString> failure = send(entry);
      ++next;
      if (failure) {
        unsent.push_back(entry);
        ++run.failed;
        if (!failure->isEmpty()) display.failed(*failure);
        continue;
      }
      ++run.done;
    }
  } catch (...) {
    unsent.insert(unsent.end(), claimed.begin() + qsizetype(next), claimed.end());
    releaseEntries(session, unsent, sentOn);
    throw;
  }
  releaseEntries(session, unsent, sentOn);
  return run;
}

QString personOf(const Row<K>& entry) {
  return (entry[K::vorname].trimmed() + ' ' + entry[K::name].trimmed()).trimmed();
}

QString recipientOf(const Row<K>& entry) {
  const QString number = entry[K::mobil].trimmed();
  return personOf(entry).isEmpty() ? number : personOf(entry) + ", " + number;
}

/// What a transaction over entries stores, as the messages about its commit name it: "Benachrichtigungen an Maria
/// Huber, Franz Huber und 2 weitere (gesendet)".
QString entriesNamed(const Rows<K>& entries, const QString& how) {
  QStringList names;
  for (const Row<K>& entry : entries) {
    if (names.size() == 2) break;
    names << (personOf(entry).isEmpty() ? "Kunde " + QString::number(entry[K::kd_nr]) : personOf(entry));
  }
  QString named = "Benachrichtigungen an " + names.join(", ");
  if (entries.size() > 2) named += QString(" und %1 weitere").arg(entries.size() - 2);
  return named + " (" + how + ")";
}

/// What became of an entry's claim for its SMS.
struct EntryClaim {
  std::optional<BegunSms> begun;  // none: another desk has sent it meanwhile, or it is in doubt
  bool inDoubt = false;
  std::optional<Row<K>> entry;  // as it is stored now
};

/// Claims one entry for its SMS, stamped as sent, and takes its units, in one commit before the gateway has it. An
/// entry whose earlier SMS is in doubt is not claimed: it may have gone out.
EntryClaim claimEntrySms(Session& session, const Row<K>& listed, const DeskView& view, QDate sentOn) {
  Transaction transaction{session};
  // The credit's topic first, then the entry, as every step that changes both takes them.
  transaction.lock(topicOf<Memdat>(), QString());
  std::optional<Row<K>> entry = session.hold<K>(listed.recno());
  if (!entry || !isShown(*entry, view)) return {};
  if (isInDoubt(session, entry->recno())) return {.inDoubt = true};
  entry->set(K::gesendet, sentOn);
  session.writeHeld(*entry);
  const std::optional<BegunSms> begun = beginSms(session,
                                                 {.recipient = recipientOf(*entry),
                                                  .receiver = (*entry)[K::mobil].trimmed(),
                                                  .units = smsUnits((*entry)[K::nachricht].trimmed()),
                                                  .kd_nr = (*entry)[K::kd_nr],
                                                  .entry = entry->recno(),
                                                  .sentOn = sentOn},
                                                 std::nullopt);
  transaction.commit();
  return {.begun = begun, .entry = entry};
}

}  // namespace

Rows<Kontrolle> claimEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn) {
  std::vector<qint64> recnos;
  for (const Row<K>& entry : listed) recnos.push_back(entry.recno());
  Rows<K> claimed;
  Transaction transaction{session};
  transaction.names(entriesNamed(listed, "zum Versand genommen"));
  for (Record& entry : session.hold(tableOf<K>(), recnos)) {
    if (!isShown(entry, view)) continue;
    claimed.push_back(Row<K>(entry).set(K::gesendet, sentOn));
  }
  session.writeHeld(claimed);
  transaction.commit();
  return claimed;
}

void releaseEntries(Session& session, const Rows<Kontrolle>& entries, QDate sentOn) {
  std::vector<qint64> recnos;
  for (const Row<K>& claimed : entries) recnos.push_back(claimed.recno());
  Transaction transaction{session};
  transaction.names(entriesNamed(entries, "nicht gesendet, zurück nach „zu benachrichtigen“"));
  Rows<K> released;
  for (Record& entry : session.hold(tableOf<K>(), recnos)) {
    if (entry.value(K::gesendet) == Value(sentOn)) released.push_back(Row<K>(entry).set(K::gesendet, QDate()));
  }
  session.writeHeld(released);
  transaction.commit();
}

ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display) {
  const QDate sentOn = today();
  return deliver(
      session, claimEntries(session, listed, view, sentOn), sentOn, display,
      [](const Row<K>& entry) -> std::optional<QString> {
        const SendResult sent = sendShopMail({entry[K::email].trimmed(), entry[K::schreiben], entry[K::nachricht]});
        if (sent) return std::nullopt;
        return QString(EMAILNOSEND_LOC) + '\r' + sent.error;
      });
}

ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display) {
  const QDate sentOn = today();
  const Rows<K> shown = stillShown(session, listed, view);
  // Checked against the entries before the first goes out; each takes its units as it goes.
  if (!shown.empty() && smsCredit(session) < int(shown.size())) return {.blocked = SMSPOOL_LOC};
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::Dispatch));
  ChannelRun run;
  for (size_t next = 0; next < shown.size(); ++next) {
    const Row<K>& entry = shown[next];
    display.progress(int(next), int(shown.size()));
    if (entry[K::mobil].trimmed().isEmpty()) {
      ++run.failed;  // without a message
      continue;
    }
    const EntryClaim claim = claimEntrySms(session, entry, view, sentOn);
    if (claim.inDoubt) {
      ++run.failed;
      display.failed("Die SMS an " + recipientOf(entry) +
                     " ist vielleicht schon gesendet. Sie wird erst wieder gesendet, wenn geklärt ist, ob sie "
                     "angekommen ist.");
      continue;
    }
    if (!claim.begun) continue;
    const Row<K>& claimed = *claim.entry;
    const SendResult sent =
        sendSms(route, {checkmobilnumber(claimed[K::mobil]), QString(claimed[K::nachricht]).remove("\r\n")});
    if (!sent) {
      smsRefused(session, *claim.begun);
      ++run.failed;
      display.failed(QString(SMSNOSEND_LOC) + '\r' + sent.error);
      continue;
    }
    run.done += smsUnits(claimed[K::nachricht].trimmed());
    smsWentOut(session, *claim.begun);
  }
  return run;
}

}  // namespace messaging
