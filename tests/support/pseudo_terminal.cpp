/*
 * Holds the modem's end of a pseudo-terminal, while the program opens the other end by `name()`.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdlib>

// `O_NONBLOCK` makes a read without data return at once, so that `received` can let events run
// between its reads.
PseudoTerminal::PseudoTerminal() : terminal_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
  grantpt(terminal_);
  unlockpt(terminal_);
}

PseudoTerminal::~PseudoTerminal() { close(terminal_); }

QString PseudoTerminal::name() const { return QString::fromLocal8Bit(ptsname(terminal_)); }

QByteArray PseudoTerminal::received() {
  QByteArray bytes;
  char buffer[64];
  const QDeadlineTimer deadline(std::chrono::seconds(20));
  // After the deadline, whatever has come is returned without its carriage return.
  while (!bytes.endsWith('\r') && !deadline.hasExpired()) {
    ssize_t count = 0;
    while ((count = read(terminal_, buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return bytes;
}
