#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a lock's file says of the program that made it, and what this computer can see of that process: the process,
// the program's name, the computer, the computer's start, the process's own start and the process namespace in which
// its number names it. Whether a workstation's program still runs is judged by `runningOf` (platform/program_hold.h),
// which asks this where the lock's holder holds nothing that ends with it, or its hold cannot be tested.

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
  /// The process namespace within which its number names it (on Linux as /proc/self/ns/pid reads, "pid:[…]"): a
  /// number of another namespace, as a container or a sandbox gives it, cannot be looked into from here. Empty in a
  /// lock of an older version, and where the system has none.
  QByteArray space = {};
  /// Where it holds that lock: the identity of the file that it holds it in (its device and number there), or
  /// "none" where it holds none. A file of another identity at that name, as a restore or a copy puts there, says
  /// nothing of it. Empty in a lock of an older version, whose lock is tested in the file at the name.
  QByteArray heldIn = {};
};

/// This process, as its lock names it.
ProgramMark thisProgram();
/// When the process of this computer started, as `ProgramMark::started`; empty where that cannot be seen.
QByteArray startOf(qint64 process);
/// Whether the mark was made on this computer, and there in this process's namespace, where its number can be looked
/// into.
bool madeOnThisComputer(const ProgramMark& mark);
bool madeInThisSpace(const ProgramMark& mark);

/// The mark as lines of a lock file, and back; nothing where the lines name no process.
QByteArray markLines(const ProgramMark& mark);
std::optional<ProgramMark> markOf(const QByteArray& lines);

enum class Running {
  /// It was made on this computer before its last start, or its process has ended, runs another program now or is
  /// another process of the same program that was given its number later.
  No,
  /// Its process on this computer still runs that program, started when the lock says, or cannot be looked into.
  Here,
  /// It was made on another computer, or on this one in another process namespace (a container's, a sandbox's), which
  /// this process cannot look into: only a person there can say, or one who knows that the computer was replaced.
  Elsewhere,
};

Running mayStillRun(const ProgramMark& mark);
