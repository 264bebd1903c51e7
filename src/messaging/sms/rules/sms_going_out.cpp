#include "messaging/sms/rules/sms_going_out.h"

#include "core/clock.h"
#include "core/paths.h"
#include "data/errors.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/messaging/sms_going_out.h"
#include "messaging/credit/rules/sms_credit.h"

namespace messaging {
namespace {

using G = SmsGoingOut;

Condition ofThisWorkstation() { return G::workstation == folders().workstation; }

OutgoingSms outgoing(const Row<G>& row) {
  return {.recipient = row[G::recipient],
          .receiver = row[G::receiver],
          .units = int(row[G::units]),
          .kd_nr = row[G::kd_nr],
          .entry = row[G::kontrolle],
          .sentOn = row[G::sent_on]};
}

/// Gives the units back and puts the entry back on the tab it came from, in the open transaction.
void takeBack(Session& session, const Row<G>& record) {
  if (record[G::units] != 0) changeSmsCredit(session, int(record[G::units]));
  if (record[G::kontrolle] == 0) return;
  if (std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(record[G::kontrolle]);
      entry && (*entry)[Kontrolle::gesendet] == record[G::sent_on]) {
    entry->set(Kontrolle::gesendet, QDate());
    session.writeHeld(*entry);
  }
}

/// Ends the record as `done` says, in one commit; another desk cannot have it, since it is this workstation's. A
/// failure says what became of the SMS and what to answer when the program asks about it later.
void end(Session& session, const BegunSms& begun, const QString& how, const QString& told,
         const std::function<void(const Row<G>&)>& done) {
  try {
    Transaction transaction{session};
    transaction.names("SMS an " + begun.recipient + how);
    // The credit's topic before any row, as the claim of an SMS takes them.
    transaction.lock(topicOf<Memdat>(), QString());
    const std::optional<Row<G>> record = session.hold<G>(begun.recno);
    if (!record) return;
    done(*record);
    session.remove(*record);
    transaction.commit();
  } catch (const DataError& error) {
    throw DataError(told.arg(begun.recipient) + "\n\n" + error.message(), error.detail());
  }
}

/// In the open transaction.
void markHanded(Session& session, const BegunSms& begun) {
  std::optional<Row<G>> record = session.hold<G>(begun.recno);
  if (!record) return;
  record->set(G::handed, true).set(G::begun, now());
  session.writeHeld(*record);
}

}  // namespace

std::optional<BegunSms> beginSms(Session& session, const OutgoingSms& sms, std::optional<int> needed) {
  Transaction transaction{session};
  transaction.names("SMS an " + sms.recipient);
  const std::optional<std::vector<BegunSms>> begun = reserveSms(session, {sms}, needed);
  if (!begun) return std::nullopt;
  markHanded(session, begun->front());
  transaction.commit();
  return begun->front();
}

std::optional<std::vector<BegunSms>> reserveSms(Session& session, const std::vector<OutgoingSms>& sms,
                                                std::optional<int> needed) {
  int units = 0;
  QStringList recipients;
  for (const OutgoingSms& one : sms) {
    units += one.units;
    recipients << one.recipient;
  }
  Transaction transaction{session};
  transaction.names("SMS an " + recipients.join("; "));
  if (!needed) {
    changeSmsCredit(session, -units);
  } else if (!takeSmsCredit(session, units, *needed)) {
    return std::nullopt;
  }
  std::vector<BegunSms> begun;
  for (const OutgoingSms& one : sms) {
    const Row<G> record = session.insert(
        Row<G>{G::workstation.to(folders().workstation), G::kontrolle.to(one.entry), G::sent_on.to(one.sentOn),
               G::kd_nr.to(one.kd_nr), G::receiver.to(one.receiver),
               G::recipient.to(one.recipient.left(G::recipient.width)), G::units.to(one.units), G::begun.to(now())});
    begun.push_back({record.recno(), one.recipient});
  }
  transaction.commit();
  return begun;
}

void handingOver(Session& session, const BegunSms& begun) {
  Transaction transaction{session};
  transaction.names("SMS an " + begun.recipient);
  markHanded(session, begun);
  transaction.commit();
}

void smsWentOut(Session& session, const BegunSms& begun) {
  end(session, begun, " (gesendet)",
      "Die SMS an %1 ist gesendet und bezahlt, doch das konnte nicht vermerkt werden. Fragt das Programm später, ob "
      "sie angekommen ist, antworten Sie bitte mit „Angekommen“.",
      [](const Row<G>&) {});
}

void smsRefused(Session& session, const BegunSms& begun) {
  end(session, begun, " (nicht gesendet)",
      "Die SMS an %1 wurde nicht gesendet, doch ihre Einheiten konnten nicht zurückgebucht werden. Fragt das "
      "Programm später, ob sie angekommen ist, antworten Sie bitte mit „Nicht angekommen“.",
      [&](const Row<G>& record) { takeBack(session, record); });
}

std::vector<SmsInDoubt> smsInDoubt(const Session& session) {
  std::vector<SmsInDoubt> doubts;
  for (const Row<G>& row : session.rows<G>(ofThisWorkstation() && G::handed == true).orderBy({G::begun}).all())
    doubts.push_back({.begun = {row.recno(), row[G::recipient]}, .sms = outgoing(row), .at = row[G::begun]});
  return doubts;
}

int giveBackUnsent(Session& session) {
  const Rows<G> unsent = session.rows<G>(ofThisWorkstation() && G::handed == false).all();
  for (const Row<G>& row : unsent) smsRefused(session, {row.recno(), row[G::recipient]});
  return int(unsent.size());
}

bool isInDoubt(const Session& session, qint64 entry) {
  return entry != 0 && session.rows<G>(G::kontrolle == entry).exists();
}

void settleSmsInDoubt(Session& session, const SmsInDoubt& doubt, bool wentOut) {
  if (wentOut) return smsWentOut(session, doubt.begun);
  smsRefused(session, doubt.begun);
}

QString doubtText(const SmsInDoubt& doubt) {
  return QString(
             "Die SMS an %1 wurde am %2 um %3 Uhr dem SMS-Dienst übergeben, aber ob er sie angenommen hat, ist "
             "nicht bekannt: das Programm wurde dabei beendet oder die Verbindung zur Datenbank brach ab. "
             "Ihre %4 SMS-Einheit(en) sind abgebucht, und sie wird nicht von selbst noch einmal gesendet.")
      .arg(doubt.sms.recipient, doubt.at.toString("dd.MM.yyyy"), doubt.at.toString("HH:mm"))
      .arg(doubt.sms.units);
}

}  // namespace messaging
