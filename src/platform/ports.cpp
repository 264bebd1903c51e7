/*
 * Turns a stored port name into the system's device name and writes raw bytes to it. A name that
 * passes isSerialPort goes through QSerialPort with line settings and a deadline; any other is
 * opened as an unbuffered file. Both ways throw one of two errors: the port did not open, or it
 * did not take all the bytes.
 */
#include "platform/ports.h"

#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>

#include "core/error.h"
#include "core/paths.h"
#include "platform/waiting.h"

namespace {

/// The system's name of "COM1" or "LPT1:"; nothing for other names.
std::optional<QString> numberedPort(const QString& port) {
  static const QRegularExpression form(R"(^(COM|LPT)([1-9]\d*):?$)");
  const auto match = form.match(port.trimmed().toUpper());
  if (!match.hasMatch()) return std::nullopt;
#ifdef Q_OS_WIN
  // Windows opens ports from COM10 upwards only with this prefix; the lower ones accept it too.
  return "\\\\.\\" + match.captured(1) + match.captured(2);
#else
  // The names count from 1, the devices here from 0: "LPT1:" becomes "/dev/lp0".
  return (match.captured(1) == "COM" ? "/dev/ttyS" : "/dev/lp") + QString::number(match.captured(2).toInt() - 1);
#endif
}

}  // namespace

QString serialDevice(const QString& port) { return numberedPort(port).value_or(port.trimmed()); }

bool isSerialPort(const QString& port) {
  // The COM form must fill the whole name, a device path only has to begin so: "COM3.txt" is no
  // serial port, "/dev/ttyUSB0" is one.
  static const QRegularExpression form(R"(^\s*(COM[1-9]\d*:?\s*$|/dev/(tty|pts/|serial/)))",
                                       QRegularExpression::CaseInsensitiveOption);
  return port.contains(form);
}

namespace {

Error cannotOpen(const QString& port) {
  return Error(QString("Die Schnittstelle \"%1\" ist nicht vorhanden oder belegt!").arg(port.trimmed()));
}

Error cannotWrite(const QString& port) {
  return Error(QString("Das Gerät an der Schnittstelle \"%1\" nimmt keine Daten an!").arg(port.trimmed()));
}

}  // namespace

void writeToSerialPort(const QString& port, const QByteArray& bytes) {
  QSerialPort serial(serialDevice(port));
  serial.setBaudRate(QSerialPort::Baud9600);
  serial.setFlowControl(QSerialPort::HardwareControl);
  if (!serial.open(QIODevice::WriteOnly)) throw cannotOpen(port);
  serial.setDataTerminalReady(true);

  qint64 written = 0;
  QObject::connect(&serial, &QSerialPort::bytesWritten, [&](qint64 count) { written += count; });
  // This only queues the bytes; the signal connected before it counts what has gone out, and 200
  // bytes get 11 seconds for that.
  serial.write(bytes);
  // A byte takes a millisecond on the line; the rest is for a printer that pauses to print.
  const auto timeout = std::chrono::seconds(10) + std::chrono::milliseconds(5) * bytes.size();
  if (!waitUntil([&] { return written == bytes.size(); }, timeout)) throw cannotWrite(port);
}

void writeToPort(const QString& port, const QByteArray& bytes) {
  if (isSerialPort(port)) return writeToSerialPort(port, bytes);
  QFile device(numberedPort(port).value_or(resolvePath(port)));
  // Opening to write empties an ordinary file of that name. Unbuffered, a short write shows in the
  // next line and not only at closing.
  if (device.fileName().isEmpty() || !device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw cannotOpen(port);
  if (device.write(bytes) != bytes.size()) throw cannotWrite(port);
}

void KickDrawer(const QString& port) {
  // ESC p: a pulse of 50 ms on the first drawer pin.
  writeToPort(port, QByteArray::fromHex("1b700019fa"));
}
