/*
 * Reads one line with the terminal's echo switched off meanwhile, on Windows and on POSIX systems.
 */
#include "platform/console.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

void setEcho(bool on) {
#ifdef Q_OS_WIN
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // Fails when the input is a file or pipe, which has no echo to switch.
  if (DWORD mode = 0; GetConsoleMode(input, &mode)) {
    SetConsoleMode(input, on ? mode | ENABLE_ECHO_INPUT : mode & ~ENABLE_ECHO_INPUT);
  }
#else
  if (termios mode{}; tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_lflag = on ? mode.c_lflag | ECHO : mode.c_lflag & ~ECHO;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
#endif
}

}  // namespace

std::optional<QString> readHiddenLine(const QString& prompt) {
  // Static because the stream reads ahead: a new one for each call would lose buffered lines.
  static QTextStream input(stdin);
  QTextStream output(stderr);
  output << prompt << Qt::flush;
  setEcho(false);
  QString line;
  const bool read = input.readLineInto(&line);
  setEcho(true);
  // The user's Enter was not echoed either.
  output << Qt::endl;
  return read ? std::optional(line) : std::nullopt;
}
