#pragma once

#include <QStringList>
#include <chrono>
#include <memory>

#include "core/error.h"
#include "platform/waiting.h"

class QProcess;

/// A call of an outside program. Each argument reaches it as it is: no shell is involved, so blanks and special
/// characters in paths need no treatment.
struct Program {
  /// A stored path, relative ones below `folder`, else below the program folder; or a name on the system's search path.
  QString file;
  QStringList arguments = {};
  /// The stored path of its current folder; when empty, our own.
  QString folder = {};
};

struct ProgramResult {
  /// -2 when the program crashed.
  int exitCode = 0;
  /// What it wrote to its standard output and error.
  QString output;
  /// It crashed or was killed, and gave no exit code of its own.
  bool crashed = false;
};

/// The real path of the program's file; empty when there is none.
QString findProgram(const Program& program);
/// Starts the program and leaves it to itself. Throws Error when it cannot be started.
void startProgram(const Program& program);
/// A program started and left to itself, whose end can be asked for. It goes on running when this is dropped.
class StartedProgram {
 public:
  /// Throws Error when it cannot be started.
  explicit StartedProgram(const Program& program);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool running() const;

 private:
  std::unique_ptr<QProcess> process_;
};
/// A program that was started and did not end in time, or whose wait was given up: it may have done its work, or part
/// of it.
class ProgramTookTooLong : public Error {
 public:
  using Error::Error;
};

/// Runs a tool to its end, waiting on it as a web request does (see platform/waiting.h), watched by `observer`, which
/// may be null. Throws Error when it cannot be started, and ends it and throws ProgramTookTooLong when its time is up
/// or the observer gave up. A receiver such as the fiscal program is given `receiverBound()`.
ProgramResult runProgram(const Program& program, std::chrono::milliseconds timeout = std::chrono::minutes(2),
                         WaitObserver* observer = nullptr);

/// The arguments in a stored parameter text: blanks separate them, except between double quotes.
QStringList splitParameters(const QString& parameters);

enum class WaitForEnd { No, Yes };
/// Starts a device's program with a stored parameter text, in `folder` or else in the program's own. Staff work in
/// such a program, so waiting for it gives up only after an hour and leaves it running. Failures throw Error.
void fRunExe(const QString& file, const QString& parameters, WaitForEnd wait, const QString& folder = {});
