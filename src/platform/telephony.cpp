/*
 * Gives the program one way to place a call over two quite different routes. A configured serial
 * port leads to a modem that is driven with text commands, a blank setting to a "tel:" address
 * handed to the system. With the modem, every command passes through one send routine that opens
 * the port when needed, so a caller may dial without opening first.
 */
#include "platform/telephony.h"

#include <QSerialPort>

#include "core/error.h"
#include "core/settings.h"
#include "platform/opener.h"
#include "platform/ports.h"
#include "platform/waiting.h"

namespace {

/// A voice modem: "ATDT" dials and stays in command mode, "ATH" hangs up.
class ModemLine : public TelephoneLine {
 public:
  explicit ModemLine(const QString& port) : port_(port), serial_(serialDevice(port)) {}

  // The device number has no meaning for a serial port and is ignored, which is why send() can
  // pass 0.
  void open(int) override {
    serial_.setBaudRate(QSerialPort::Baud9600);
    if (!serial_.open(QIODevice::ReadWrite))
      throw Error(QString("Das Modem an der Schnittstelle \"%1\" ist nicht vorhanden oder belegt!").arg(port_));
    // Modems commonly ignore commands or hang up while DTR is off.
    serial_.setDataTerminalReady(true);
  }
  void dial(const QString& number) override {
    QString digits = number;
    // "0664/123 45" goes out as "ATDT066412345;"; a leading "+" is lost too.
    digits.remove(QRegularExpression("[^0-9*#]"));
    send("ATDT" + digits.toLatin1() + ";\r");
  }
  void drop() override {
    // Without this check send() would open a closed port merely to hang up.
    if (serial_.isOpen()) send("ATH\r");
  }
  void close() override { serial_.close(); }
  bool endsOnPhone() const override { return false; }

 private:
  void send(const QByteArray& command) {
    if (!serial_.isOpen()) open(0);
    qint64 written = 0;
    // Bytes may leave in several portions, so they are summed. The lambda refers to the local
    // counter and must be disconnected before this function returns, also ahead of the throw.
    const auto connection =
        QObject::connect(&serial_, &QSerialPort::bytesWritten, [&](qint64 count) { written += count; });
    serial_.write(command);
    // Waits only until the command is written; the modem's reply is not read.
    const bool done = waitUntil([&] { return written >= command.size(); }, std::chrono::seconds(10));
    QObject::disconnect(connection);
    if (!done) throw Error(QString("Das Modem an der Schnittstelle \"%1\" antwortet nicht!").arg(port_));
  }

  QString port_;
  QSerialPort serial_;
};

/// Hands the number to the program that the system has for "tel:" addresses, which then places the call.
class AddressLine : public TelephoneLine {
 public:
  void open(int) override {}
  void dial(const QString& number) override { openAddress("tel:" + number); }
  void drop() override {}
  void close() override {}
  bool endsOnPhone() const override { return true; }
};

}  // namespace

std::unique_ptr<TelephoneLine> workstationLine() {
  // Trimmed, so a setting of blanks counts as no port.
  const QString port = oSettings.ModemPort.trimmed();
  if (port.isEmpty()) return std::make_unique<AddressLine>();
  return std::make_unique<ModemLine>(port);
}
