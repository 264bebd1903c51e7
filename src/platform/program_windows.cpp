#include "platform/program_windows.h"

#ifdef Q_OS_WIN
#include <windows.h>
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
