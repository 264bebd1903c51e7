#include "messaging/dispatch/rules/staff_sms.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/filialen.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/sms/rules/sms_routes.h"
#include "platform/sms.h"

namespace messaging {
namespace {

/// Sends the SMS by the pool service, whose answer says nothing: only a failed request is a refusal.
StepResult sendByPool(const Sms& sms) {
  try {
    smspool::SendSMS(oSettings.nUserId, sms);
    return {StepState::Done};
  } catch (const Error& error) {
    return {StepState::Refused, error.message()};
  }
}

/// The branch's address, else the shop's, as the sender of the desktop's staff SMS.
QString branchAddress(const Session& session) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  return branch && !isBlank((*branch)[Filialen::email]) ? (*branch)[Filialen::email] : oSettings.email;
}

std::vector<MessageOwed> owedBy(Session& session, SmsService service) {
  std::vector<MessageOwed> owed = owedMessages(session, MessageKind::Sms);
  std::erase_if(owed, [&](const MessageOwed& one) { return one.message.service != service; });
  return owed;
}

bool inDoubtBy(Session& session, SmsService service) {
  return std::ranges::any_of(begunMessages(session), [&](const MessageInDoubt& doubt) {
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
  if (!messages.empty()) oweMessages(session, messages, std::nullopt);
}

StaffSmsSent sendOwedStaffSms(Session& session, SmsService service, const StaffSmsTold& told) {
  StaffSmsSent outcome;
  const std::vector<MessageOwed> owed = owedBy(session, service);
  if (owed.empty()) return outcome;
  const QString email = service == SmsService::Pool ? oSettings.email.trimmed() : branchAddress(session);
  // The order's SMS of the desktop, by the route of the setting `SendXmlSms`.
  const RouteChoice channel = chooseRoute(smsVariantOf(SmsSender::OrderSms));
  std::vector<BegunMessage> begun;
  for (const MessageOwed& one : owed) begun.push_back(one.begun);
  const auto named = [](const BegunMessage& one) { return messageNamed(one.kind, one.recipient); };
  outcome.offline =
      sendReserved(
          session, begun,
          {.send = [&](size_t i, const BegunMessage&) -> StepResult {
             const OutgoingMessage& message = owed[i].message;
             if (service == SmsService::Pool)
               return sendByPool(
                   {message.receiver, message.text, email, joinFilled({oSettings.Title, oSettings.name1})});
             return sendSms(channel, {message.receiver, message.text, email});
           },
           .answered =
               [&](size_t, const BegunMessage& one, const StepResult& result) {
                 if (result.state == StepState::InDoubt) outcome.told << unansweredText(one, result.why);
                 if (result.state != StepState::Refused) return;
                 outcome.told << named(one) + " wurde nicht gesendet und geht nicht noch einmal; " + told.stored +
                                     ".\n" +
                                     (service == SmsService::Pool ? QString(SMSNOSEND_LOC) + '\n' + result.why
                                                                  : smsFailureText(channel, result, "\n"));
               },
           .online = [](const std::function<void()>& work) { return whileOnline(work); },
           .notHandedOver = [&](const BegunMessage& one) { return named(one) + " ist nicht gesendet. " + told.later; }})
          .offline;
  return outcome;
}

void finishStaffSms(Session& session, SmsService service, const StaffSmsTold& told, const AskUser& ask,
                    const std::function<void(const QString&)>& tell) {
  if (owedBy(session, service).empty() && !inDoubtBy(session, service)) return;
  askAboutBegunMessages(session, ask);
  const StaffSmsSent sent = sendOwedStaffSms(session, service, told);
  for (const QString& one : sent.told) tell(one);
  if (sent.offline) tell(QString(NOCONNECT_LOC) + "\nDie SMS an die Mitarbeiter sind nicht gesendet. " + told.later);
}

}  // namespace messaging
