#pragma once

#include "data/session.h"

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
void releaseLock(Session& session, Lock lock);
/// Several at once, in one statement.
void releaseLocks(Session& session, std::initializer_list<Lock> locks);

/// Gives a workstation its row, unless it has one.
void addWorkstationRow(Session& session, const QString& name);
/// At the program's start: makes sure of this workstation's row and frees the order lock that a crash may have left.
void resetWorkstation(Session& session);
/// Marks the workstations whose own INI file switches the cash register on.
void markCashRegisters(Session& session);
