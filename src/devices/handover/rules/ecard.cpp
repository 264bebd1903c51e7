#include "devices/handover/rules/ecard.h"

#include <QCoreApplication>

#include "platform/handshake.h"

namespace devices {

ECard::ECard() {
  timer_.setSingleShot(true);
  timer_.setInterval(1000);
  timer_.callOnTimeout([this] { tick(); });
}

ECard::~ECard() = default;

void ECard::startreading() {
  file_ = std::make_unique<Handshake>(interfacecontrollerpath, "ECard", interfacecontrollerfile);
  file_->request({}, "1");
  timer_.setInterval(timerinterval);
  timer_.start();
}

void ECard::tick() {
  todostatus = file_->status();
  if (todostatus != "-1") return timer_.start();
  for (auto [member, key] : {std::pair{&resultcode, "ResultCode"},
                             {&resultmessage, "ResultMessage"},
                             {&vorname, "Vorname"},
                             {&nachname, "NachName"},
                             {&svnr, "SVNR"},
                             {&geschlecht, "Geschlecht"},
                             {&geburtstag, "Geburtstag"},
                             {&titelpraefix, "TitelPraefix"},
                             {&titelsuffix, "TitelSuffix"}})
    *member = file_->value(key);
  if (answered) answered();
  if (debugoption == 1) QCoreApplication::exit(0);
}

}  // namespace devices
