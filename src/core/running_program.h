#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a lock's file says of the program that made it, and what this computer can see of that process: the process,
// the program's name, the computer, the computer's start and the process's own start. Whether a workstation's program
// still runs is judged by `runningOf` (platform/program_hold.h), which asks this where the lock's holder holds nothing
// that ends with it.

/// The program that made a lock, as the lock's file names it.
struct ProgramMark {
  qint64 process = 0;
  QString program, computer;
  /// The computer's own mark and its start's (boot), where the lock has them; a lock of an older version has none.
  QByteArray machine, boot;
  /// When the process started, since the computer's start: another process that is given its number later, of the
  /// same program too, has another. Empty in a lock of an older version, and where it cannot be seen.
  QByteArray started = {};
  /// Whether the program holds, for as long as it runs, a lock of the operating system that others can test; one
  /// that does is ended once that lock is free, whatever its file says.
  bool holds = false;
};

/// This process, as its lock names it.
ProgramMark thisProgram();
/// When the process of this computer started, as `ProgramMark::started`; empty where that cannot be seen.
QByteArray startOf(qint64 process);

/// The mark as lines of a lock file, and back; nothing where the lines name no process.
QByteArray markLines(const ProgramMark& mark);
std::optional<ProgramMark> markOf(const QByteArray& lines);

enum class Running {
  /// It was made on this computer before its last start, or its process has ended, runs another program now or is
  /// another process of the same program that was given its number later.
  No,
  /// Its process on this computer still runs that program, started when the lock says, or cannot be looked into.
  Here,
  /// It was made on another computer, which this one cannot look into: only a person there can say, or one who knows
  /// that the computer was replaced.
  Elsewhere,
};

Running mayStillRun(const ProgramMark& mark);
