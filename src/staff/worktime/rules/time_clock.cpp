/*
 * Turns a clock action into a record of an employee. Each action is mapped to a kind, and the
 * kinds differ only in their name and in which of the two times stays empty while the record is
 * open. Starting and ending take the employee's lock inside a transaction, look for an open record
 * of the day, refuse or write, and then commit, so that the look and the write belong together.
 * Ending work also reaches back one day and splits a shift at midnight. Two helpers beside the
 * actions select an employee's records and fill in branches.
 */
#include "staff/worktime/rules/time_clock.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/frame/employ.h"

namespace staff {
namespace {

struct Kind {
  const char* name;
  /// The time that stays empty while a record of this kind is open.
  const FieldOf<QDateTime>& openTime;
};

const Kind work{workKind, Zeiterfass::abgang};
const Kind pause{breakKind, Zeiterfass::ankunft};
const Kind errand{errandKind, Zeiterfass::ankunft};

const FieldOf<QDateTime>& closingTime(const Kind& kind) { return kind.openTime; }
// Compares addresses, not values, because openTime refers to the table's own field. Work starts
// with ankunft and ends with abgang; a break or errand starts with abgang, as the employee leaves
// first and comes back later.
const FieldOf<QDateTime>& startingTime(const Kind& kind) {
  return &kind.openTime == &Zeiterfass::abgang ? Zeiterfass::ankunft : Zeiterfass::abgang;
}

// Searches a single day by datum, so a record left open on an earlier day neither counts as open
// nor blocks a new start.
std::optional<Row<Zeiterfass>> openRecord(const Session& session, const Kind& kind, const QString& code, QDate day) {
  return session
      .rows<Zeiterfass>(Zeiterfass::kurznam.is(code) && Zeiterfass::datum == day &&
                        Zeiterfass::arborpaus == QString(kind.name) && kind.openTime.isEmpty())
      .first();
}

/// An employee's records are checked and written on one workstation at a time.
void holdClocker(const Transaction& transaction, const Clocker& clocker) {
  // The key is trimmed and in capitals, so "ab " and "AB" wait for the same lock.
  transaction.lock(topicOf<Zeiterfass>(), clocker.code.trimmed().toUpper());
}

Row<Zeiterfass> start(Session& session, const Kind& kind, const Clocker& clocker, const QString& refusal) {
  // Read once, so the day searched, the record's day and its start time agree even around
  // midnight.
  const QDateTime moment = now();
  Transaction transaction{session};
  holdClocker(transaction, clocker);
  // The lock has to come before this look: otherwise two workstations could both find nothing open
  // and both insert.
  if (openRecord(session, kind, clocker.code, moment.date())) throw Refusal(refusal);
  // The kind's other time is not set here, and that is what marks the record as open.
  Row<Zeiterfass> record = session.insert(
      Row<Zeiterfass>{Zeiterfass::datum.to(moment.date()), Zeiterfass::arborpaus.to(QString(kind.name)),
                      startingTime(kind).to(moment), Zeiterfass::zuprozent.to(clocker.percent),
                      Zeiterfass::stdart.to(clocker.kindOfHours), Zeiterfass::kurznam.to(clocker.code),
                      Zeiterfass::employ.to(clocker.name), Zeiterfass::filiale.to(oSettings.ShopNumber)});
  transaction.commit();
  return record;
}

Row<Zeiterfass> close(Session& session, Row<Zeiterfass> record, const Kind& kind, const QDateTime& moment) {
  record.setValue(closingTime(kind), moment);
  session.update(record);
  return record;
}

Row<Zeiterfass> end(Session& session, const Kind& kind, const Clocker& clocker, const QString& refusal) {
  const QDateTime moment = now();
  Transaction transaction{session};
  holdClocker(transaction, clocker);
  const auto open = openRecord(session, kind, clocker.code, moment.date());
  if (!open) throw Refusal(refusal);
  Row<Zeiterfass> closed = close(session, *open, kind, moment);
  transaction.commit();
  return closed;
}

/// A shift begun yesterday ends at 23:59:00 and goes on in a copy from midnight.
Row<Zeiterfass> endYesterdaysWork(Session& session, Row<Zeiterfass> yesterdays, const QDateTime& moment) {
  Transaction transaction{session};
  // The last time stays on the shift's own day. A shift from 22:00 to 06:15 becomes 22:00 to 23:59
  // and 00:00 to 06:15.
  close(session, yesterdays, work, QDateTime(yesterdays[Zeiterfass::datum], QTime(23, 59)));
  Row<Zeiterfass> copy;
  // Without the old zeit_id the copy is inserted as a record of its own; kind, name, percentage
  // and branch carry over from yesterday.
  copy.copyFrom(yesterdays, {Zeiterfass::zeit_id});
  copy.set(Zeiterfass::datum, moment.date())
      .set(Zeiterfass::ankunft, QDateTime(moment.date(), QTime(0, 0)))
      .set(Zeiterfass::abgang, moment);
  copy = session.insert(copy);
  transaction.commit();
  return copy;
}

// Today's open shift goes before yesterday's. A shift begun two or more days ago is not found and
// ends in the refusal, with its record left open.
Row<Zeiterfass> endWork(Session& session, const Clocker& clocker) {
  const QDateTime moment = now();
  Transaction transaction{session};
  holdClocker(transaction, clocker);
  const Row<Zeiterfass> ended = [&] {
    if (openRecord(session, work, clocker.code, moment.date())) return end(session, work, clocker, {});
    const auto yesterdays = openRecord(session, work, clocker.code, moment.date().addDays(-1));
    if (!yesterdays) throw Refusal("Sie sind nicht gekommen, daher ist eine Ende der Arbeit nicht möglich!");
    return endYesterdaysWork(session, *yesterdays, moment);
  }();
  transaction.commit();
  return ended;
}

constexpr char noBreakOrErrand[] = "Sie sind nicht gekommen, daher ist eine Ende der Pause nicht möglich!";

}  // namespace

Row<Zeiterfass> clock(Session& session, ClockAction action, const Clocker& clocker) {
  switch (action) {
    case ClockAction::StartWork:
      return start(session, work, clocker, "Sie sind bereits gemeldet und noch nicht abgemeldet!");
    case ClockAction::EndWork: return endWork(session, clocker);
    case ClockAction::StartBreak:
      return start(session, pause, clocker, "Sie sind bereits in Pause gemeldet und noch nicht abgemeldet!");
    case ClockAction::EndBreak: return end(session, pause, clocker, noBreakOrErrand);
    case ClockAction::StartErrand:
      return start(session, errand, clocker, "Sie sind bereits in Dienstgang gemeldet und noch nicht abgemeldet!");
    case ClockAction::EndErrand: return end(session, errand, clocker, noBreakOrErrand);
  }
  // Reached only by a value outside the enumeration, since every enumerator returns above.
  throw Error("Unbekannte Aktion der Zeiterfassung");
}

Condition clockedOn(const QString& code, Period days, bool withErrands) {
  Condition condition = Zeiterfass::kurznam.is(code) && Zeiterfass::datum.within(days);
  return withErrands ? condition : condition && Zeiterfass::arborpaus != QString(errandKind);
}

void fillMissingBranches(Session& session) {
  Transaction transaction{session};
  for (const Row<Employ>& employee : session.rows<Employ>(Employ::em_main > 0).all()) {
    // Only branch 0 counts as missing, so a second run finds nothing more to change for the same
    // employees.
    session.rows<Zeiterfass>(Zeiterfass::kurznam.is(employee[Employ::em_kurz]) && Zeiterfass::filiale == 0)
        .update({Zeiterfass::filiale.to(employee[Employ::em_main])});
  }
  transaction.commit();
}

}  // namespace staff
