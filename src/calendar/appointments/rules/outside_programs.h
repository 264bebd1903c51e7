#pragma once

#include <QString>

namespace calendar {

/// `start_show_win`: mode 1 starts the program of the path as one program, without a shell, and answers 1, or 0 when
/// there is no such file or it cannot be started; mode 2 answers the handle of the ear-mould program's window
/// "Otoplastik", or 0. Another mode, or a missing file in mode 2, answers -1.
qint64 start_show_win(const QString& path, int mode);
/// `close_show_window`: ends the process of that id only when it runs as "ZeltoSQL.exe"; nothing is reported.
void close_show_window(qint64 processId);

}  // namespace calendar
