#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class Handshake;

namespace devices {

/// Reads the Austrian e-card through the card reader's companion program: `startreading` writes the request, and a
/// timer polls the answer without holding up the window. It has no time-out; the host stops it by destroying it.
/// The host checks `resultcode` ("OK") before it uses the card data.
class ECard {
 public:
  ECard();
  ~ECard();

  QString interfacecontrollerpath;
  QString interfacecontrollerfile = "InterfaceControl.ini";
  int timerinterval = 1000;
  /// 1: the program's event loop ends once the answer is there.
  int debugoption = 0;
  /// Called once the answer has been read.
  std::function<void()> answered;

  QString todostatus, resultcode, resultmessage;
  QString vorname, nachname, svnr, geschlecht, geburtstag, titelpraefix, titelsuffix;

  void startreading();
  bool isReading() const { return timer_.isActive(); }

 private:
  void tick();

  std::unique_ptr<Handshake> file_;
  QTimer timer_;
};

}  // namespace devices
