#include "core/running_program.h"

#include <signal.h>
#include <cerrno>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

/// The name of the program that runs as the process; empty where that cannot be seen.
QString programOf(qint64 process) {
#ifdef Q_OS_LINUX
  // A program replaced while it runs is told as deleted.
  QString program = QFileInfo(QFile::symLinkTarget(QString("/proc/%1/exe").arg(process))).fileName();
  if (program.endsWith(" (deleted)")) program.chop(10);
  return program;
#else
  return process == QCoreApplication::applicationPid() ? QCoreApplication::applicationName() : QString();
#endif
}

}  // namespace

QByteArray startOf(qint64 process) {
#ifdef Q_OS_LINUX
  // The 22nd field, in ticks since the computer's start; the program's name before it is in brackets and may hold
  // blanks of its own.
  QFile stat(QString("/proc/%1/stat").arg(process));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.read(4096);
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return fields.value(19);
#else
  Q_UNUSED(process);
  return {};
#endif
}

namespace {

/// The process namespace of this process; empty where the system has none.
QByteArray ownSpace() {
#ifdef Q_OS_LINUX
  // Read through /proc/self, which names this process also where /proc is that of another namespace.
  char target[64] = {};
  const ssize_t length = readlink("/proc/self/ns/pid", target, sizeof target - 1);
  return length > 0 ? QByteArray(target, int(length)) : QByteArray();
#else
  return {};
#endif
}

}  // namespace

bool madeOnThisComputer(const ProgramMark& mark) {
  return mark.computer == QSysInfo::machineHostName() &&
         (mark.machine.isEmpty() || mark.machine == QSysInfo::machineUniqueId());
}

bool madeInThisSpace(const ProgramMark& mark) {
  return madeOnThisComputer(mark) && (mark.space.isEmpty() || mark.space == ownSpace());
}

ProgramMark thisProgram() {
  const qint64 process = QCoreApplication::applicationPid();
  QString program = programOf(process);
  if (program.isEmpty()) program = QCoreApplication::applicationName();
  return {process,
          program,
          QSysInfo::machineHostName(),
          QSysInfo::machineUniqueId(),
          QSysInfo::bootUniqueId(),
          startOf(process),
          false,
          ownSpace()};
}

QByteArray markLines(const ProgramMark& mark) {
  return QByteArray::number(mark.process) + '\n' + mark.program.toUtf8() + '\n' + mark.computer.toUtf8() + '\n' +
         mark.machine + '\n' + mark.boot + '\n' + mark.started + '\n' + (mark.holds ? "holds" : "") + '\n' +
         mark.space + '\n' + mark.heldIn + '\n';
}

std::optional<ProgramMark> markOf(const QByteArray& content) {
  const QList<QByteArray> lines = content.split('\n');
  bool number = false;
  ProgramMark mark{.process = lines.value(0).toLongLong(&number)};
  if (!number || mark.process <= 0 || lines.size() < 3) return std::nullopt;
  mark.program = QString::fromUtf8(lines.value(1));
  mark.computer = QString::fromUtf8(lines.value(2));
  mark.machine = lines.value(3);
  mark.boot = lines.value(4);
  mark.started = lines.value(5);
  mark.holds = lines.value(6) == "holds";
  mark.space = lines.value(7);
  mark.heldIn = lines.value(8);
  return mark;
}

Running mayStillRun(const ProgramMark& mark) {
  if (!madeOnThisComputer(mark)) return Running::Elsewhere;
  // Made before this computer last started: no process of then runs now, whatever has its number.
  if (!mark.boot.isEmpty() && mark.boot != QSysInfo::bootUniqueId()) return Running::No;
  // Its number names a process of another namespace, which the numbers here do not show, whatever runs with it here.
  if (!madeInThisSpace(mark)) return Running::Elsewhere;
#ifdef Q_OS_UNIX
  if (kill(pid_t(mark.process), 0) != 0 && errno == ESRCH) return Running::No;
#endif
  // Its number may since have been given to another program.
  const QString running = programOf(mark.process);
  if (!running.isEmpty() && !mark.program.isEmpty() && running != mark.program) return Running::No;
  // Or to another process of the same program, as on a computer that many users share.
  const QByteArray started = startOf(mark.process);
  return mark.started.isEmpty() || started.isEmpty() || started == mark.started ? Running::Here : Running::No;
}
