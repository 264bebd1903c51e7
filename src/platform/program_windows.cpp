/*
 * Finds other programs' windows by their exact title, and names or ends processes by their id. The
 * window functions search only on Windows and elsewhere answer as if there were none, while the
 * process functions have a way for each system.
 */
#include "platform/program_windows.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <signal.h>
#endif

bool raiseProgramWindow([[maybe_unused]] const QString& title) {
#ifdef Q_OS_WIN
  if (HWND window = title.isEmpty() ? nullptr : FindWindowW(nullptr, title.toStdWString().c_str())) {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    return true;
  }
#endif
  return false;
}

qint64 programWindow([[maybe_unused]] const QString& title) {
#ifdef Q_OS_WIN
  if (!title.isEmpty()) return qint64(reinterpret_cast<quintptr>(FindWindowW(nullptr, title.toStdWString().c_str())));
#endif
  return 0;
}

QString processName(qint64 processId) {
  if (processId <= 0) return {};
#ifdef Q_OS_WIN
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(processId));
  if (!process) return {};
  wchar_t path[MAX_PATH];
  DWORD size = MAX_PATH;
  // The size goes in as the room in the buffer and comes back as the path's length without the
  // closing null.
  const bool found = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  return found ? QFileInfo(QString::fromWCharArray(path, int(size))).fileName() : QString();
#else
  // The first word of the command line names the file that runs, as the process table shows it.
  QFile commandLine(QString("/proc/%1/cmdline").arg(processId));
  if (!commandLine.open(QIODevice::ReadOnly)) return {};
  // Nulls separate the arguments there; an empty command line gives an empty name.
  return QFileInfo(QString::fromLocal8Bit(commandLine.readAll().split('\0').value(0))).fileName();
#endif
}

bool endProcess(qint64 processId) {
  // To kill(), 0 or a negative number means a whole group of processes, so neither may get that
  // far.
  if (processId <= 0) return false;
#ifdef Q_OS_WIN
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(processId));
  if (!process) return false;
  const bool ended = TerminateProcess(process, 1);
  CloseHandle(process);
  return ended;
#else
  // True means that the signal was sent: the program can still tidy up first, or ignore it.
  return kill(pid_t(processId), SIGTERM) == 0;
#endif
}
