#include "core/messages.h"
#include "messaging/dispatch/rules/message_media.h"
#include "messaging/dispatch/rules/messages_shared.h"

// The SMS as a medium: its words, the user's answers about one in doubt, its refusal, its receiver, which keeps a
// user's SMS whose service could not be reached, and the kinds of the user's and the staff's SMS.

namespace messaging {
namespace {

using outbox::Job;

/// What the user reads of an SMS that its service refused, and of a user's SMS that stays owed with its text since
/// its service could not be reached (`keptSmsText`). The SMS desk says that the mail did not go where its SMS went
/// to the gateway by the mail component (`smsFailureText`, by the route that its SMS goes by); the messaging window
/// and the notification runs say that the SMS did not. The staff's, owed by an action, have been told by their
/// receiver.
QString smsRefused(const SmsMessage& sms, const StepResult& result) {
  if (sms.owed) return {};
  const bool byDesk = sms.sender == SmsSender::DeskList || sms.sender == SmsSender::DeskParts;
  const QString parted = partedBy(sms.sender != SmsSender::Messaging);
  const QString told = byDesk ? smsFailureText(chooseRoute(smsVariantOf(sms.sender)), result, parted)
                              : smsNotSentText(result.why, parted);
  return keptUnsent(sms, result) ? told + parted + keptSmsText : told;
}

constexpr Medium smsMedium{
    .yes = "Angekommen", .no = "Nicht angekommen", .done = "gesendet", .question = askRecipient, .takesLine = true};

}  // namespace

/// The user's SMS and the staff's by each service are named alike.
constexpr KindText smsText{smsMedium, "Die SMS an", "dem SMS-Dienst übergeben"};

QString refusal(const SmsMessage& sms, const StepResult& result) { return smsRefused(sms, result); }

QString sentText(const std::vector<SmsMessage>& sent) {
  if (sent.empty()) return {};
  int units = 0;
  for (const SmsMessage& sms : sent) units += sms.units;
  return QString(SMSSEND_LOC) + ' ' + QString::number(units);
}

std::optional<HistoryNote> historyEntry(const SmsMessage& sms, qint64, const QString&) {
  // A user's SMS, paid: the messaging window's recipient is the number as typed, a desk's names the person by its
  // number. A free one (the desk's serial run), a notification's and the staff's note nothing.
  if (sms.kd_nr <= 0 || sms.owed || sms.entry != 0 || sms.units == 0) return std::nullopt;
  switch (sms.sender) {
    case SmsSender::Messaging: return HistoryNote{sms.kd_nr, CustomerEvent::SmsSent, sms.recipient};
    case SmsSender::DeskList:
    case SmsSender::DeskParts: return HistoryNote{sms.kd_nr, CustomerEvent::SmsSent, sms.number};
    case SmsSender::Dispatch:
    case SmsSender::OrderSms: return std::nullopt;
  }
  return std::nullopt;
}

namespace {

/// Why a user's SMS owed and never begun is kept for the user to send or give up: today's says why its service could
/// not be reached; one of the messaging window that carries no reason never reached its service, since its send ended
/// before (an earlier version left it unsent, or the commit that owed it was in doubt until the next opening): the
/// user, who wrote it, decides (one that an older version kept without its text is given back). None for one that a
/// send cut off (the SMS desk's list, a notification), which gives back what it took.
QString whyKept(const SmsMessage& sms) {
  if (sms.owed || sms.entry != 0) return {};
  if (!sms.keptBecause.isEmpty()) return sms.keptBecause;
  if (sms.sender == SmsSender::Messaging && !sms.text.trimmed().isEmpty())
    return "Ihr Versand endete, bevor sie dem SMS-Dienst übergeben war.";
  return {};
}

}  // namespace

bool offeredToSend(const SmsMessage& sms) { return !whyKept(sms).isEmpty(); }

bool keptUnsent(const SmsMessage& sms, const StepResult& result) {
  return result.state == StepState::Refused && result.unreachable && !sms.owed && sms.entry == 0;
}

namespace {

/// Sends an SMS as its job stores it: its text to its number, by the route of its sending window as it is set now.
StepResult sendStoredSms(Session&, const Job&, const MessageName&, const SmsMessage& sms, const outbox::User& user) {
  return sendSms(chooseRoute(smsVariantOf(sms.sender)), {sms.number, sms.text}, user.wait);
}

}  // namespace

/// The user's SMS, which a notification entry's too goes as: one kept since its service could not be reached is the
/// user's to send or give up, and one refused for it is kept so.
MessageReceiver<SmsCodec> smsReceiver() {
  return messageReceiver<SmsCodec>(
      kinds::sms, sendStoredSms,
      [](Session&, const Job&, const MessageName&, const SmsMessage& sms, const outbox::User& user) -> outbox::Offered {
        const QString kept = whyKept(sms);
        if (kept.isEmpty()) return notHandedOver(smsText, knownOf(sms));
        if (!user.ask) return outbox::Answer::Later;
        const QString question =
            QString("%1 ist noch nicht gesendet: %2\nSie ist mit ihrem Text „%3“ vorgemerkt%4.")
                .arg(namedBy(smsText, sms.recipient), kept, sms.text,
                     sms.units != 0
                         ? QString("; ihre %1 SMS-Einheit(en) sind abgebucht, bis sie gesendet oder verworfen ist")
                               .arg(sms.units)
                         : QString());
        switch (user.ask(question, {"Jetzt senden", "Verwerfen", "Später"})) {
          case 1: return outbox::Answer::Again;
          case 2:
            return {outbox::Answer::Refused,
                    {},
                    sms.units != 0 ? QString("%1 ist verworfen; ihre %2 SMS-Einheit(en) sind zurückgebucht.")
                                         .arg(namedBy(smsText, sms.recipient))
                                         .arg(sms.units)
                                   : QString("%1 ist verworfen.").arg(namedBy(smsText, sms.recipient))};
          default: return outbox::Answer::Later;
        }
      },
      [](Session& session, const Job& job, const MessageName& subject, const SmsMessage& sms,
         const StepResult& result) {
        // A user's SMS whose service could not be reached has not gone: it stays owed in its own job, with its text
        // and its units, and now says why, until it is sent or given up.
        if (keptUnsent(sms, result)) {
          SmsMessage kept = sms;
          kept.keptBecause = result.why.isEmpty() ? QString("Der SMS-Dienst ist nicht erreichbar.") : result.why;
          kinds::sms.carryOn(session, job, kept);
          return true;
        }
        return settleKnown(session, subject, knownOf(sms), result);
      },
      true);
}

const MessageKind<SmsCodec>& staffSmsKind(SmsService service) {
  return service == SmsService::Pool ? kinds::staffSmsByPool : kinds::staffSmsByChannel;
}

const MessageKind<SmsCodec>& kindOf(const SmsMessage& sms) { return sms.owed ? staffSmsKind(sms.service) : kinds::sms; }

const char keptSmsText[] =
    "Sie bleibt mit ihrem Text vorgemerkt: vor der nächsten Nachricht, die von diesem Arbeitsplatz hinausgeht, wird "
    "angeboten, sie zu senden oder zu verwerfen.";

}  // namespace messaging
