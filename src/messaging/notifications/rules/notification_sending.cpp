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

QString personOf(const Row<K>& entry) {
  return (entry[K::vorname].trimmed() + ' ' + entry[K::name].trimmed()).trimmed();
}

/// Whom a message of the entry goes to, as the messages name it: "Maria Huber, 0664 5551002".
QString recipientOf(const Row<K>& entry, MessageKind kind) {
  const QString person = personOf(entry).isEmpty() ? "Kunde " + QString::number(entry[K::kd_nr]) : personOf(entry);
  const QString address = kind == MessageKind::Sms     ? entry[K::mobil].trimmed()
                          : kind == MessageKind::Email ? entry[K::email].trimmed()
                                                       : QString();
  if (address.isEmpty()) return person;
  return personOf(entry).isEmpty() ? address : person + ", " + address;
}

/// What a transaction over entries stores, as the messages about its commit name it: "Benachrichtigungen an Maria
/// Huber, Franz Huber und 2 weitere (zum Versand genommen)".
QString entriesNamed(const Rows<K>& entries, const QString& how) {
  QStringList names;
  for (const Row<K>& entry : entries) {
    if (names.size() == 2) break;
    names << recipientOf(entry, MessageKind::Letter);
  }
  QString named = "Benachrichtigungen an " + names.join(", ");
  if (entries.size() > 2) named += QString(" und %1 weitere").arg(entries.size() - 2);
  return named + " (" + how + ")";
}

/// Sends one claimed entry, where its window does (none where its receiver does): its receiver's answer, and what the
/// user reads of a refusal.
struct Send {
  std::function<StepResult(const Row<K>&)> send;
  std::function<QString(const StepResult&)> refused;
};

/// Claims, sends and settles the listed entries one at a time by the outbox's dispatch, each in commits of its own:
/// what a kill or an error cuts off is one message in doubt at most, and every other entry stands as it went. One
/// whose receiver had it and did not answer stays stamped and in doubt.
ChannelRun sendEach(Session& session, const Rows<K>& listed, const DeskView& view, MessageKind kind,
                    const RunDisplay& display, const Send& send) {
  const QDate sentOn = today();
  ChannelRun run;
  std::vector<ClaimedEntry> claimed(listed.size());
  (void)outbox::dispatch(
      session,
      {.count = listed.size(),
       .next = [&](size_t i) -> std::optional<outbox::Turn> {
         display.progress(int(i), int(listed.size()));
         const EntryClaims claim = claimForSending(session, {listed[i]}, view, sentOn, kind);
         if (!claim.inDoubt.empty()) {
           ++run.failed;
           display.failed(inDoubtText(claim.inDoubt.front(), kind));
         }
         if (claim.claimed.empty()) return std::nullopt;
         claimed[i] = claim.claimed.front();
         return turnOf(claimed[i].begun);
       },
       .step = send.send ? std::function<StepResult(size_t, const outbox::Job&)>(
                               [&](size_t i, const outbox::Job&) { return send.send(claimed[i].entry); })
                         : nullptr,
       .answered =
           [&](size_t i, const outbox::Job&, const StepResult& result) {
             if (result.state == StepState::Done) {
               run.done += kind == MessageKind::Sms ? smsUnits(claimed[i].entry[K::nachricht].trimmed()) : 1;
               return;
             }
             ++run.failed;
             display.failed(result.state == StepState::InDoubt ? unansweredText(claimed[i].begun, result.why)
                                                               : send.refused(result));
           }},
      {{}, display.failed, display.wait});
  return run;
}

}  // namespace

EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn,
                            MessageKind kind) {
  return claimForSending(
      session, listed, [&view](const Record& entry) { return isShown(entry, view); }, sentOn, kind);
}

EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed,
                            const std::function<bool(const Record&)>& stillListed, QDate sentOn, MessageKind kind) {
  std::vector<qint64> recnos;
  for (const Row<K>& entry : listed) recnos.push_back(entry.recno());
  EntryClaims claims;
  Transaction transaction{session};
  transaction.names(entriesNamed(listed, "zum Versand genommen"));
  // The credit's topic first, then the entries, as every step that changes both takes them.
  if (kind == MessageKind::Sms) transaction.lock(topicOf<Memdat>(), QString());
  Rows<K> taken;
  for (Record& held : session.hold(tableOf<K>(), recnos)) {
    if (!stillListed(held)) continue;
    if (messageOwedFor(session, held.recno())) {
      claims.inDoubt.push_back(Row<K>(held));
      continue;
    }
    taken.push_back(Row<K>(held).set(K::gesendet, sentOn));
  }
  session.update(taken);
  for (const Row<K>& entry : taken) {
    const int units = kind == MessageKind::Sms ? smsUnits(entry[K::nachricht].trimmed()) : 0;
    // An SMS carries what it says, for its receiver to send.
    const bool sms = kind == MessageKind::Sms;
    const std::optional<BegunMessage> begun =
        oweMessageBegun(session,
                        {.kind = kind,
                         .recipient = recipientOf(entry, kind),
                         .receiver = sms ? checkmobilnumber(entry[K::mobil]) : entry[K::email].trimmed(),
                         .units = units,
                         .kd_nr = entry[K::kd_nr],
                         .entry = entry.recno(),
                         .sentOn = sentOn,
                         .text = sms ? QString(entry[K::nachricht]).remove("\r\n") : QString(),
                         .sender = SmsSender::Dispatch,
                         .mail = MailRoute::Entry},
                        std::nullopt);
    claims.claimed.push_back({*begun, entry});
  }
  transaction.commit();
  return claims;
}

void settleEntries(Session& session, const std::vector<ClaimedEntry>& claimed, const StepResult& result,
                   const outbox::User& user) {
  (void)outbox::dispatch(session,
                         {.count = claimed.size(),
                          .next = [&](size_t i) { return std::optional(turnOf(claimed[i].begun)); },
                          .step = [&](size_t, const outbox::Job&) { return result; }},
                         user);
}

QString inDoubtText(const Row<Kontrolle>& entry, MessageKind kind) {
  const QString done = kind == MessageKind::Sms || kind == MessageKind::Email ? "gesendet"
                       : kind == MessageKind::Letter || kind == MessageKind::CallList || kind == MessageKind::OrderList
                           ? "gedruckt"
                           : "erstellt";
  const QString again = kind == MessageKind::OrderList ? "Der Termin kommt erst wieder in eine Bestellliste"
                                                       : "Die Benachrichtigung geht erst wieder hinaus";
  return messageNamed(kind, recipientOf(entry, kind)) + " ist vielleicht schon " + done + ". " + again +
         ", wenn geklärt ist, ob das gelungen ist.";
}

ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display) {
  return sendEach(
      session, stillShown(session, listed, view), view, MessageKind::Email, display,
      {.send = {}, .refused = [](const StepResult& sent) { return QString(EMAILNOSEND_LOC) + '\r' + sent.why; }});
}

ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display) {
  const Rows<K> shown = stillShown(session, listed, view);
  // Checked against the entries before the first goes out; each takes its units as it goes.
  if (!shown.empty() && smsCredit(session) < int(shown.size())) return {.blocked = SMSPOOL_LOC};
  Rows<K> withNumber;
  int withoutNumber = 0;
  for (const Row<K>& entry : shown) {
    if (entry[K::mobil].trimmed().isEmpty()) {
      ++withoutNumber;  // without a message
    } else {
      withNumber.push_back(entry);
    }
  }
  ChannelRun run = sendEach(
      session, withNumber, view, MessageKind::Sms, display,
      {.send = {}, .refused = [](const StepResult& sent) { return QString(SMSNOSEND_LOC) + '\r' + sent.why; }});
  run.failed += withoutNumber;
  return run;
}

}  // namespace messaging
