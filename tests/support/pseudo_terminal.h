#pragma once

#include <QByteArray>
#include <QString>

/// A pseudo-terminal that plays a modem on a serial port: its name goes into the port setting, and it reads what the
/// program sent.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  QString name() const;
  /// What has arrived, up to a carriage return; waits at most 20 seconds, letting the program's events run.
  QByteArray received();

 private:
  int terminal_;
};
