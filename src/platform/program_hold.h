#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

#include "core/files.h"
#include "core/running_program.h"

// Whether a workstation's program runs is known from the program: while it runs, it holds a lock of the operating
// system on its workstation's byte of one file in the shop's data folder. The system lets it go when the process ends,
// however it ends, and every workstation that shares the folder can test it. The workstation's lock file only names
// the program, for messages and for an older version, which holds nothing: one removed or emptied says nothing of an
// end.

/// What the operating system says of a workstation's lock: a process holds it, none does, or it cannot be tested (its
/// file is missing or cannot be opened, or the folder's disk keeps no such locks).
enum class Held { Yes, No, Unknown };

/// Tests the workstation's lock without taking it.
Held heldState(const QString& workstation);

/// The one answer to "may that workstation's program still run?", for its own start and for every other workstation
/// alike, from what its lock file names (none where it is gone or names nobody) and what the system says of its lock.
/// A lock that is held runs, wherever its file points (`Here` only where the file names a process of this computer
/// that runs); one that is free was let go by every program that held it, unless its file names a process of this
/// computer that still runs as it started; a lock file of a program that held none (an older version), or a lock that
/// cannot be tested, leaves the process that it names (`mayStillRun`).
Running runningOf(const std::optional<ProgramMark>& mark, Held held);

/// For a user who waits for a workstation's end that cannot be seen from here: whom to ask where it may run on
/// another computer, or runs and its lock file no longer says where; empty where it runs on this computer, or not.
QString whomToAsk(const std::optional<ProgramMark>& mark, Held held);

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

/// Takes it. Throws Error when another program holds it, saying whom to ask where that cannot be seen from here.
std::unique_ptr<WorkstationHold> holdWorkstation();
