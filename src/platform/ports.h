#pragma once

#include <QByteArray>
#include <QString>

// Raw output to label printers and cash drawers. Failures throw Error.

/// Sends the bytes to a serial port, such as "COM3" or "/dev/ttyUSB0", at 9600 baud, 8 data bits, no parity and 1 stop
/// bit, with RTS/CTS handshake and DTR raised.
void writeToSerialPort(const QString& port, const QByteArray& bytes);
/// "COM" with its whole number, or a serial device such as "/dev/ttyUSB0".
bool isSerialPort(const QString& port);
/// The system's name of a serial port: "COM3" is "/dev/ttyS2" here; a device name stays as it is.
QString serialDevice(const QString& port);
/// The same for a serial port; any other name is a parallel port, a printer share or a file, which gets the bytes as
/// they are.
void writeToPort(const QString& port, const QByteArray& bytes);
/// Opens the cash drawer that hangs on the receipt printer at that port.
void KickDrawer(const QString& port);
