#include "desktop/shell/rules/staff_sms.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/errors.h"
#include "data/tables/frame/filialen.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/dispatch/rules/going_out.h"
#include "platform/sms.h"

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

/// The branch's address, else the shop's, as the sender of the staff's SMS.
QString senderAddress(const Session& session) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  return branch && !isBlank((*branch)[Filialen::email]) ? (*branch)[Filialen::email] : oSettings.email;
}

}  // namespace

void oweStaffSms(Session& session, OrderKind created, const Row<Stamm>& customer) {
  constexpr const char* events[] = {"Brille NEU", "Linse NEU", "Hörgerät NEU", "Kunde NEU"};
  if (!isFirm("KESTRANOVA")) return;
  // What is new has neither an amount nor a seller yet.
  const QString text = QString("%1 für %2 0 %3 Fil.%4 Vk.--")
                           .arg(QString(events[int(created) - 1]).toUpper(),
                                joinFilled({customer[Stamm::name], customer[Stamm::vorname]}), formatDate(today()),
                                QString::number(oSettings.ShopNumber));
  std::vector<messaging::OutgoingMessage> messages;
  for (const auto setting : {&Settings::smsautonum1, &Settings::smsautonum2}) {
    const QString number = oSettingSeek(setting).trimmed();
    if (number.isEmpty()) continue;
    messages.push_back({.recipient = QString("%1 (Hinweis „%2“)").arg(number, text),
                        .receiver = number,
                        .kd_nr = customer[Stamm::kd_nr],
                        .owed = true,
                        .text = text});
  }
  if (!messages.empty()) messaging::reserveSending(session, messages, std::nullopt);
}

StaffSmsSent sendOwedStaffSms(Session& session) {
  StaffSmsSent outcome;
  const std::vector<messaging::MessageOwed> owed = messagesOwed(session, messaging::MessageKind::Sms);
  if (owed.empty()) return outcome;
  const QString email = senderAddress(session);
  outcome.offline = !messaging::whileOnline([&] {
    for (const messaging::MessageOwed& one : owed) {
      try {
        if (!messaging::handingOver(session, one.begun)) continue;
      } catch (const DataError& error) {
        throw DataError(messaging::messageNamed(one.begun.kind, one.begun.recipient) + " ist nicht gesendet. " +
                            staffSmsLater + "\n\n" + error.message(),
                        error.detail());
      }
      const std::optional<QString> failure = sendOnline({one.message.receiver, one.message.text, email});
      if (failure) {
        messaging::messageNotTaken(session, one.begun);
        outcome.refused << messaging::messageNamed(one.begun.kind, one.begun.recipient) +
                               " wurde nicht gesendet und geht nicht noch einmal; gespeichert ist, was neu ist.\n" +
                               *failure;
      } else {
        messaging::messageWentOut(session, one.begun);
      }
    }
  });
  return outcome;
}

}  // namespace desktop
