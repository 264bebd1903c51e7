#pragma once

#include <QString>
#include <memory>

/// A telephone line on which the program dials for the user. Failures throw Error.
class TelephoneLine {
 public:
  virtual ~TelephoneLine() = default;
  /// Opens the line of the telephone system with that number (the setting TelAnlageId).
  virtual void open(int device) = 0;
  virtual void dial(const QString& number) = 0;
  virtual void drop() = 0;
  virtual void close() = 0;
  /// True when the program cannot end a call: the user hangs up on the telephone.
  virtual bool endsOnPhone() const = 0;
};

/// The workstation's line: the modem on the serial port of the setting ModemPort, which dials with AT commands, or
/// without a port the system's program for "tel:" addresses.
std::unique_ptr<TelephoneLine> workstationLine();
