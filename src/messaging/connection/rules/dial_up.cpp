/*
 * Decides from the dial mode and the network found whether a line must be dialled, and runs the
 * configured commands for it. HeldLine calls Dial, which starts with CheckConnection; the state
 * noted there, before any dialling, later tells the destructor whether to hang up.
 */
#include "messaging/connection/rules/dial_up.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>

#include "core/settings.h"

namespace messaging {
namespace {

// Waits for the command to end: an empty command, a failed start, a crash, a nonzero exit code or
// more than 120 seconds all give false.
bool runs(const QString& command) {
  QStringList words = QProcess::splitCommand(command);
  if (words.isEmpty()) return false;
  QProcess process;
  process.start(words.takeFirst(), words);
  return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool isOnThisMachine(const QString& host) {
  const QString name = QString(host).remove(QRegularExpression("^\\w+://")).section(':', 0, 0).section('/', 0, 0);
  return name == "localhost" || QHostAddress(name).isLoopback();
}

class SystemConnection : public ConnectionBackend {
 public:
  bool isOnline() override {
    for (const QString& host : {oSettings.SmsServiceHost, oSettings.SmsSoapHost, oSettings.Pop3Server}) {
      if (isOnThisMachine(host)) return true;
    }
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
      const auto flags = interface.flags();
      const bool runs = flags.testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning);
      if (runs && !flags.testFlag(QNetworkInterface::IsLoopBack)) return true;
    }
    return false;
  }
  int mode() override {
    switch (oSettings.DialMode) {
      case 1: return 81;
      case 2: return 82;
      default: return 18;
    }
  }
  bool dial() override { return runs(oSettings.DialCommand); }
  void hangUp() override { runs(oSettings.HangUpCommand); }
};

}  // namespace

ConnectionBackend& systemConnection() {
  static SystemConnection connection;
  return connection;
}

void DialUp::CheckConnection() {
  const bool online = backend_.isOnline();
  switch (backend_.mode()) {
    case 18: lMakeConnection = false; break;
    case 81: lMakeConnection = !online; break;
    case 82:
      lMakeConnection = true;
      if (online) backend_.hangUp();
      break;
    default: break;
  }
  // Still the state from before the hang-up above: in mode 82 an online workstation gets 1 here,
  // so HeldLine leaves the redialled line up.
  nConnenctionState = online ? 1 : 0;
}

int DialUp::Dial() {
  CheckConnection();
  const bool online = lMakeConnection ? backend_.dial() : nConnenctionState == 1;
  connectionstate = online ? 1 : 0;
  return online ? 0 : -1;
}

void DialUp::HangUp() {
  if (!lMakeConnection || connectionstate != 1) return;
  backend_.hangUp();
  connectionstate = 0;
}

HeldLine::~HeldLine() {
  if (online_ && line_.nConnenctionState == 0) line_.HangUp();
}

bool HeldLine::take() {
  // A failed try leaves online_ false, so the next call checks and dials afresh; after a success
  // the line is not checked again.
  if (!online_) online_ = line_.Dial() == 0;
  return online_;
}

}  // namespace messaging
