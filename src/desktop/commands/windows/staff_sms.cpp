#include "core/text.h"
#include "core/variants.h"
#include "data/tables/frame/filialen.h"
#include "desktop/shell/windows/desktop.h"
#include "messaging/connection/rules/dial_up.h"
#include "platform/sms.h"

// One firm has two of its staff told by SMS of every new customer and order.

namespace desktop {
namespace {

/// The setting `SendXmlSms`; with any other value an SMS goes as a mail to the gateway.
enum class SmsRoute { Json = 1, Soap = 2, JsonToo = 3 };

void sendOnline(const Sms& sms) {
  const auto route = SmsRoute(oSettings.SendXmlSms);
  if (route == SmsRoute::Json || route == SmsRoute::JsonToo || route == SmsRoute::Soap) {
    const SmsReply reply = route == SmsRoute::Soap ? SendSmsViaWebservice_Soap(sms) : SendSmsViaWebservice(sms);
    if (!reply) warn(QString(SMSNOSEND_LOC) + '\n' + reply.text);
    return;
  }
  const SendResult result = sendShopMail({oSettings.SmsMailGateway, "SMSService" + sms.receiver, sms.message});
  if (!result) warn(QString(oSettings.SmtpUseSsl ? EMAILNOSEND_LOC : SMSNOSEND_LOC) + '\n' + result.error);
}

void smsautosend(const Sms& sms) {
  if (!messaging::whileOnline([&] { sendOnline(sms); })) warn(NOCONNECT_LOC);
}

void tellStaff(const Desktop& desk, OrderKind created) {
  constexpr const char* events[] = {"Brille NEU", "Linse NEU", "Hörgerät NEU", "Kunde NEU"};
  if (!isFirm("KESTRANOVA")) return;
  // What is new has neither an amount nor a seller yet.
  const QString text = QString("%1 für %2 0 %3 Fil.%4 Vk.--")
                           .arg(QString(events[int(created) - 1]).toUpper(),
                                joinFilled({desk.stamm[Stamm::name], desk.stamm[Stamm::vorname]}), formatDate(today()),
                                QString::number(oSettings.ShopNumber));
  const auto branch = desk.session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  const QString email = branch && !isBlank((*branch)[Filialen::email]) ? (*branch)[Filialen::email] : oSettings.email;
  for (const auto setting : {&Settings::smsautonum1, &Settings::smsautonum2}) {
    const QString number = oSettingSeek(setting).trimmed();
    if (!number.isEmpty()) smsautosend({number, text, email});
  }
}

}  // namespace

DESKTOP_PANEL(Place::CommandBar, 1, [](Desktop& desk) -> QWidget* {
  desk.created.listen(&desk.window, [&desk](OrderKind kind) { tellStaff(desk, kind); });
  return nullptr;
});

}  // namespace desktop
