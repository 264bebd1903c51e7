#include "messaging/notifications/rules/notification_sending.h"

#include "core/clock.h"
#include "core/messages.h"
#include "core/phone_numbers.h"
#include "data/tables/frame/memdat.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

using K = Kontrolle;

int unitsOf(const Row<K>& entry) { return smsUnits(entry[K::nachricht].trimmed()); }

enum class Paid { No, ByUnits };

/// Sends one entry; answers nothing when it went out, else the message to show, none when it is empty.
using Send = std::function<std::optional<QString>(const Row<K>&)>;

/// Sends each claimed entry. What has not gone out when the sends end, also by an error, goes back to the tab. An
/// SMS takes its units once it has gone out, so that a run that fails or is killed before takes none for it.
ChannelRun deliver(Session& session, const Rows<K>& claimed, QDate sentOn, Paid paid, const RunDisplay& display,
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
      run.done += paid == Paid::ByUnits ? unitsOf(entry) : 1;
      if (paid == Paid::ByUnits) changeSmsCredit(session, -unitsOf(entry));
    }
  } catch (...) {
    unsent.insert(unsent.end(), claimed.begin() + qsizetype(next), claimed.end());
    releaseEntries(session, unsent, sentOn);
    throw;
  }
  releaseEntries(session, unsent, sentOn);
  return run;
}

}  // namespace

Rows<Kontrolle> claimEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn) {
  std::vector<qint64> recnos;
  for (const Row<K>& entry : listed) recnos.push_back(entry.recno());
  Rows<K> claimed;
  Transaction transaction{session};
  for (Record& entry : session.hold(tableOf<K>(), recnos)) {
    if (!isShown(entry, view)) continue;
    claimed.push_back(Row<K>(entry).set(K::gesendet, sentOn));
  }
  session.writeHeld(claimed);
  transaction.commit();
  return claimed;
}

std::optional<Rows<Kontrolle>> claimSmsEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                               QDate sentOn) {
  Transaction transaction{session};
  transaction.lock(topicOf<Memdat>(), QString());
  const Rows<K> claimed = claimEntries(session, listed, view, sentOn);
  // Checked with the claim; the units are taken as each message goes out.
  if (!claimed.empty() && !takeSmsCredit(session, 0, int(claimed.size()))) return std::nullopt;
  transaction.commit();
  return claimed;
}

void releaseEntries(Session& session, const Rows<Kontrolle>& entries, QDate sentOn) {
  std::vector<qint64> recnos;
  for (const Row<K>& claimed : entries) recnos.push_back(claimed.recno());
  Transaction transaction{session};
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
      session, claimEntries(session, listed, view, sentOn), sentOn, Paid::No, display,
      [](const Row<K>& entry) -> std::optional<QString> {
        const SendResult sent = sendShopMail({entry[K::email].trimmed(), entry[K::schreiben], entry[K::nachricht]});
        if (sent) return std::nullopt;
        return QString(EMAILNOSEND_LOC) + '\r' + sent.error;
      });
}

ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display) {
  const QDate sentOn = today();
  const std::optional<Rows<K>> entries = claimSmsEntries(session, listed, view, sentOn);
  if (!entries) return {.blocked = SMSPOOL_LOC};
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::Dispatch));
  return deliver(session, *entries, sentOn, Paid::ByUnits, display, [&](const Row<K>& entry) -> std::optional<QString> {
    if (entry[K::mobil].trimmed().isEmpty()) return QString();  // fails without a message
    const SendResult sent =
        sendSms(route, {checkmobilnumber(entry[K::mobil]), QString(entry[K::nachricht]).remove("\r\n")});
    if (sent) return std::nullopt;
    return QString(SMSNOSEND_LOC) + '\r' + sent.error;
  });
}

}  // namespace messaging
