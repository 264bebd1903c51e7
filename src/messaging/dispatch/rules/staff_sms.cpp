#include "messaging/dispatch/rules/staff_sms.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/errors.h"
#include "data/tables/frame/filialen.h"
#include "messaging/connection/rules/dial_up.h"
#include "platform/sms.h"

namespace messaging {
namespace {

/// The setting `SendXmlSms`; with any other value an SMS goes as a mail to the gateway.
enum class ChannelRoute { Json = 1, Soap = 2, JsonToo = 3 };

/// Sends the SMS by the shop's channel; answers why it did not go out, nothing when it did.
std::optional<QString> sendByChannel(const Sms& sms) {
  const auto route = ChannelRoute(oSettings.SendXmlSms);
  if (route == ChannelRoute::Json || route == ChannelRoute::JsonToo || route == ChannelRoute::Soap) {
    const SmsReply reply = route == ChannelRoute::Soap ? SendSmsViaWebservice_Soap(sms) : SendSmsViaWebservice(sms);
    if (!reply) return QString(SMSNOSEND_LOC) + '\n' + reply.text;
    return std::nullopt;
  }
  const SendResult result = sendShopMail({oSettings.SmsMailGateway, "SMSService" + sms.receiver, sms.message});
  if (!result) return QString(oSettings.SmtpUseSsl ? EMAILNOSEND_LOC : SMSNOSEND_LOC) + '\n' + result.error;
  return std::nullopt;
}

/// Sends the SMS by the pool service, whose answer says nothing; answers why it did not go out, nothing when it did.
std::optional<QString> sendByPool(const Sms& sms) {
  try {
    smspool::SendSMS(oSettings.nUserId, sms);
    return std::nullopt;
  } catch (const Error& error) {
    return QString(SMSNOSEND_LOC) + '\n' + error.message();
  }
}

/// The branch's address, else the shop's, as the sender of the desktop's staff SMS.
QString branchAddress(const Session& session) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  return branch && !isBlank((*branch)[Filialen::email]) ? (*branch)[Filialen::email] : oSettings.email;
}

std::vector<MessageOwed> owedBy(const Session& session, SmsService service) {
  std::vector<MessageOwed> owed = messagesOwed(session, MessageKind::Sms);
  std::erase_if(owed, [&](const MessageOwed& one) { return one.message.service != service; });
  return owed;
}

bool inDoubtBy(const Session& session, SmsService service) {
  return std::ranges::any_of(messagesInDoubt(session), [&](const MessageInDoubt& doubt) {
    return doubt.message.owed && doubt.message.kind == MessageKind::Sms && doubt.message.service == service;
  });
}

}  // namespace

void oweStaffSms(Session& session, SmsService service, const QString& text, const QString& about, qint64 kd_nr) {
  std::vector<OutgoingMessage> messages;
  for (const auto setting : {&Settings::smsautonum1, &Settings::smsautonum2}) {
    const QString number = oSettingSeek(setting).trimmed();
    if (number.isEmpty()) continue;
    messages.push_back({.recipient = QString("%1 (%2)").arg(number, about),
                        .receiver = number,
                        .kd_nr = kd_nr,
                        .owed = true,
                        .text = text,
                        .service = service});
  }
  if (!messages.empty()) reserveSending(session, messages, std::nullopt);
}

StaffSmsSent sendOwedStaffSms(Session& session, SmsService service, const StaffSmsTold& told) {
  StaffSmsSent outcome;
  const std::vector<MessageOwed> owed = owedBy(session, service);
  if (owed.empty()) return outcome;
  const QString email = service == SmsService::Pool ? oSettings.email.trimmed() : branchAddress(session);
  outcome.offline = !whileOnline([&] {
    for (const MessageOwed& one : owed) {
      try {
        if (!handingOver(session, one.begun)) continue;
      } catch (const DataError& error) {
        throw DataError(messageNamed(one.begun.kind, one.begun.recipient) + " ist nicht gesendet. " + told.later +
                            "\n\n" + error.message(),
                        error.detail());
      }
      const std::optional<QString> failure = service == SmsService::Pool
                                                 ? sendByPool({one.message.receiver, one.message.text, email,
                                                               joinFilled({oSettings.Title, oSettings.name1})})
                                                 : sendByChannel({one.message.receiver, one.message.text, email});
      if (failure) {
        messageNotTaken(session, one.begun);
        outcome.refused << messageNamed(one.begun.kind, one.begun.recipient) +
                               " wurde nicht gesendet und geht nicht noch einmal; " + told.stored + ".\n" + *failure;
      } else {
        messageWentOut(session, one.begun);
      }
    }
  });
  return outcome;
}

void finishStaffSms(Session& session, SmsService service, const StaffSmsTold& told, const AskUser& ask,
                    const std::function<void(const QString&)>& tell) {
  if (owedBy(session, service).empty() && !inDoubtBy(session, service)) return;
  askAboutMessagesInDoubt(session, ask);
  const StaffSmsSent sent = sendOwedStaffSms(session, service, told);
  for (const QString& refused : sent.refused) tell(refused);
  if (sent.offline) tell(QString(NOCONNECT_LOC) + "\nDie SMS an die Mitarbeiter sind nicht gesendet. " + told.later);
}

}  // namespace messaging
