#include <QScopedValueRollback>

#include "core/settings.h"
#include "data/tables/customers/khistorie.h"
#include "driver/window_test.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/going_out.h"
#include "messaging/dispatch/windows/in_doubt.h"
#include "messaging/sms/rules/send_sms.h"
#include "support/web_server.h"

namespace messaging {
namespace {

using testing::AllOf;
using testing::Not;

class PaidSms : public EmptyWindowTest {
 protected:
  PaidSms() {
    oSettings.SendXmlSms = 1;
    oSettings.SmsServiceHost = web.address();
    oSettings.ClientToCode = "PRAVELT";  // the loopback server speaks http
  }

  qint64 histories() const { return session.rows<Khistorie>(Khistorie::hist_id == "100080").count(); }

  QScopedValueRollback<Settings> settings{oSettings};
  WebServer web;
  const SmsOrder order{.typedNumber = "0664 1", .receiver = "436641", .text = "Ihre \"Brille\" ist da", .kd_nr = 7};
};

TEST_F(PaidSms, LowersTheCreditAndNotesTheHistoryOnlyWhenSent) {
  setSmsCredit(session, 3);
  web.answer("/sendSimpleSMS", "2000");
  SmsOutcome outcome = sendPaidSms(session, order);
  EXPECT_TRUE(outcome.sent) << outcome.error.toStdString();
  EXPECT_EQ(outcome.creditLeft, 2);
  EXPECT_EQ(smsCredit(session), 2);
  EXPECT_EQ(histories(), 1);

  for (const char* refusal : {"4001", "4001 Empfaenger 436642000123 unbekannt"}) {
    web.answer("/sendSimpleSMS", refusal);
    outcome = sendPaidSms(session, order);
    EXPECT_FALSE(outcome.sent) << refusal;
    EXPECT_EQ(outcome.error, refusal);
    EXPECT_EQ(smsCredit(session), 2);
    EXPECT_EQ(histories(), 1);
  }
  EXPECT_TRUE(messagesInDoubt(session).empty()) << "both answered, neither is asked about";
}

TEST_F(PaidSms, SendsNothingWithoutCreditNumberOrText) {
  setSmsCredit(session, 0);
  EXPECT_EQ(sendPaidSms(session, order).error, SMSPOOL_LOC);
  setSmsCredit(session, 5);
  SmsOrder empty = order;
  empty.receiver.clear();
  EXPECT_EQ(sendPaidSms(session, empty).error, SMSNOTEXT_LOC);
  EXPECT_TRUE(web.requests().isEmpty());
  EXPECT_EQ(charactersLeft(order.text), 160 - 20 - 2);
}

// A send to several that was cut off after the first was handed over: the others give their units back unasked, and
// of the first the user is asked, by name; nothing is asked twice.
TEST_F(PaidSms, ASendCutOffGivesBackWhatWasNotHandedOverAndAsksAboutWhatWas) {
  setSmsCredit(session, 10);
  std::vector<OutgoingMessage> three;
  for (const QString& name : {"Huber", "Maier", "Gruber"})
    three.push_back({.recipient = name + ", 0664 1", .receiver = "436641", .units = 1});
  const auto reserved = reserveSending(session, three, 3);
  ASSERT_TRUE(reserved);
  EXPECT_EQ(smsCredit(session), 7);
  ASSERT_TRUE(handingOver(session, reserved->front()));

  user.willAnswer("Angekommen");
  askAboutMessagesInDoubt(session);
  EXPECT_THAT(user.told(), AllOf(HasText("Die SMS an Huber, 0664 1 wurde am"), Not(HasText("Maier"))));
  EXPECT_EQ(smsCredit(session), 9);
  askAboutMessagesInDoubt(session);
  EXPECT_EQ(user.told(), "");
  EXPECT_TRUE(web.requests().isEmpty());
}

}  // namespace
}  // namespace messaging
