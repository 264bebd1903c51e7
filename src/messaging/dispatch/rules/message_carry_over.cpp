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
/// of now, or of the versions before (none for the staff's SMS, which carry the name of their kind alone).
struct Carried {
  const char* stored;
  const char* older;
  CarriedJob (*carried)(const Row<G>& row);
};
constexpr Carried carriedKinds[] = {{"MessageSms", "SMS", carriedSms},
                                    {"StaffSmsByChannel", nullptr, carriedSms},
                                    {"StaffSmsByPool", nullptr, carriedSms},
                                    {"MessageEmail", "E-Mail", carriedMail},
                                    {"MessageLetter", "Brief", carriedMade<kinds::letter>},
                                    {"MessageCallList", "Anrufliste", carriedMade<kinds::callList>},
                                    {"MessageOrderList", "Bestellliste", carriedMade<kinds::orderList>},
                                    {"MessageWordLetter", "Word", carriedMade<kinds::wordLetter>},
                                    {"MessageDataFile", "Datei", carriedMade<kinds::dataFile>}};

/// An older version's record as the job of its kind; a kind that it does not name is an SMS's, as those versions took
/// it.
CarriedJob carriedOver(const Row<G>& row) {
  const QString name = row[G::kind];
  const Carried* kind = &carriedKinds[0];
  for (const Carried& one : carriedKinds)
    if (name == one.stored || (one.older && name == one.older)) kind = &one;
  return kind->carried(row);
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
      outbox::takeOver(session, carried.kind, newSubject(), carried.payload,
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
