#include "data/outbox/states.h"

#include "data/outbox/as_stored.h"
#include "data/outbox/dispatch.h"
#include "data/outbox/for_tests.h"

#include <map>
#include <set>

#include <QJsonArray>
#include <QJsonDocument>

#include "core/clock.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/procedures/workstations.h"
#include "data/tables/common/outbox.h"
#include "data/tables/frame/installations.h"
#include "data/tables/frame/terminal.h"

namespace outbox {
namespace {

using O = Outbox;

constexpr qint64 done = 0;
constexpr qint64 owed = 1;
constexpr qint64 begun = 2;
/// Refused by the outbox: no receiver can do it.
constexpr qint64 refused = 3;

/// Owed or begun: neither done nor refused.
Condition live() { return O::state > done && O::state < refused; }

std::vector<KindName>& declared() {
  static std::vector<KindName> kinds;
  return kinds;
}

/// The kind of that name, none where no area has declared it.
const KindName* declaredKind(const QString& name) {
  const auto found = std::ranges::find_if(declared(), [&](const KindName& kind) { return name == kind.name; });
  return found == declared().end() ? nullptr : &*found;
}

QString thisWorkstation() { return folders().workstation; }

/// The job's row, whichever workstation of the branch owes it.
Condition rowOf(const QString& kind, const QString& subject) {
  return O::filiale == oSettings.ShopNumber && O::kind == kind && O::subject == subject;
}
Condition rowOf(const Job& job) { return rowOf(Stored::kind(job), Stored::subject(job)); }

Condition notBegunElsewhere() { return O::begun_by == QString() || O::begun_by == thisWorkstation(); }

/// Whether this workstation, as the register of the row's number, takes over what the row's workstation began and
/// never knew done: another computer set up as that register, whose program no longer runs, so that nothing of it
/// can be going on there now. Asked about here by name, as every job in doubt.
bool takesOverBegun(const Row<O>& row) {
  const QString by = row[O::begun_by];
  return oSettings.CashNumber != 0 && row[O::kassa_nr] == oSettings.CashNumber &&
         row[O::filiale] == oSettings.ShopNumber && !by.isEmpty() && by != thisWorkstation() &&
         by == row[O::workstation] && !mayBeRunning(by);
}

const std::vector<Assignment>& owedAgain() {
  // Each statement but the one that settles a job done sets the state last, so that a test can tell that one apart.
  static const std::vector<Assignment> assignments{O::begun_by.to(QString()), O::begun.to(QDateTime()),
                                                   O::begun_with.to(QString()), O::state.to(owed)};
  return assignments;
}

/// Of these rows, which hold all that this workstation has begun, those that it stored begun with an action whose
/// commit was in doubt and that is known stored now are owed again, in the rows too; then the database may forget
/// which were stored. The row keeps no action then, so that a job begun again and left in doubt is asked about.
void reopenNeverStarted(Session& session, Rows<O>& rows) {
  std::set<QString> reopened;
  for (Row<O>& row : rows) {
    const QString action = row[O::begun_with];
    if (action.isEmpty() || row[O::begun_by] != thisWorkstation() || session.database().wasStored(action) != true)
      continue;
    if (reopened.insert(action).second) {
      session
          .rows<O>(O::workstation == thisWorkstation() && live() && O::begun_by == thisWorkstation() &&
                   O::begun_with == action)
          .update(owedAgain());
    }
    row.assign(owedAgain());
  }
  session.database().forgetStoredOutcomes();
}

/// Runs a write of the outbox in a commit of its own; answers whether it was recorded. The database's own words go to
/// the data log only, since they may ask to try again, which is not what the user is to do after a commit.
bool recorded(Session& session, const std::function<void()>& write) {
  try {
    Transaction transaction{session};
    write();
    transaction.commit();
    return true;
  } catch (const std::exception& error) {
    logDataNotice(QString::fromUtf8(error.what()));
    return false;
  }
}

}  // namespace

Job Owing::record(Session& session, const QString& kind, const QString& subject, const QString& payload, Reach reach,
                  Begin begin) {
  if (!declaredKind(kind)) throw Error("Die Art „" + kind + "“ eines Auftrags nach dem Speichern ist unbekannt.");
  const bool atCommit = begin == Begin::AtCommit;
  session.insert(
      Row<O>{O::kind.to(kind), O::subject.to(subject), O::filiale.to(oSettings.ShopNumber),
             O::kassa_nr.to(oSettings.CashNumber), O::workstation.to(thisWorkstation()), O::reach.to(qint64(reach)),
             O::state.to(atCommit ? begun : owed), O::stored.to(now()),
             O::begun_by.to(atCommit ? thisWorkstation() : QString()), O::begun.to(atCommit ? now() : QDateTime()),
             O::begun_with.to(atCommit ? session.database().actionNamed() : QString()), O::payload.to(payload)});
  return Stored::owedNow(kind, subject, payload, reach, atCommit);
}

void Owing::carryOn(Session& session, const Job& job, const QString& payload) {
  session.rows<O>(rowOf(job) && live()).update({O::payload.to(payload)});
}

Job asStored(const QString& kind, const QString& subject, const QString& payload, Reach reach, bool begun) {
  return Stored::owedNow(kind, subject, payload, reach, begun);
}

Job oweAsStored(Session& session, const Job& job, Begin begin) {
  return Owing::record(session, Stored::kind(job), Stored::subject(job), Stored::payload(job), Stored::reach(job),
                       begin);
}

Job asStored(const KindName& kind, const QString& subject, const QString& payload, bool begun) {
  return Stored::owedNow(kind.name, subject, payload, kind.reach, begun);
}

QString subjectAsStored(const Job& job) { return Stored::subject(job); }
QString payloadAsStored(const Job& job) { return Stored::payload(job); }
QString kindAsStored(const Job& job) { return Stored::kind(job); }
bool begunAsStored(const Job& job) { return Stored::begun(job); }

void takeOver(Session& session, const KindName& kind, const QString& subject, const QString& payload,
              const Left& left) {
  if (!KindReader::made(kind) || !declaredKind(kind.name))
    throw Error(QString("Die Art „%1“ eines übernommenen Auftrags ist unbekannt.").arg(kind.name));
  const bool begun = !left.begunBy.isEmpty();
  session.insert(Row<O>{O::kind.to(QString(kind.name)), O::subject.to(subject), O::filiale.to(left.filiale),
                        O::kassa_nr.to(left.kassa_nr), O::workstation.to(left.workstation),
                        O::reach.to(qint64(kind.reach)), O::state.to(begun ? outbox::begun : owed),
                        O::stored.to(left.stored), O::begun_by.to(left.begunBy),
                        O::begun.to(begun ? left.begun : QDateTime()),
                        O::begun_with.to(begun ? left.begunWith : QString()), O::payload.to(payload)});
}

namespace {

/// Whether the workstation will never open the shop again: the shop knows it no more, or none of the chain's
/// installations has its folder. Whether its program may still run is asked apart (`mayBeRunning`).
bool isGone(const Session& session, const QString& workstation) {
  if (!session.rows<Terminal>(Terminal::clientname.is(workstation)).exists()) return true;
  QStringList programs{folders().gcCurDir};
  for (const QString& root : session.rows<Installations>().distinct(Installations::folder))
    programs << resolveFolder("program", root);
  return std::ranges::none_of(programs, [&](const QString& program) {
    // A link or other odd entry in the folder's place is taken as the folder: such a workstation is not given up.
    try {
      return chosenFolder(pathWithin(workstationsFolder(program), safeFileName(workstation))).has_value();
    } catch (const Error&) {
      return true;
    }
  });
}

}  // namespace

void ownLeftJobs(Session& session) {
  const Condition left = O::filiale == 0 && live();
  // What a workstation that will never open the shop again left, begun or owed, is this one's: it asks about it by
  // name, as about its own.
  std::vector<QString> gone;
  for (const QString& workstation :
       session.rows<O>(left && O::workstation != thisWorkstation() && O::workstation != QString())
           .distinct(O::workstation))
    if (isGone(session, workstation) && !mayBeRunning(workstation)) gone.push_back(workstation);
  const Condition ours = gone.empty() ? O::workstation == thisWorkstation()
                                      : O::workstation == thisWorkstation() || O::workstation.in(gone);
  if (!session.rows<O>(left && ours).exists()) return;
  Transaction transaction{session};
  for (const QString& workstation : gone) {
    session.rows<O>(left && O::workstation == workstation && O::begun_by == workstation)
        .update({O::begun_by.to(thisWorkstation())});
    session.rows<O>(left && O::workstation == workstation).update({O::workstation.to(thisWorkstation())});
  }
  session.rows<O>(left && O::workstation == thisWorkstation())
      .update({O::filiale.to(oSettings.ShopNumber), O::kassa_nr.to(oSettings.CashNumber)});
  transaction.commit();
}

namespace {

/// Claims the job's rows for this workstation in the open transaction, in one statement, so that of two workstations
/// that finish the branch's jobs only one has it. Answers whether this one has it.
bool claimWithin(Session& session, const Job& job) {
  return session.rows<O>(rowOf(job) && live() && notBegunElsewhere())
             .update({O::begun_by.to(thisWorkstation()), O::begun.to(now()), O::begun_with.to(QString()),
                      O::state.to(begun)}) > 0;
}

}  // namespace

Claim claim(Session& session, const Job& job, const std::optional<Job>& finished) {
  bool mine = false;
  const bool written = recorded(session, [&] {
    if (finished) session.rows<O>(rowOf(*finished)).update({O::state.to(done)});
    mine = claimWithin(session, job);
  });
  if (!written) return Claim::Unrecorded;
  return mine ? Claim::Mine : Claim::Elsewhere;
}

Claim claimAndSettle(Session& session, const Job& job, const StepResult& step) {
  bool mine = false;
  const bool written = recorded(session, [&] {
    if (const Enrolled* receiver = receiverOf(Stored::kind(job)); receiver && receiver->locksFirst)
      receiver->locksFirst(session);
    mine = claimWithin(session, job) && settleWith(session, job, step);
  });
  if (!written) return Claim::Unrecorded;
  return mine ? Claim::Mine : Claim::Elsewhere;
}

QString Elsewhere::at() const {
  return workstation.isEmpty() ? QString("an einem anderen Arbeitsplatz") : "am Arbeitsplatz " + workstation;
}

Elsewhere elsewhereOf(const Session& session, const Job& job) {
  Elsewhere where;
  Rows<O> rows = session.rows<O>(rowOf(job)).all();
  std::ranges::sort(rows, {}, [](const Row<O>& row) { return row.recno(); });
  for (const Row<O>& row : rows) {
    where = {row[O::begun_by], row[O::state] > done && row[O::state] < refused};
    if (where.live) break;
  }
  return where;
}

bool settleWith(Session& session, const Job& job, const StepResult& step) {
  const StepState state = step.state;
  if (state == StepState::InDoubt)
    return session.rows<O>(rowOf(job) && live()).exists();  // it stays begun, and is asked about by name
  // Its rows held in one read, which asks again whether they are live once held, so that of two desks that settle one
  // job only one gives back what it took. A job owed twice (an appointment saved again before its push went) is settled
  // once for both.
  Rows<O> rows = session.rows<O>(rowOf(job) && live()).held();
  // Only a job that this workstation has claimed is settled here, with the rows of it that nobody has begun (a job
  // owed twice), or one whose claimer's program runs no more, as asked here by name; one that another has claimed and
  // may be doing is that one's to settle, and what it took stays with it.
  const auto mayBeSettledHere = [](const Row<O>& row) {
    const QString by = row[O::begun_by];
    return by == thisWorkstation() || (!by.isEmpty() && !mayBeRunning(by));
  };
  if (std::ranges::none_of(rows, mayBeSettledHere)) return false;
  std::erase_if(rows, [&](const Row<O>& row) { return !row[O::begun_by].isEmpty() && !mayBeSettledHere(row); });
  const Job stored = Stored::withPayload(job, rows.front()[O::payload]);
  const Enrolled* receiver = receiverOf(Stored::kind(job));
  const bool staysOwed = receiver && receiver->settles ? receiver->settles(session, stored, step) : true;
  for (Row<O>& row : rows) {
    if (state == StepState::Done || !staysOwed) {
      row.set(O::state, done);
    } else {
      row.assign(owedAgain());
    }
    session.update(row);
  }
  return true;
}

Settling settle(Session& session, const Job& job, const StepResult& step) {
  if (step.state == StepState::InDoubt) return Settling::Recorded;  // it stays begun, as it is stored
  const bool written = recorded(session, [&] {
    if (const Enrolled* receiver = receiverOf(Stored::kind(job)); receiver && receiver->locksFirst)
      receiver->locksFirst(session);
    settleWith(session, job, step);
  });
  return written ? Settling::Recorded : Settling::Unrecorded;
}

QString nextStartText(std::optional<StepState> settled) {
  // Where a settling fails, the job stays begun, and the next start asks whether it was done; where a claim fails, it
  // stays owed, and the next start offers it.
  if (!settled) return "Die Datenbank ist nicht erreichbar; das wird beim nächsten Start angeboten.";
  return *settled == StepState::Done
             ? "Das konnte in der Datenbank nicht vermerkt werden; der nächste Start fragt darum, ob es geschehen ist."
             : "Auch das konnte in der Datenbank nicht vermerkt werden; der nächste Start fragt darum danach.";
}

void reopenNeverStarted(Session& session) {
  Rows<O> rows = session
                     .rows<O>(O::workstation == thisWorkstation() && live() && O::begun_by == thisWorkstation() &&
                              O::begun_with != QString())
                     .all();
  reopenNeverStarted(session, rows);
}

std::vector<Job> owedJobs(Session& session, const Kinds& kinds) {
  // By the orders that skip the done rows: this workstation's own, those of older versions, which have no workstation,
  // and those of the branch's other workstations that this one may do.
  const Condition notDone = live() && notBegunElsewhere();
  Rows<O> rows = session.rows<O>((O::workstation == thisWorkstation() || O::workstation == QString()) && notDone).all();
  // A register's jobs are the register's, whichever computer is it: the next register of that number does what one
  // that was replaced still owed.
  const bool isRegister = oSettings.CashNumber != 0;
  const Condition reachable =
      isRegister ? (O::reach == qint64(Reach::Branch) || (O::reach == qint64(Reach::Register) && O::kassa_nr == 0) ||
                    O::kassa_nr == oSettings.CashNumber)
                 : O::reach == qint64(Reach::Branch);
  // What a replaced register began and never knew done is the register's too: it is asked about here.
  const Condition notBegunByOthers =
      isRegister ? notBegunElsewhere() || O::kassa_nr == oSettings.CashNumber : notBegunElsewhere();
  const QStringList& values = kinds.names();
  // What a twin of this register owes only as that workstation's is taken where its program does not run: one that
  // runs may be about to send it, between the commit that owed it and its claim.
  std::map<QString, bool> runs;
  const auto twinRuns = [&](const Row<O>& row) {
    const auto reach = Reach(row[O::reach]);
    if (reach == Reach::Branch || (reach == Reach::Register && row[O::kassa_nr] == 0)) return false;
    const QString workstation = row[O::workstation];
    const auto known = runs.find(workstation);
    return known != runs.end() ? known->second : runs[workstation] = bool(mayBeRunning(workstation));
  };
  for (const Row<O>& row : session
                               .rows<O>(O::filiale == oSettings.ShopNumber && live() && notBegunByOthers &&
                                        O::workstation != thisWorkstation() && O::workstation != QString() &&
                                        reachable && O::kind.in(std::vector<QString>(values.begin(), values.end())))
                               .all())
    if ((row[O::begun_by].isEmpty() && !twinRuns(row)) || row[O::begun_by] == thisWorkstation() || takesOverBegun(row))
      rows.push_back(row);
  reopenNeverStarted(session, rows);
  std::ranges::sort(rows, {}, [](const Row<O>& row) { return row.recno(); });
  std::vector<Job> found;
  for (const Row<O>& row : rows) {
    if (row[O::filiale] != oSettings.ShopNumber || !kinds.contains(row[O::kind])) continue;
    const auto reach = Reach(row[O::reach]);
    const bool own = row[O::workstation] == thisWorkstation() ||
                     (row[O::workstation].isEmpty() && row[O::kassa_nr] == oSettings.CashNumber);
    const bool mayDo = reach == Reach::Branch || (isRegister && row[O::kassa_nr] == 0 && reach == Reach::Register) ||
                       (isRegister && row[O::kassa_nr] == oSettings.CashNumber);
    if (!own && !mayDo) continue;
    found.push_back(Stored::read(row[O::kind], row[O::subject], row[O::payload], reach,
                                 row[O::begun_by] == thisWorkstation() || takesOverBegun(row), row[O::begun]));
  }
  return found;
}

/// The jobs of the rows, the oldest first, each in doubt where `inDoubt` says so of its row.
static std::vector<Job> inStoredOrder(Rows<O> rows, const std::function<bool(const Row<O>&)>& inDoubt) {
  std::ranges::sort(rows, {}, [](const Row<O>& row) { return row.recno(); });
  std::vector<Job> found;
  for (const Row<O>& row : rows)
    found.push_back(Stored::read(row[O::kind], row[O::subject], row[O::payload], Reach(row[O::reach]), inDoubt(row),
                                 row[O::begun]));
  return found;
}
/// The jobs of the rows, the oldest first, in doubt where this workstation began them.
static std::vector<Job> inStoredOrder(Rows<O> rows) {
  return inStoredOrder(std::move(rows), [](const Row<O>& row) { return row[O::begun_by] == thisWorkstation(); });
}

namespace {

Rows<O> liveRowsOf(const Session& session, const KindName& kind, const QString& workstation) {
  Rows<O> rows = session.rows<O>(O::workstation == workstation && live()).all();
  std::erase_if(
      rows, [&](const Row<O>& row) { return row[O::kind] != kind.name || row[O::filiale] != oSettings.ShopNumber; });
  return rows;
}

}  // namespace

std::vector<Job> jobsOf(const Session& session, const KindName& kind, const QString& workstation) {
  return inStoredOrder(liveRowsOf(session, kind, workstation));
}

std::vector<Job> leftBy(const Session& session, const KindName& kind, const QString& workstation) {
  // What that workstation began is in doubt here once its program runs no more: nothing of it can be going on there.
  const bool ended = workstation != thisWorkstation() && !mayBeRunning(workstation);
  return inStoredOrder(liveRowsOf(session, kind, workstation), [&](const Row<O>& row) {
    const QString by = row[O::begun_by];
    return by == thisWorkstation() || (ended && by == workstation);
  });
}

bool Owing::stillOwed(const Session& session, const KindName& kind, const QString& subject) {
  return session.rows<O>(rowOf(kind.name, subject) && live()).exists();
}

Job lastStored(const Session& session, const KindName& kind, const QString& subject) {
  Rows<O> rows = session.rows<O>(rowOf(kind.name, subject)).all();
  std::ranges::sort(rows, {}, [](const Row<O>& row) { return row.recno(); });
  if (rows.empty()) return Stored::read(kind.name, subject, {}, kind.reach, false, {});
  const Row<O>& last = rows.back();
  return Stored::read(kind.name, subject, last[O::payload], kind.reach, last[O::begun_by] == thisWorkstation(),
                      last[O::begun]);
}

std::vector<Job> ownJobs(const Session& session) {
  return inStoredOrder(session.rows<O>(O::workstation == thisWorkstation() && live()).all());
}

bool refuse(Session& session, const Job& job) {
  qint64 changed = 0;
  recorded(session, [&] { changed = session.rows<O>(rowOf(job) && live()).update({O::state.to(refused)}); });
  return changed > 0;
}

std::vector<Job> takeBackFromOlder(Session& session, const std::function<bool(const Job&)>& reads) {
  std::vector<Job> taken;
  const Condition refusedHere = O::workstation == thisWorkstation() && O::state == refused;
  for (Job job : inStoredOrder(session.rows<O>(refusedHere).all())) {
    // This version refuses only what it cannot read: another refused this one.
    if (!reads(job)) continue;
    // One that nobody had begun was never handed over: it is owed again, and offered as any job owed. One begun here
    // before the older version refused it may have gone, and is asked about by name.
    const Condition row = refusedHere && O::kind == Stored::kind(job) && O::subject == Stored::subject(job);
    qint64 changed = 0;
    const bool wasBegun = session.rows<O>(row && O::begun_by != QString()).exists();
    const bool written =
        recorded(session, [&] { changed = session.rows<O>(row).update({O::state.to(wasBegun ? begun : owed)}); });
    if (!written || changed == 0) continue;
    taken.push_back(Stored::read(Stored::kind(job), Stored::subject(job), Stored::payload(job), Stored::reach(job),
                                 wasBegun, job.begunAt()));
  }
  return taken;
}

QString unreadableText(const Job& job, bool knownKind) {
  const QString what = QString("Ein Auftrag „%1“ zu „%2“, der nach dem Speichern noch zu erledigen war,")
                           .arg(Stored::kind(job), Stored::subject(job));
  const KindName* kind = knownKind ? declaredKind(Stored::kind(job)) : nullptr;
  const QString why = kind ? KindReader::unread(*kind, Stored::payload(job)) : QString();
  return what +
         (knownKind ? " kann nicht gelesen werden" : " ist von einer Art, die diese Programmversion nicht kennt") +
         ". Er wird nicht ausgeführt und bleibt unverändert gespeichert. " + (why.isEmpty() ? QString() : why + ' ') +
         "Bitte prüfen Sie, ob zu erledigen ist, was er tun sollte, und wenden Sie sich an Ihren Betreuer.";
}

std::vector<Job> liveJobs(const Session& session, const Kinds& kinds) {
  return inStoredOrder(session.rows<O>(live() && O::kind.in(std::vector<QString>(kinds.begin(), kinds.end()))).all());
}

Ask Ask::again(const QString& question, const QString& again, const QString& done, const QString& later) {
  Ask ask{question, {{again, Answer::Again}, {done, Answer::Done}}};
  if (!later.isEmpty()) ask.choices.push_back({later, Answer::Later});
  return ask;
}

Answer askAbout(Session& session, const Job& job, const Ask& doubt, const AskUser& ask,
                const std::function<void(const QString&)>& told) {
  QStringList answers;
  for (const Choice& choice : doubt.choices) answers << choice.text;
  const int chosen = ask(doubt.question, answers);
  if (chosen < 1 || chosen > int(doubt.choices.size())) return Answer::Later;
  const Answer answer = doubt.choices[size_t(chosen - 1)].answer;
  if (answer == Answer::Done || answer == Answer::Refused) {
    const StepState said = answer == Answer::Done ? StepState::Done : StepState::Refused;
    if (settle(session, job, {said}) == Settling::Unrecorded) told(unrecordedText(session, job, said));
  }
  return answer;
}

namespace {

std::vector<std::function<void(Session&)>>& carryOvers() {
  static std::vector<std::function<void(Session&)>> enrolled;
  return enrolled;
}

}  // namespace

bool declare(std::initializer_list<KindName> kinds) {
  for (const KindName& kind : kinds) {
    if (declaredKind(kind.name)) qFatal("The outbox's kind %s is declared twice.", kind.name);
    declared().push_back(kind);
  }
  return true;
}

QStringList declaredKinds() {
  QStringList names;
  for (const KindName& kind : declared()) names << kind.name;
  return names;
}

QString enveloped(const QString& payload) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{payloadVersion, payload}).toJson(QJsonDocument::Compact));
}

std::optional<QString> unenveloped(const QString& text) {
  if (!text.startsWith('[')) return text;
  const QJsonArray envelope = QJsonDocument::fromJson(text.toUtf8()).array();
  const QJsonValue version = envelope.at(0);
  if (envelope.size() != 2 || !version.isDouble() || version.toDouble() != version.toInt() || version.toInt() < 2 ||
      version.toInt() > payloadVersion || !envelope.at(1).isString())
    return std::nullopt;
  return envelope.at(1).toString();
}

void carryOverOlderJobs(Session& session) {
  for (const std::function<void(Session&)>& carryOver : carryOvers()) carryOver(session);
}

bool enrollCarryOver(std::function<void(Session& session)> carryOver) {
  carryOvers().push_back(std::move(carryOver));
  return true;
}

}  // namespace outbox
