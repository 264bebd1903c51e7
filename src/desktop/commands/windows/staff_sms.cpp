#include "core/text.h"
#include "core/variants.h"
#include "data/tables/frame/filialen.h"
#include "desktop/shell/windows/desktop.h"
#include "frame/message_box.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/dispatch/rules/going_out.h"
#include "platform/sms.h"

// One firm has two of its staff told by SMS of every new customer and order.

namespace desktop {
namespace {

/// The setting `SendXmlSms`; with any other value an SMS goes as a mail to the gateway.
enum class SmsRoute { Json = 1, Soap = 2, JsonToo = 3 };

/// Sends the SMS; answers why it did not go out, nothing when it did.
std::optional<QString> sendOnline(const Sms& sms) {
  const auto route = SmsRoute(oSettings.SendXmlSms);
  if (route == SmsRoute::Json || route == SmsRoute::JsonToo || route == SmsRoute::Soap) {
    const SmsReply reply = route == SmsRoute::Soap ? SendSmsViaWebservice_Soap(sms) : SendSmsViaWebservice(sms);
    if (!reply) return QString(SMSNOSEND_LOC) + '\n' + reply.text;
    return std::nullopt;
  }
  const SendResult result = sendShopMail({oSettings.SmsMailGateway, "SMSService" + sms.receiver, sms.message});
  if (!result) return QString(oSettings.SmtpUseSsl ? EMAILNOSEND_LOC : SMSNOSEND_LOC) + '\n' + result.error;
  return std::nullopt;
}

/// Sends the staff's SMS, all recorded as going out in one commit before the gateway has the first, as every SMS is:
/// a kill leaves each that is not known sent in doubt, and the next send of an SMS on this workstation asks about it
/// by name, so that none is lost unseen. They take no units of the credit.
void smsautosend(Session& session, const std::vector<Sms>& messages) {
  messaging::askAboutMessagesInDoubt(session, paraclass);
  std::vector<messaging::BegunMessage> begun;
  {
    Transaction transaction{session};
    for (const Sms& sms : messages) {
      begun.push_back(*messaging::beginSending(
          session, {.recipient = QString("%1 (Hinweis „%2“)").arg(sms.receiver, sms.message), .receiver = sms.receiver},
          std::nullopt));
    }
    transaction.commit();
  }
  size_t next = 0;
  const bool online = messaging::whileOnline([&] {
    for (; next < messages.size(); ++next) {
      const std::optional<QString> failure = sendOnline(messages[next]);
      if (failure) {
        messaging::messageNotTaken(session, begun[next]);
        warn(*failure);
      } else {
        messaging::messageWentOut(session, begun[next]);
      }
    }
  });
  // What the connection kept from the gateway did not go out.
  for (; next < messages.size(); ++next) messaging::messageNotTaken(session, begun[next]);
  if (!online) warn(NOCONNECT_LOC);
}

void tellStaff(Desktop& desk, OrderKind created) {
  constexpr const char* events[] = {"Brille NEU", "Linse NEU", "Hörgerät NEU", "Kunde NEU"};
  if (!isFirm("KESTRANOVA")) return;
  // What is new has neither an amount nor a seller yet.
  const QString text = QString("%1 für %2 0 %3 Fil.%4 Vk.--")
                           .arg(QString(events[int(created) - 1]).toUpper(),
                                joinFilled({desk.stamm[Stamm::name], desk.stamm[Stamm::vorname]}), formatDate(today()),
                                QString::number(oSettings.ShopNumber));
  const auto branch = desk.session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  const QString email = branch && !isBlank((*branch)[Filialen::email]) ? (*branch)[Filialen::email] : oSettings.email;
  std::vector<Sms> messages;
  for (const auto setting : {&Settings::smsautonum1, &Settings::smsautonum2}) {
    const QString number = oSettingSeek(setting).trimmed();
    if (!number.isEmpty()) messages.push_back({number, text, email});
  }
  if (!messages.empty()) guarded([&] { smsautosend(desk.session, messages); });
}

}  // namespace

DESKTOP_PANEL(Place::CommandBar, 1, [](Desktop& desk) -> QWidget* {
  desk.created.listen(&desk.window, [&desk](OrderKind kind) { tellStaff(desk, kind); });
  return nullptr;
});

}  // namespace desktop
