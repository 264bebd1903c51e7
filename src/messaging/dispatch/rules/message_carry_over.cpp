#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/outbox/outbox.h"
#include "data/tables/messaging/going_out.h"
#include "messaging/dispatch/rules/messages_shared.h"

// The taking-over of the records that older versions kept of this workstation's messages in `going_out`: each as the
// job of its kind, begun as it was.

namespace messaging {
namespace {

/// Older versions' records, which this workstation takes over into the outbox before it reads its messages.
using G = GoingOut;

/// An older version's record as the job of its kind: the kind, and its payload as the kind's codec writes it.
struct CarriedJob {
  outbox::KindName kind;
  QString payload;
};

CarriedJob carriedSms(const Row<G>& row) {
  const SmsMessage sms{.recipient = row[G::recipient],
                       .number = row[G::receiver],
                       .text = row[G::text],
                       .units = int(row[G::units]),
                       .kd_nr = row[G::kd_nr],
                       .entry = row[G::kontrolle],
                       .sentOn = row[G::sent_on],
                       .owed = row[G::owed],
                       .service = row[G::via] == viaPool ? SmsService::Pool : SmsService::Channel};
  return {kindOf(sms), SmsCodec::write(sms)};
}

CarriedJob carriedMail(const Row<G>& row) {
  return {kinds::email, MailCodec::write({.recipient = row[G::recipient],
                                          .address = row[G::receiver],
                                          .text = row[G::text],
                                          .route = olderMailRoute(row[G::kontrolle], row[G::owed]),
                                          .entry = row[G::kontrolle],
                                          .sentOn = row[G::sent_on],
                                          .owed = row[G::owed]})};
}

template <const auto& kind>
CarriedJob carriedMade(const Row<G>& row) {
  using K = std::decay_t<decltype(kind)>;
  const qint64 entry = row[G::kontrolle];
  typename K::Payload made{.recipient = row[G::recipient], .sentOn = row[G::sent_on]};
  if (entry != 0) made.entries = {entry};
  return {kind, K::Codec::write(made)};
}

/// How an older version's record of each kind is taken over, by what older records name its kind: the name of a kind
/// of now, or the name that the versions before gave it (none for the staff's SMS, which carry the name of their kind
/// alone).
struct Carried {
  outbox::KindName kind;
  const char* older;
  CarriedJob (*carried)(const Row<G>& row);
};
const Carried carriedKinds[] = {{kinds::sms, "SMS", carriedSms},
                                {kinds::staffSmsByChannel, nullptr, carriedSms},
                                {kinds::staffSmsByPool, nullptr, carriedSms},
                                {kinds::email, "E-Mail", carriedMail},
                                {kinds::letter, "Brief", carriedMade<kinds::letter>},
                                {kinds::callList, "Anrufliste", carriedMade<kinds::callList>},
                                {kinds::orderList, "Bestellliste", carriedMade<kinds::orderList>},
                                {kinds::wordLetter, "Word", carriedMade<kinds::wordLetter>},
                                {kinds::dataFile, "Datei", carriedMade<kinds::dataFile>}};

/// An older version's record as the job of its kind; a kind that it does not name is an SMS's, as those versions took
/// it.
CarriedJob carriedOver(const Row<G>& row) {
  const QString name = row[G::kind];
  const auto names = [&](const char* one) { return one && name == QLatin1String(one); };
  for (const Carried& one : carriedKinds)
    if (names(one.kind.name) || names(one.older)) return one.carried(row);
  return carriedKinds[0].carried(row);
}

}  // namespace

void carryOverOlderMessages(Session& session) {
  // A shop installed since has no such table.
  if (!session.database().hasTable("going_out")) return;
  if (session.rows<G>().exists()) {
    Transaction transaction{session};
    transaction.names("Nachrichten früherer Versionen (übernommen)");
    for (const Row<G>& row : session.rows<G>().all()) {
      // Held and removed first, so that of two workstations that open the shop at once only one takes each row over.
      const std::optional<Row<G>> held = session.hold<G>(row.recno());
      if (!held) continue;
      session.remove(*held);
      // Another workstation's branch and register only its settings know: it makes its messages its own when it
      // opens the shop.
      const bool here = row[G::workstation] == folders().workstation;
      const CarriedJob carried = carriedOver(row);
      outbox::takeOver(session, carried.kind, MessageNameCodec::write(newSubject()), carried.payload,
                       {.stored = row[G::begun],
                        .workstation = row[G::workstation],
                        .filiale = here ? oSettings.ShopNumber : 0,
                        .kassa_nr = here ? oSettings.CashNumber : 0,
                        .begunBy = row[G::handed] ? row[G::workstation] : QString(),
                        .begun = row[G::begun]});
    }
    transaction.commit();
  }
  outbox::ownLeftJobs(session);
}

}  // namespace messaging
