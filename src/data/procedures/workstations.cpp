/*
 * Keeps track of which workstation edits which order, customer or protocol, which workstations are
 * running and which of them are cash registers. Locks are numbers in the workstation's own row of
 * `terminal`, with 0 for none, so that row must exist before a lock is taken; `resetWorkstation`
 * sees to it. Whether a program runs is judged from its lock file and, where the database server
 * keeps such locks, from the connection that `holdRunOnServer` holds open. Cash registers are
 * recognised by each workstation's own settings file.
 */
#include "data/procedures/workstations.h"

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/engine/connection.h"
#include "data/tables/frame/terminal.h"
#include "platform/program_windows.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {

/// The server's lock of a workstation's run, by its name in any letter case.
constexpr auto runTopic = "yolzelto.running";
QString runKey(const QString& workstation) { return workstation.trimmed().toUpper(); }

// The column of `terminal` that holds the number for this kind of lock. Claim leaves the switch
// for the return below it, and so would a new kind without a case of its own, which would then
// share `kklock`.
FieldOf<qint64> fieldOf(Lock lock) {
  switch (lock) {
    case Lock::Order: return Terminal::orderlock;
    case Lock::Customer: return Terminal::stammlock;
    case Lock::LensProtocols: return Terminal::kontrolock;
    case Lock::Claim: break;
  }
  return Terminal::kklock;
}

/// A workstation's own settings, in its folder of this installation; none where it has no folder.
IniText localIniOf(const QString& workstation) {
  const std::optional<Folder> folder = workstationFolderOf(workstation);
  return folder ? IniFile(*folder, INILOCAL).read() : IniText();
}

// Reads the name at each call, so it follows a change of workstation. `is` also finds a row `pc1`
// for the workstation PC1.
Condition isThisWorkstation() { return Terminal::clientname.is(folders().workstation); }

Query<Terminal> ownRow(const Session& session) { return session.rows<Terminal>(isThisWorkstation()).limit(1); }

// For nickname Theke and computer pc1, a customer's refusal names "Theke - pc1" and the others
// just "Theke". Without a nickname all of them name the computer.
LockResult refusedBy(const Row<Terminal>& holder, Lock lock) {
  const QString nickname = holder[Terminal::nickname].trimmed();
  const QString clientname = holder[Terminal::clientname].trimmed();
  if (lock == Lock::Customer) {
    const QString name = joinFilled({nickname, clientname}, " - ");
    return {name, "Der gewählte Kunde wird von " + name + " bearbeitet!\n" +
                      "Bitte beenden Sie zuvor den Änderungsmodus am angeführten PC!"};
  }
  const QString name = nickname.isEmpty() ? clientname : nickname;
  if (lock == Lock::Order) {
    return {name, "Der gewählte Kundenauftrag wird auf PC '" + name + "' bearbeitet!\n" +
                      "Bitte beenden Sie die Bearbeitung am angeführten PC!"};
  }
  return {name, "Der CL-Protokolle dieses Kunden werden auf PC '" + name + "' bearbeitet!\n" +
                    "Bitte beenden Sie zuvor die Bearbeitung am angeführten PC!"};
}

}  // namespace

// Taking a number replaces the one this workstation held for the same kind. A refusal writes
// nothing, so the earlier number stays held. Number 0 is never refused and thus frees the lock.
LockResult takeLock(Session& session, Lock lock, qint64 number) {
  Transaction transaction{session};
  // Two workstations that reach for the same order or customer at once take turns, and the second finds it taken.
  const LockResult result = testLockHeld(transaction, session, lock, number);
  if (result) ownRow(session).update({fieldOf(lock).to(number)});
  transaction.commit();
  return result;
}

// Tells only how things stand at this moment; a write that depends on the answer needs
// `testLockHeld`.
LockResult testLock(const Session& session, Lock lock, qint64 number) {
  // Idle workstations have 0 in the column, so a search for 0 would name one of them as holder.
  // Claims are recorded but refuse nobody.
  if (number == 0 || lock == Lock::Claim) return {};
  const auto holder = session.find<Terminal>(fieldOf(lock) == number && !isThisWorkstation());
  return holder ? refusedBy(*holder, lock) : LockResult{};
}

LockResult testLockHeld(const Transaction& transaction, const Session& session, Lock lock, qint64 number) {
  // Must come before the test: from here until the transaction ends, nobody else can take this
  // number between the answer and the write that relies on it.
  if (number != 0) transaction.lock(LockTopic{fieldOf(lock)}, number);
  return testLock(session, lock, number);
}

void releaseLock(Session& session, Lock lock) { releaseLocks(session, {lock}); }

// Frees whatever numbers this workstation holds for these kinds, all in one update; other
// workstations' rows are untouched.
void releaseLocks(Session& session, std::initializer_list<Lock> locks) {
  std::vector<Assignment> freed;
  for (const Lock lock : locks) freed.push_back(fieldOf(lock).to(0));
  ownRow(session).update(freed);
}

// Asks the files first and the server second. The server's answer can only turn a doubtful state
// into a running one, never the reverse.
WorkstationRun mayBeRunning(const QString& workstation) {
  const std::optional<Folder> folder = workstationFolderOf(workstation);
  if (!folder) return {};  // its folder is gone, and its program with it
  std::optional<FileLock::Holder> holder;
  try {
    holder = folder->lock("yolzelto.lock", folder->pathOf("yolzelto.lock"))->holder();
  } catch (const Error&) {
    return {
        Running::Here, {}, heldState(workstation, {})};  // a lock file that cannot be read says nothing, and it may run
  }
  HeldState held = heldState(workstation, holder);
  // Without an open database the files alone decide.
  if (Database::hasCurrent()) {
    if (Connection& connection = Database::current().connection(); connection.keepsRunLocks()) {
      // Where its files say less: they may have been put back or removed while it runs.
      if (held.held != Held::Yes && connection.runLockOf(runTopic, runKey(workstation))) held = {Held::Yes};
    }
  }
  return {runningOf(holder, held), holder, held};
}

