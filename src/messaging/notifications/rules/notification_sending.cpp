#include "messaging/notifications/rules/notification_sending.h"

#include <map>

#include "core/clock.h"
#include "core/messages.h"
#include "core/phone_numbers.h"
#include "data/tables/frame/memdat.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

using K = Kontrolle;

QString personOf(const Row<K>& entry) {
  return (entry[K::vorname].trimmed() + ' ' + entry[K::name].trimmed()).trimmed();
}

/// What the desk has of each medium, by the codec of its kinds: to which of the entry's addresses it goes, whether it
/// goes by a service (which, not reached now, is not reached for the rest either), and whether it is paid from the
/// credit (whose topic its claim takes first, and whose units a run counts). A medium that the desk may choose and
/// that has none of these does not compile.
template <class Codec>
struct DeskMedium;
template <>
struct DeskMedium<SmsCodec> {
  static QString addressOf(const Row<K>& entry) { return entry[K::mobil].trimmed(); }
  static constexpr bool byService = true;
  static constexpr bool paid = true;
};
template <>
struct DeskMedium<MailCodec> {
  static QString addressOf(const Row<K>& entry) { return entry[K::email].trimmed(); }
  static constexpr bool byService = true;
  static constexpr bool paid = false;
};
/// A printout and a sheet are the shop's own: they name the person alone.
struct MadeHere {
  static QString addressOf(const Row<K>&) { return {}; }
  static constexpr bool byService = false;
  static constexpr bool paid = false;
};
template <>
struct DeskMedium<PrintCodec> : MadeHere {};
template <>
struct DeskMedium<SheetCodec> : MadeHere {};

/// What `what` answers of the medium of the kind.
template <class What>
auto byMedium(const MediumKind& kind, What what) {
  return std::visit([&](const auto& one) { return what(DeskMedium<typename std::decay_t<decltype(one)>::Codec>{}); },
                    kind);
}
bool byService(const MediumKind& kind) {
  return byMedium(kind, [](auto medium) { return decltype(medium)::byService; });
}
bool paid(const MediumKind& kind) {
  return byMedium(kind, [](auto medium) { return decltype(medium)::paid; });
}

/// Whom a message of the entry goes to, as the messages name it: "Maria Huber, 0664 5551002".
QString recipientOf(const Row<K>& entry, const MediumKind& kind) {
  const QString person = personOf(entry).isEmpty() ? "Kunde " + QString::number(entry[K::kd_nr]) : personOf(entry);
  const QString address = byMedium(kind, [&entry](auto medium) { return decltype(medium)::addressOf(entry); });
  if (address.isEmpty()) return person;
  return personOf(entry).isEmpty() ? address : person + ", " + address;
}

/// The first two whom the entries' messages go to, and how many more: "Maria Huber, Franz Huber und 2 weitere".
QString namesOf(const Rows<K>& entries, const MediumKind& kind) {
  QStringList names;
  for (const Row<K>& entry : entries) {
    if (names.size() == 2) break;
    names << recipientOf(entry, kind);
  }
  QString named = names.join(", ");
  if (entries.size() > 2) named += QString(" und %1 weitere").arg(entries.size() - 2);
  return named;
}

/// What a transaction over entries stores, as the messages about its commit name it: "Benachrichtigungen an Maria
/// Huber, Franz Huber und 2 weitere (zum Versand genommen)".
QString entriesNamed(const Rows<K>& entries, const QString& how) {
  return "Benachrichtigungen an " + namesOf(entries, kinds::letter) + " (" + how + ")";
}

/// The claimed entries as the messages that carry them, as `covers` says.
std::vector<Rows<K>> groupsOf(const Rows<K>& taken, Covers covers) {
  std::vector<Rows<K>> groups;
  switch (covers) {
    case Covers::EachEntry:
      for (const Row<K>& entry : taken) groups.push_back({entry});
      break;
    case Covers::All:
      if (!taken.empty()) groups.push_back(taken);
      break;
    case Covers::EachTemplate: {
      std::map<QString, Rows<K>> named;
      for (const Row<K>& entry : taken) named[entry[K::schreiben].trimmed()].push_back(entry);
      for (auto& [name, group] : named) groups.push_back(std::move(group));
      break;
    }
  }
  return groups;
}

/// Owes the message of the entries, the `number`-th of its claim, in the open transaction: whom it goes to, what it
/// says and costs, what it is made from and where it is printed. Answers its job and the units it took.
std::pair<MessageJob, int> oweFor(Session& session, const Rows<K>& entries, const Sending& sending, QDate sentOn,
                                  int number) {
  const Row<K>& first = entries.front();
  const QString recipient = namesOf(entries, sending.kind);
  std::vector<qint64> recnos;
  for (const Row<K>& entry : entries) recnos.push_back(entry.recno());
  const auto visitor = [&](const auto& kind) -> std::pair<MessageJob, int> {
    using Kind = std::decay_t<decltype(kind)>;
    if constexpr (std::same_as<Kind, MessageKind<SmsCodec>>) {
      // An SMS carries what it says, for its receiver to send.
      const SmsMessage sms{.recipient = recipient,
                           .number = checkmobilnumber(first[K::mobil]),
                           .text = QString(first[K::nachricht]).remove("\r\n"),
                           .units = smsUnits(first[K::nachricht].trimmed()),
                           .kd_nr = first[K::kd_nr],
                           .entry = first.recno(),
                           .sentOn = sentOn,
                           .sender = SmsSender::Dispatch};
      return {oweMessage(session, sms), sms.units};
    } else if constexpr (std::same_as<Kind, MessageKind<MailCodec>>) {
      return {oweMessage(session, MailMessage{.recipient = recipient,
                                              .address = first[K::email].trimmed(),
                                              .route = MailRoute::Entry,
                                              .entry = first.recno(),
                                              .sentOn = sentOn}),
              0};
    } else if constexpr (std::same_as<Kind, MessageKind<PrintCodec>>) {
      PrintMessage printout = sending.printout;
      printout.recipient = recipient;
      printout.entries = recnos;
      printout.sentOn = sentOn;
      printout.layout = first[K::schreiben].trimmed();
      if (!printout.printFile.isEmpty()) printout.printNumber = number;
      return {oweMessage(session, kind, printout), 0};
    } else {
      return {oweMessage(session, kind,
                         SheetMessage{.recipient = recipient,
                                      .entries = recnos,
                                      .sentOn = sentOn,
                                      .layout = first[K::schreiben].trimmed()}),
              0};
    }
  };
  return std::visit(visitor, sending.kind);
}

