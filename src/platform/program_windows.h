#pragma once

#include <QString>

/// Brings another program's window with exactly this title to the front. False when there is none, and on a system
/// that does not let programs see each other's windows.
bool raiseProgramWindow(const QString& title);

/// The handle of another program's top-level window with exactly this title; 0 when there is none, and on a system
/// that does not let programs see each other's windows.
qint64 programWindow(const QString& title);

/// The file name under which a process runs, "ZeltoSQL.exe"; empty when there is no such process.
QString processName(qint64 processId);
/// Ends a process without waiting for it. False when it cannot be ended.
bool endProcess(qint64 processId);