ServerRun::ServerRun(std::unique_ptr<Connection> line) : line_(std::move(line)) {}

ServerRun::~ServerRun() = default;

// The lock lasts as long as the returned object, which owns the connection that holds it, so the
// caller must keep it for the whole run. Null means that the connection keeps no such locks, not
// that the workstation is taken.
std::unique_ptr<ServerRun> holdRunOnServer(Session& session) {
  Connection& connection = session.database().connection();
  if (!connection.keepsRunLocks()) return nullptr;
  const QString workstation = folders().workstation;
  // The server ends the line of a program that has just ended a moment after it has seen it closed.
  for (const QDeadlineTimer ending(3000);; QThread::msleep(100)) {
    if (auto line = connection.lineHoldingForRun(runTopic, runKey(workstation)))
      return std::make_unique<ServerRun>(std::move(line));
    // Checked after the attempt, so there is at least one; with pauses of 100 ms, a workstation
    // still held is given up after about three seconds.
    if (ending.hasExpired()) break;
  }
  // Asked only for the address in the message. The holder may have gone in the meantime, and the
  // sentence then does without it.
  const std::optional<Connection::RunLock> lock = connection.runLockOf(runTopic, runKey(workstation));
  const QString from = lock && !lock->from.isEmpty() ? " von der Adresse " + lock->from : QString();
  throw Error(
      QString("Der Arbeitsplatz %1 ist bereits geöffnet: Der Datenbankserver hält ihn für ein Programm, das%2 "
              "mit ihm verbunden ist. Bitte arbeiten Sie dort weiter oder beenden Sie das Programm dort zuerst; "
              "sobald es beendet ist, auch nach einem Absturz, sieht das jeder Arbeitsplatz.")
          .arg(workstation, from));
}

void addWorkstationRow(Session& session, const QString& name) {
  Transaction transaction{session};
  // Two starts under the same name take turns here, in whatever case they write it, so the second
  // finds the row and adds none.
  transaction.lock(topicOf<Terminal>(), name.trimmed().toUpper());
  if (session.rows<Terminal>(Terminal::clientname.is(name)).exists()) return;
  session.insert(Row<Terminal>({Terminal::clientname.to(name.trimmed()), Terminal::nickname.to(name.trimmed())}));
  transaction.commit();
}

void resetWorkstation(Session& session) {
  // Comes first, so that the update below has a row to write to. The customer lock is left as it
  // is.
  addWorkstationRow(session, folders().workstation);
  ownRow(session).update({Terminal::orderlock.to(0), Terminal::pid.to(0)});
}

// Only sets the mark; a workstation whose setting is no longer ON keeps the one it has.
int markCashRegisters(Session& session) {
  std::vector<QString> registers;
  for (const QString& name : session.rows<Terminal>().distinct(Terminal::clientname)) {
    if (sameText(localIniOf(name).value("DefaultsPCKassa", "PcKassaStatus"), u"ON")) registers.push_back(name);
  }
  // The mark follows each workstation's own settings file, so any desk stores the same.
  return int(session.rows<Terminal>(Terminal::clientname.in(registers)).update({Terminal::pckassa.to("ON")}));
}

// Cash numbers of the other workstations, each with one name: where two share a number, the first
// one read stays.
std::map<int, QString> otherCashRegisters(const Session& session) {
  std::map<int, QString> registers;
  for (const QString& name : session.rows<Terminal>(!isThisWorkstation()).distinct(Terminal::clientname)) {
    const IniText ini = localIniOf(name);
    // A missing or unreadable number becomes 0 and is left out by the test below.
    const int number = ini.value("DefaultsPCKassa", "CashNumber").toInt();
    if (number > 0 && sameText(ini.value("DefaultsPCKassa", "PcKassaStatus"), u"ON")) registers.emplace(number, name);
  }
  return registers;
}

QStringList registerTwinsRunningElsewhere(const Session& session) {
  QStringList told;
  if (oSettings.CashNumber == 0) return told;
  for (const auto& [number, workstation] : otherCashRegisters(session)) {
    if (number != oSettings.CashNumber) continue;
    // A twin that has ended or runs on this computer is not mentioned, only one whose state cannot
    // be seen from here.
    if (const WorkstationRun run = mayBeRunning(workstation); run.running == Running::Elsewhere)
      told << QString(
                  "Die Kasse %1 ist auch am Arbeitsplatz %2 eingerichtet, dessen Programm vielleicht noch läuft. "
                  "Was es begonnen und nicht als erledigt vermerkt hat, bleibt ihm überlassen, bis es dort beendet "
                  "ist. %3")
                  .arg(number)
                  .arg(workstation, run.whereItEnded());
  }
  return told;
}

// The lowest gap counted from 1: with 1, 2 and 4 taken it is 3, with none taken 1.
int freeCashNumber(const std::map<int, QString>& registers) {
  int number = 1;
  while (registers.contains(number)) ++number;
  return number;
}

void makeCashRegister(const Session& session) {
  // This workstation's own number does not count as taken, so it may be given the same one again.
  oSettings.store(&Settings::CashNumber, freeCashNumber(otherCashRegisters(session)));
  oSettings.store(&Settings::PcKassaStatus, "ON");
}