/// Claims the listed entries and owes their messages in one commit, then sends them (`messaging::send`), each claimed
/// in a commit of its own before its receiver has it: what a kill or an error cuts off is one message in doubt at most,
/// and what it owed and never claimed is given back by the desk's next run. One whose receiver had it and did not
/// answer stays stamped and in doubt. An SMS or a mail channel takes the line as its run does; without it nothing is
/// claimed and the channel says so.
ChannelRun sendAs(Session& session, const Rows<K>& listed, const DeskView& view, const Sending& sending,
                  const RunDisplay& display) {
  EntryClaims claims;
  // A service that cannot be reached now cannot be reached for the rest either: they go back on the tab.
  const auto claim = [&](Session&) {
    claims = claimForSending(session, listed, view, today(), sending);
    return std::optional(claims.jobs);
  };
  // An SMS or a mail takes the line, once for the run; a printout or a sheet none.
  const Send how{.owe = std::visit([&](const auto& kind) { return claimedAs(kind, claim); }, sending.kind),
                 .unreachableEndsIt = byService(sending.kind),
                 .progress = [&](size_t done, size_t of) { display.progress(int(done), int(of)); }};
  const Sent sent = display.run ? display.run->send(how) : send(session, how);
  ChannelRun ran{.blocked = sent.stop};
  for (const Row<K>& entry : claims.inDoubt) {
    ++ran.failed;
    display.failed(inDoubtText(entry, sending.kind));
  }
  for (const QString& failure : sent.failures) display.failed(failure);
  for (size_t i = 0; i < sent.jobs.size(); ++i) {
    const int entries = int(sent.jobs[i].entries().size());
    if (i >= sent.reached) {
      ran.failed += entries;
    } else if (const std::optional<StepResult>& answer = sent.answers[i]; answer) {
      if (answer->state != StepState::Done) {
        ran.failed += entries;
      } else {
        ran.done += paid(sending.kind) ? sent.jobs[i].units() : entries;
      }
    }
  }
  return ran;
}

/// The same for messages of one entry each.
ChannelRun sendEach(Session& session, const Rows<K>& listed, const DeskView& view, const MediumKind& kind,
                    const RunDisplay& display) {
  return sendAs(session, listed, view, {.kind = kind}, display);
}

}  // namespace

EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn,
                            const Sending& sending) {
  return claimForSending(
      session, listed, [&view](const Record& entry) { return isShown(entry, view); }, sentOn, sending);
}

EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed,
                            const std::function<bool(const Record&)>& stillListed, QDate sentOn,
                            const Sending& sending) {
  std::map<qint64, size_t> order;
  for (const Row<K>& entry : listed) order.emplace(entry.recno(), order.size());
  std::vector<qint64> recnos;
  for (const auto& [recno, position] : order) recnos.push_back(recno);
  EntryClaims claims;
  Transaction transaction{session};
  transaction.names(entriesNamed(listed, "zum Versand genommen"));
  // The credit's topic first, then the entries, as every step that changes both takes them.
  if (paid(sending.kind)) transaction.lock(topicOf<Memdat>(), QString());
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
  // In the order listed: the letters as the window sorted them.
  std::ranges::sort(taken, {}, [&](const Row<K>& entry) { return order.at(entry.recno()); });
  int units = 0;
  int number = 0;
  for (const Rows<K>& group : groupsOf(taken, sending.covers)) {
    const auto [job, cost] = oweFor(session, group, sending, sentOn, number++);
    units += cost;
    claims.jobs.push_back(job);
  }
  if (units != 0) changeSmsCredit(session, -units);
  transaction.commit();
  claims.claimed = std::move(taken);
  return claims;
}

QString inDoubtText(const Row<Kontrolle>& entry, const MediumKind& kind) {
  return std::visit([&](const auto& one) { return mayBeOutText(one, recipientOf(entry, kind)); }, kind);
}

void finishLeftRuns(Session& session, const outbox::User& user) { finishLeftMessages(session, user); }

ChannelRun sendEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, const Sending& sending,
                       const RunDisplay& display) {
  return sendAs(session, stillShown(session, listed, view), view, sending, display);
}

ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display) {
  return sendEach(session, stillShown(session, listed, view), view, kinds::email, display);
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
  ChannelRun ran = sendEach(session, withNumber, view, kinds::sms, display);
  ran.failed += withoutNumber;
  return ran;
}

}  // namespace messaging
