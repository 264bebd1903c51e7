#include <QScopedValueRollback>

#include "core/messages.h"
#include "core/settings.h"
#include "data/outbox/as_stored.h"
#include "messaging/dispatch/rules/messages.h"
#include "support/test.h"

namespace messaging {
namespace {

// A message's words are reached by its kind, known where it is owed or read: a kind of the outbox that is none of the
// messages' names no message, and a job read from the outbox is a message only by one of the messages' kinds.
template <class K>
concept NamesAMessage = requires(const K& kind) { mayBeOutText(kind, QString()); };
static_assert(NamesAMessage<MessageKind<PrintCodec>> && NamesAMessage<MessageKind<SmsCodec>>);
static_assert(!NamesAMessage<outbox::Kind<PrintCodec>> && !NamesAMessage<outbox::KindName>);
static_assert(std::is_constructible_v<MessageJob, MessageKind<SmsCodec>, outbox::Job, SmsMessage>);
static_assert(!std::is_constructible_v<MessageJob, outbox::Kind<SmsCodec>, outbox::Job, SmsMessage>);
static_assert(!std::is_constructible_v<MessageJob, MessageKind<MailCodec>, outbox::Job, SmsMessage>);

TEST(Refusals, AJobOfAnotherKindIsNoMessage) {
  const SmsMessage sms{.recipient = "Maria Huber, 0664 5551002", .number = "436645551002", .text = "Hallo"};
  EXPECT_TRUE(messageOf(outbox::asStored(kinds::sms, "1", sms)));
  // Not the SMS's words for a kind that is none of the messages', nor for a payload that does not read.
  EXPECT_FALSE(messageOf(outbox::asStored("ReceiptPrint", "1", SmsCodec::write(sms))));
  EXPECT_FALSE(messageOf(outbox::asStored(QString(kinds::sms.name), "1", "{kaputt")));
  // A printout's payload read as an SMS's kind does not name an SMS.
  EXPECT_FALSE(messageOf(outbox::asStored(QString(kinds::sms.name), "1",
                                          PrintCodec::write({.recipient = "Maria Huber", .entries = {7}}))));
}

// Each medium words its refusal itself, once, as the window that sent the message has always shown it: its lines
// parted by "\n" in a message's own window and by "\r" at a desk that sends a list; the SMS desk names the mail that
// failed where its SMS went to the gateway by the mail component, the messaging window the SMS; a user's SMS whose
// service could not be reached says that it is kept. A printout's and the staff's SMS have been told by their
// receivers.
TEST(Refusals, EachMediumWordsItsRefusalAsItsWindowShowsIt) {
  const QScopedValueRollback<Settings> settings(oSettings);
  oSettings.SendXmlSms = 0;  // by the mail gateway
  oSettings.SmtpUseSsl = 1;  // its mail by the mail component, where the window's way takes the setting
  const auto sms = [](SmsSender sender, qint64 entry = 0, bool owed = false) {
    return SmsMessage{.recipient = "Maria Huber, 0664 5551002",
                      .number = "436645551002",
                      .text = "Ihre Brille ist fertig",
                      .entry = entry,
                      .owed = owed,
                      .sender = sender};
  };
  const auto mail = [](MailRoute route) {
    return MailMessage{
        .recipient = "Maria Huber", .address = "m@example.at", .route = route, .owed = route == MailRoute::Maker};
  };
  const QString sms0 = SMSNOSEND_LOC, mail0 = EMAILNOSEND_LOC, kept = keptSmsText;
  const struct {
    const char* what;
    outbox::Job job;
    bool unreachable;
    QString told;
  } cases[] = {
      {"the messaging window's SMS", outbox::asStored(kinds::sms, "1", sms(SmsSender::Messaging)), false,
       sms0 + "\nkein Guthaben"},
      {"kept", outbox::asStored(kinds::sms, "1", sms(SmsSender::Messaging)), true, sms0 + "\nkein Guthaben\n" + kept},
      {"the desk's list", outbox::asStored(kinds::sms, "1", sms(SmsSender::DeskList)), false,
       mail0 + "\rkein Guthaben"},
      {"kept", outbox::asStored(kinds::sms, "1", sms(SmsSender::DeskList)), true, mail0 + "\rkein Guthaben\r" + kept},
      {"the desk's parts", outbox::asStored(kinds::sms, "1", sms(SmsSender::DeskParts)), false,
       sms0 + "\rkein Guthaben"},
      {"a notification's SMS", outbox::asStored(kinds::sms, "1", sms(SmsSender::Dispatch, 7)), true,
       sms0 + "\rkein Guthaben"},
      {"the staff's SMS", outbox::asStored(kinds::staffSmsByPool, "1", sms(SmsSender::OrderSms, 0, true)), false, ""},
      {"the messaging window's mail", outbox::asStored(kinds::email, "1", mail(MailRoute::Window)), false,
       mail0 + "\nkein Guthaben"},
      {"a notification's mail", outbox::asStored(kinds::email, "1", mail(MailRoute::Entry)), false,
       mail0 + "\rkein Guthaben"},
      {"the maker's mail", outbox::asStored(kinds::email, "1", mail(MailRoute::Maker)), false,
       mail0 + "\nkein Guthaben"},
      {"a letter", outbox::asStored(kinds::letter, "1", {.recipient = "Maria Huber", .entries = {7}}), false, ""},
  };
  for (const auto& c : cases) {
    const StepResult refused{StepState::Refused, "kein Guthaben", c.unreachable};
    const std::optional<MessageJob> message = messageOf(c.job);
    ASSERT_TRUE(message) << c.what;
    EXPECT_EQ(message->refusedText(refused), c.told) << c.what;
  }
  EXPECT_EQ(refusedText(mail(MailRoute::Window), "Die Anlage fehlt."), mail0 + "\nDie Anlage fehlt.");
}

}  // namespace
}  // namespace messaging
