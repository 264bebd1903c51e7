#include "messaging/dispatch/rules/staff_sms.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/outbox/route_step.h"
#include "data/tables/frame/filialen.h"
#include "messaging/dispatch/rules/message_media.h"
#include "messaging/sms/rules/sms_routes.h"
#include "platform/sms.h"

namespace messaging {
namespace {

/// Sends the SMS by the pool service, whose answer says nothing: a failed request is a refusal, and one that the
/// service had whole and never answered a doubt.
StepResult sendByPool(const Sms& sms, WaitObserver* observer) {
  return stepOfRequest([&] { smspool::SendSMS(oSettings.nUserId, sms, observer); });
}

/// The branch's address, else the shop's, as the sender of the desktop's staff SMS.
QString branchAddress(const Session& session) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  return branch && !isBlank((*branch)[Filialen::email]) ? (*branch)[Filialen::email] : oSettings.email;
}

QString named(const SmsMessage& sms) { return namedBy(smsText, sms.recipient); }

/// What the user reads of the staff SMS that stay owed since the line or their service could not be reached.
QString notSentText(const QString& why, const StaffSmsTold& told) {
  return why + "\nDie SMS an die Mitarbeiter sind nicht gesendet. " + told.later;
}

}  // namespace

void oweStaffSms(Session& session, SmsService service, const QString& text, const QString& about, qint64 kd_nr) {
  std::vector<SmsMessage> messages;
  for (const auto setting : {&Settings::smsautonum1, &Settings::smsautonum2}) {
    const QString number = oSettingSeek(setting).trimmed();
    if (number.isEmpty()) continue;
    messages.push_back({.recipient = QString("%1 (%2)").arg(number, about),
                        .number = number,
                        .text = text,
                        .kd_nr = kd_nr,
                        .owed = true,
                        .service = service});
  }
  if (!messages.empty()) oweMessages(session, messages, std::nullopt);
}

MessageReceiver<SmsCodec> staffSmsReceiver(SmsService service, const StaffSmsTold& told) {
  return {
      .send = [service, told](Session& session, const outbox::Job&, const MessageName&, const SmsMessage& message,
                              const outbox::User& user) -> StepResult {
        // The order's SMS of the desktop, by the route of the setting `SendXmlSms`.
        const RouteChoice channel = chooseRoute(smsVariantOf(SmsSender::OrderSms));
        const StepResult result =
            service == SmsService::Pool
                ? sendByPool({message.number, message.text, oSettings.email.trimmed(),
                              joinFilled({oSettings.Title, oSettings.name1})},
                             user.wait)
                : sendSms(channel, {message.number, message.text, branchAddress(session)}, user.wait);
        // A service that could not be reached has not had it: it stays owed, and so do the rest, which would fare
        // alike. One in doubt is worded by its send.
        if (result.unreachable) {
          user.tell(notSentText(result.why, told));
          return result;
        }
        if (result.state == StepState::Refused) {
          user.tell(named(message) + " wurde nicht gesendet und geht nicht noch einmal; " + told.stored + ".\n" +
                    (service == SmsService::Pool ? smsNotSentText(result.why) : smsFailureText(channel, result, "\n")));
        }
        return result;
      },
      .doubt = [](Session&, const outbox::Job& job, const MessageName&, const SmsMessage& sms, const QString&,
                  const outbox::User&) -> outbox::Doubt {
        return outbox::Ask{
            doubtText(smsText, job, knownOf(sms)) +
                "\n\nIst sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen beim Dienst nach.\n"
                "Nicht angekommen: sie wird dann noch einmal gesendet.",
            {{"Angekommen", outbox::Answer::Done},
             {"Nicht angekommen", outbox::Answer::Again},
             {"Später fragen", outbox::Answer::Later}}};
      },
      .again = outbox::nothing,
      .offer = outbox::nothing,
      // One that the service refused does not go again; one whose service could not be reached is owed again.
      .settles = [](Session&, const outbox::Job&, const MessageName&, const SmsMessage&,
                    const StepResult& result) { return result.state != StepState::Refused || result.unreachable; },
      .locksFirst = outbox::nothing,
      .told =
          [told](const Session&, const outbox::Job&, const MessageName&, const SmsMessage& sms, StepState state) {
            return state == StepState::Done ? named(sms) + " ist gesendet."
                                            : named(sms) + " ist nicht gesendet. " + told.later;
          },
      .asked = outbox::Asked::BeforeItsNextChance,
      .elsewhere = outbox::nothing};
}

bool enrollStaffSms(SmsService service, const StaffSmsTold& told) {
  return outbox::enroll(staffSmsKind(service), staffSmsReceiver(service, told));
}

void sendStaffSms(Session& session, SmsService service, const StaffSmsTold& told, const outbox::User& user) {
  const MessageKind<SmsCodec>& kind = staffSmsKind(service);
  std::vector<MessageJob> left = messagesLeft(session, {kind});
  if (left.empty()) return;
  // Their own kind alone: what the windows' messages left is the windows' to finish.
  const Sent sent = send(
      session,
      {.owe = owedBefore(std::move(left), lineOf(*kind.text)), .unreachableEndsIt = true, .finishesWhatWasLeft = false},
      user);
  if (!user.tell) return;
  if (!sent.stop.isEmpty()) user.tell(notSentText(sent.stop, told));
  for (const QString& failure : sent.failures) user.tell(failure);
}

}  // namespace messaging
