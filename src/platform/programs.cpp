/*
 * Finds outside programs and runs them through QProcess: detached, left running but still
 * observable, or waited for to their end. Each way takes its path from findProgram, and a failed
 * start ends in cannotStart, which searches again to tell a missing file from one that would not
 * start. When a wait ends early, runProgram kills the program, whereas fRunExe lets it go on.
 */
#include "platform/programs.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "core/clock.h"
#include "core/error.h"
#include "core/paths.h"
#include "platform/waiting.h"

namespace {

constexpr int noExitCode = -2;
constexpr std::chrono::hours workingTime{1};

Error cannotStart(const Program& program) {
  return Error(QString(findProgram(program).isEmpty() ? "Das Programm %1 wurde nicht gefunden!"
                                                      : "Das Programm %1 konnte nicht gestartet werden!")
                   .arg(program.file));
}

ProgramTookTooLong tookTooLong(const Program& program) {
  return ProgramTookTooLong(QString("Das Programm %1 wurde nicht rechtzeitig fertig!").arg(program.file));
}

/// A started program. One that still runs when this is destroyed goes on by itself.
class Run {
 public:
  explicit Run(const Program& program) {
    process_->setWorkingDirectory(resolveFolder(program.folder));
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // A program that asks for input meets its end at once instead of waiting for a user who cannot
    // answer.
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->start(findProgram(program), program.arguments);
    started_ = process_->waitForStarted();
  }
  ~Run() {
    if (hasEnded()) return;
    // Destroying a QProcess kills its program, so a running one is released from the pointer and
    // deletes itself once the program has finished.
    QProcess* process = process_.release();
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  }

  bool started() const { return started_; }
  /// Waits on the process's end, not polling it.
  WaitEnd waitForEnd(std::chrono::milliseconds timeout, WaitObserver* observer = nullptr) const {
    ReceiverWaitLoop wait({"Programm " + QFileInfo(process_->program()).fileName(), now(), timeout}, observer);
    const QMetaObject::Connection ended =
        QObject::connect(process_.get(), &QProcess::finished, [&wait] { wait.answered(); });
    // The program may have ended before the connection above was made, and its signal does not
    // come twice; checking first and connecting afterwards would leave a gap.
    if (hasEnded()) wait.answered();
    const WaitEnd end = wait.run();
    // The connected function refers to the local wait, so it must not outlive this call.
    QObject::disconnect(ended);
    return end;
  }
  void kill() {
    process_->kill();
    // Waits until the end is noticed, so that the destructor then finds a stopped process and
    // deletes it here.
    process_->waitForFinished();
  }
  ProgramResult result() {
    // The exit code means nothing after a crash, so the fixed one takes its place.
    const bool crashed = process_->exitStatus() != QProcess::NormalExit;
    return {crashed ? noExitCode : process_->exitCode(), QString::fromLocal8Bit(process_->readAll()), crashed};
  }

 private:
  bool hasEnded() const { return process_->state() == QProcess::NotRunning; }

  std::unique_ptr<QProcess> process_ = std::make_unique<QProcess>();
  bool started_ = false;
};

Program deviceProgram(const QString& file, const QString& parameters, const QString& folder) {
  Program program{file, splitParameters(parameters), folder};
  // Without a stored folder the program runs in its own directory: one found as "/opt/scale/scale"
  // gets "/opt/scale". One that is not found stays as stored, and the error message then shows
  // that name.
  if (const QString path = findProgram(program); folder.isEmpty() && !path.isEmpty()) {
    program.file = path;
    program.folder = QFileInfo(path).path();
  }
  return program;
}

}  // namespace

QString findProgram(const Program& program) {
  // Quotes around a stored path would count as part of the file name, as no shell removes them.
  const QString file = program.file.trimmed().remove('"');
  if (file.isEmpty()) return {};
  for (const QString& base : {resolveFolder(program.folder), folders().gcCurDir}) {
    if (base.isEmpty() && QFileInfo(file).isRelative()) continue;
    // Both spellings are tried in one folder before the next: "tool" is looked for as "tool" and
    // "tool.exe" in the program's folder, then likewise in gcCurDir, and last on the search path.
    for (const char* extension : {"", ".exe"}) {
      const QString path = resolvePath(file + extension, base);
      if (QFileInfo(path).isFile()) return path;
    }
  }
  return QStandardPaths::findExecutable(file);
}

void startProgram(const Program& program) {
  const QString path = findProgram(program);
  if (path.isEmpty() || !QProcess::startDetached(path, program.arguments, resolveFolder(program.folder))) {
    throw cannotStart(program);
  }
}

StartedProgram::StartedProgram(const Program& program) : process_(std::make_unique<QProcess>()) {
  process_->setWorkingDirectory(resolveFolder(program.folder));
  process_->setStandardInputFile(QProcess::nullDevice());
  // Nobody reads the output of such a program; QProcess would otherwise collect it in memory for
  // as long as it runs.
  process_->setStandardOutputFile(QProcess::nullDevice());
  process_->setStandardErrorFile(QProcess::nullDevice());
  process_->start(findProgram(program), program.arguments);
  if (!process_->waitForStarted()) throw cannotStart(program);
}

StartedProgram::~StartedProgram() {
  if (!running()) return;
  QProcess* process = process_.release();
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

// A process that is still starting counts as running.
bool StartedProgram::running() const { return process_->state() != QProcess::NotRunning; }

ProgramResult runProgram(const Program& program, std::chrono::milliseconds timeout, WaitObserver* observer) {
  Run run(program);
  if (!run.started()) throw cannotStart(program);
  if (const WaitEnd end = run.waitForEnd(timeout, observer); end != WaitEnd::Answered) {
    // Ended before the throw, as the destructor would otherwise leave it running.
    run.kill();
    if (end == WaitEnd::GivenUp)
      throw ProgramTookTooLong(QString("Das Warten auf das Programm %1 wurde abgebrochen.").arg(program.file));
    throw tookTooLong(program);
  }
  return run.result();
}

QStringList splitParameters(const QString& parameters) { return QProcess::splitCommand(parameters); }

void fRunExe(const QString& file, const QString& parameters, WaitForEnd wait, const QString& folder) {
  const Program program = deviceProgram(file, parameters, folder);
  if (wait == WaitForEnd::No) return startProgram(program);
  const Run run(program);
  if (!run.started()) throw cannotStart(program);
  // On a timeout the throw destroys `run`, which lets the program go on. Its exit code is not
  // looked at.
  if (run.waitForEnd(workingTime) != WaitEnd::Answered) throw tookTooLong(program);
}
