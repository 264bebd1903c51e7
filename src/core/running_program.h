#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one answer to "may the program that made this lock still run?". A workstation's own start asks it of its lock,
// and every workstation asks it of another's; both read the same marks: the process, the program's name, the computer
// and the computer's start.

/// The program that made a lock, as the lock's file names it.
struct ProgramMark {
  qint64 process = 0;
  QString program, computer;
  /// The computer's own mark and its start's (boot), where the lock has them; a lock of an older version has none.
  QByteArray machine, boot;
};

/// This process, as its lock names it.
ProgramMark thisProgram();

/// The mark as lines of a lock file, and back; nothing where the lines name no process.
QByteArray markLines(const ProgramMark& mark);
std::optional<ProgramMark> markOf(const QByteArray& lines);

enum class Running {
  /// It was made on this computer before its last start, or its process has ended or runs another program now.
  No,
  /// Its process on this computer still runs that program, or cannot be looked into.
  Here,
  /// It was made on another computer, which this one cannot look into: only a person there can say, or one who knows
  /// that the computer was replaced.
  Elsewhere,
};

Running mayStillRun(const ProgramMark& mark);
