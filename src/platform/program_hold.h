#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

#include "core/files.h"
#include "core/running_program.h"

// Whether a workstation's program runs is known from the program: while it runs, it holds a lock of the operating
// system on its workstation's byte of one file in the shop's data folder, and its lock file records that file's
// identity. The system lets the lock go when the process ends, however it ends, and every workstation that shares the
// folder can test it. Only a lock to write exactly that byte is a program's; the file's identity tells the file that
// the program holds from one put at its name meanwhile (a restore, a copy), which says nothing of it, as a missing one
// does. The lock file names the program, for messages and for where the lock cannot be tested: one removed or emptied
// says nothing of an end.

/// What the operating system says of a workstation's lock: a program holds it, none does, or it cannot be tested (the
/// file is missing, is another than the one its program holds its lock in, or cannot be opened, or the folder's disk
/// keeps no such locks).
enum class Held { Yes, No, Unknown };

struct HeldState {
  Held held = Held::Unknown;
  /// Where a lock that no program of the shop takes (of the whole file, or of other bytes) covers the byte, so that no
  /// program can hold it: what it is and who holds it, for the user. No program holds the byte then.
  QString other = {};
};

/// Tests the workstation's lock without taking it, in the file that `mark` names it held in (the file at the name,
/// where it names none).
HeldState heldState(const QString& workstation, const std::optional<ProgramMark>& mark);

/// The one answer to "may that workstation's program still run?", for its own start and for every other workstation
/// alike, from what its lock file names (none where it is gone or names nobody) and what the system says of its lock.
/// A lock that is held runs, wherever its file points (`Here` only where the file names a process of this computer
/// and its namespace that runs); one that is free was let go by every program that held it, whatever its file says; a
/// lock that cannot be tested, or a lock file of a program that holds none (`heldIn` "none"), leaves the process that
/// the file names (`mayStillRun`).
Running runningOf(const std::optional<ProgramMark>& mark, const HeldState& held);

/// For a user who waits for a workstation's end that cannot be seen from here, in its lock file's words: whom to ask
/// where it may run on another computer or in another process namespace, or runs and its lock file no longer says
/// where; empty where it runs in this computer's view, or not.
QString whomToAsk(const std::optional<ProgramMark>& mark, const HeldState& held);

/// Holds the workstation of `folders()` while its program runs, so that no second program works as the same
/// workstation (and shows the same next receipt number): by the system's lock, and by its lock file, which names it.
class WorkstationHold {
 public:
  WorkstationHold(std::unique_ptr<FileLock> named, std::unique_ptr<QFile> held);
  WorkstationHold(const WorkstationHold&) = delete;
  WorkstationHold& operator=(const WorkstationHold&) = delete;
  ~WorkstationHold();

 private:
  std::unique_ptr<FileLock> named_;
  std::unique_ptr<QFile> held_;
};

/// Takes it. Throws Error when another program holds it, saying whom to ask where that cannot be seen from here, or
/// when a lock that is no program's keeps it from holding its byte, saying what lock that is. Where the file of the
/// locks is missing while a program may hold its lock in the one that was there, it makes none and holds nothing: its
/// lock file alone names it ("none"), and it is judged by its process.
std::unique_ptr<WorkstationHold> holdWorkstation();
