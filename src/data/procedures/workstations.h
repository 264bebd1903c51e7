#pragma once

#include "core/running_program.h"
#include "data/session.h"
#include "platform/program_hold.h"

class Connection;

// The workstations' rows in `terminal`, where each announces what it is editing. This workstation is the one that
// `folders()` names. Without a row it takes no locks and blocks nobody, but is still refused by the others' locks.

enum class Lock {
  Order,  // an order number
  Customer,  // a customer number, for the master data
  LensProtocols,  // a customer number
  Claim  // an insurer claim; it is only announced and refuses nobody
};

/// True when no other workstation holds the lock. Otherwise it names the holder and has the message for the user.
struct [[nodiscard]] LockResult {
  QString holder;
  QString refusal;

  explicit operator bool() const { return refusal.isEmpty(); }
};

/// Tests and takes in one step, in place of what this workstation held of that kind. A refusal changes nothing.
LockResult takeLock(Session& session, Lock lock, qint64 number);
LockResult testLock(const Session& session, Lock lock, qint64 number);
/// The test for a write that relies on the lock being free: it holds the lock's key until the transaction ends, so
/// that no other workstation takes the lock between the test and the commit (it waits, as `takeLock` does).
LockResult testLockHeld(const Transaction& transaction, const Session& session, Lock lock, qint64 number);
void releaseLock(Session& session, Lock lock);
/// Several at once, in one statement.
void releaseLocks(Session& session, std::initializer_list<Lock> locks);

/// Whether the program may be running at a workstation, by the rule that its own start applies (`runningOf` of
/// platform/program_hold.h). True where it may: what such a workstation has begun may be going on there now, and is
/// left to it.
struct [[nodiscard]] WorkstationRun {
  Running running = Running::No;
  /// What its lock file names, and what the system says of its lock.
  std::optional<ProgramMark> mark = {};
  HeldState held = {};

  explicit operator bool() const { return running != Running::No; }
  /// For a user who waits for the workstation's end: whom to ask where it may run on another computer, or runs and
  /// its lock file no longer says where; empty otherwise.
  QString whereItEnded() const { return whomToAsk(mark, held); }
};

/// Not running where its folder is gone, or where the system's lock of its program is free in the file that its lock
/// file names; a lock that cannot be tested, or a program that holds none, leaves the process that the file names. A
/// lock file that cannot be read says nothing, and the program may run. On the server, a lock that the server holds for
/// the program's run (`holdRunOnServer`) says that it runs, as the system's lock does, whatever became of its files.
WorkstationRun mayBeRunning(const QString& workstation);

/// On the server, holds this workstation for its program's run by a lock that the server keeps for a line of its
/// own, which it lets go as the hold ends, or with the process however it ends; on the container nothing. Throws
/// Error, as `holdWorkstation` does, where another program holds it.
class ServerRun {
 public:
  explicit ServerRun(std::unique_ptr<Connection> line);
  ServerRun(const ServerRun&) = delete;
  ServerRun& operator=(const ServerRun&) = delete;
  ~ServerRun();

 private:
  std::unique_ptr<Connection> line_;
};
[[nodiscard]] std::unique_ptr<ServerRun> holdRunOnServer(Session& session);

/// Gives a workstation its row, unless it has one.
void addWorkstationRow(Session& session, const QString& name);
/// At the program's start: makes sure of this workstation's row and frees the order lock that a crash may have left.
void resetWorkstation(Session& session);
/// Notes in `terminal` the workstations whose own settings run a cash register; it never takes a mark away. Answers
/// how many there are.
int markCashRegisters(Session& session);

// A cash register is a workstation whose own file has `PcKassaStatus` "ON" and its number in `CashNumber`. Its branch
// is the one of its installation, whose workstations all start in the branch of YolMain.ini; so the registers of a
// branch are the workstations in that installation's folder that the shop knows, and each has a number of its own.

/// The numbers of the other registers of this installation, each with the name of its workstation.
std::map<int, QString> otherCashRegisters(const Session& session);
/// For a register's start: each other workstation of this installation set up as a register of this one's number (the
/// one that this computer replaced) whose program may run on another computer, or runs and its lock file no longer
/// says where, told by name with whom to ask. What it began and never knew done is asked about here only once its
/// program runs no more.
QStringList registerTwinsRunningElsewhere(const Session& session);
/// The lowest number from 1 that none of them has.
int freeCashNumber(const std::map<int, QString>& registers);
/// Makes this workstation a register with the free number, in its own file.
void makeCashRegister(const Session& session);
