/*
 * Checks the rules behind an outgoing SMS: the route and channel it takes, the units it costs, the
 * form its number is brought into, when a period term falls due, and how the credit is kept. The
 * route rules read the global `oSettings`, so those tests set it first, then ask, and a
 * `QScopedValueRollback` puts the old values back. The credit test works on database rows instead,
 * through the session of its fixture.
 */
#include <QScopedValueRollback>

#include "core/phone_numbers.h"
#include "core/settings.h"
#include "data/tables/frame/memdat.h"
#include "driver/window_test.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/sms_routes.h"
#include "messaging/terms/rules/period_terms.h"
#include "support/web_server.h"

namespace messaging {
namespace {

// The rows pin which setting wins. ZORKIN turns the messaging window from Json to the mail gateway
// when `SendXmlSms` is 1, but not when it is 3, and never moves the dispatch. `PalkSMS` overrides
// `SendXmlSms` for the messaging window and the desk's parts, while the desk's list stays on Json.
TEST(SmsRoutes, FollowTheSettingsAndTheSendingWindow) {
  const struct {
    int xmlSms;
    bool palk;
    const char* firm;
    SmsSender sender;
    SmsRoute route;
    // False in the row with `SendXmlSms` 3 alone, where a message counts as sent whatever the
    // service answers.
    bool tested;
  } cases[] = {
      {1, false, "", SmsSender::Messaging, SmsRoute::Json, true},
      {1, false, "PRAVELT", SmsSender::Messaging, SmsRoute::Json, true},
      {1, false, "", SmsSender::Dispatch, SmsRoute::Json, true},
      {1, false, "ZORKIN", SmsSender::Messaging, SmsRoute::MailGateway, true},
      {1, false, "ZORKIN", SmsSender::Dispatch, SmsRoute::Json, true},
      {2, false, "", SmsSender::DeskList, SmsRoute::Soap, true},
      {3, false, "ZORKIN", SmsSender::Messaging, SmsRoute::Json, false},
      {0, false, "", SmsSender::Dispatch, SmsRoute::MailGateway, true},
      {1, true, "", SmsSender::Messaging, SmsRoute::FirmMail, true},
      {1, true, "", SmsSender::DeskParts, SmsRoute::FirmMail, true},
      {1, true, "", SmsSender::DeskList, SmsRoute::Json, true},
  };
  for (const auto& c : cases) {
    const QScopedValueRollback<int> route(oSettings.SendXmlSms, c.xmlSms);
    const QScopedValueRollback<bool> palk(oSettings.PalkSMS, c.palk);
    const QScopedValueRollback<QString> firm(oSettings.ClientToCode, c.firm);
    const RouteChoice choice = chooseRoute(smsVariantOf(c.sender));
    EXPECT_EQ(choice.route, c.route) << c.xmlSms << c.firm;
    EXPECT_EQ(choice.replyTested, c.tested) << c.xmlSms << c.firm;
  }
}

// Every window's way to the web service reaches a bare host over HTTPS: a stranger listening in plain gets nothing.
TEST(SmsRoutes, TheWebServiceOfABareHostIsReachedOverHttpsOnly) {
  WebServer web;
  const QScopedValueRollback<Settings> settings(oSettings);
  oSettings.ReceiverTimeout = 1;
  oSettings.SendXmlSms = 1;
  // Leaves host and port without a scheme, so that the scheme is chosen by the code under test.
  oSettings.SmsServiceHost = web.address().remove("http://");
  for (const SmsSender sender : {SmsSender::Messaging, SmsSender::Dispatch, SmsSender::DeskList, SmsSender::OrderSms}) {
    const RouteChoice choice = chooseRoute(smsVariantOf(sender));
    // Another route would also leave the server without requests, and the count at the end would
    // then prove nothing.
    ASSERT_EQ(choice.route, SmsRoute::Json);
    EXPECT_NE(sendSms(choice, {"436641", "Ihre Brille ist fertig"}).state, StepState::Done);
  }
  // A failed send is not proof enough, as a plain request might have arrived and gone unanswered.
  EXPECT_EQ(web.requests().size(), 0);
}

TEST(SmsRoutes, ChooseTheGatewayChannelAndCountUnits) {
  const QScopedValueRollback<int> ssl(oSettings.SmtpUseSsl, 1);
  EXPECT_EQ(chooseRoute(smsVariantOf(SmsSender::DeskList)).gateway, GatewayChannel::Component);
  EXPECT_EQ(chooseRoute(smsVariantOf(SmsSender::Dispatch)).gateway, GatewayChannel::SmtpObject);
  // Assigned directly; `ssl` still restores the value from before the test.
  oSettings.SmtpUseSsl = 0;
  EXPECT_EQ(chooseRoute(smsVariantOf(SmsSender::OrderSms)).gateway, GatewayChannel::ShopMail);
  EXPECT_EQ(smsUnits("  "), 0);
  // Trailing blanks cost nothing: 162 characters make one unit, while a 161st letter begins a
  // second.
  EXPECT_EQ(smsUnits(QString(160, 'a') + "  "), 1);
  EXPECT_EQ(smsUnits(QString(161, 'a')), 2);
}

// A number that already has a country code keeps it, and a trunk zero after it goes: "+49 0171 555
// 01 99" gives 491715550199. Italy's zero stays, as in 39065550123. National "392 555 0123" merely
// looks as if it began with 39, and still gets the code.
TEST(SmsNumbers, TheWindowsCountryAppliesToNationalNumbersOnly) {
  const struct {
    const char *typed, *code, *expected;
  } cases[] = {
      {"0664 555 01 23", "43", "436645550123"},     {"+43 (0) 664 555 01 23", "43", "436645550123"},
      {"0043 664 555 01 23", "43", "436645550123"}, {"491715550199", "43", "491715550199"},
      {"+49 171 555 01 99", "43", "491715550199"},  {"664 555 01 23", "43", "436645550123"},
      {"0431 555 01 23", "49", "494315550123"},     {"1234", "36", "361234"},
      {"+43 0664 555 01 23", "43", "436645550123"}, {"43 0664 555 01 23", "43", "436645550123"},
      {"392 555 0123", "39", "393925550123"},       {"39 392 555 0123", "39", "393925550123"},
      {"41 79 555 01 77", "39", "41795550177"},     {"+49 0171 555 01 99", "43", "491715550199"},
      {"0041 079 555 01 77", "43", "41795550177"},  {"+39 06 555 0123", "39", "39065550123"},
  };
  for (const auto& c : cases) EXPECT_EQ(checkmobilnumber(c.typed, c.code), c.expected) << c.typed;
}

// Weeks follow the ISO calendar: 30 December 2024 already lies in week 1 of 2025, and 1 January
// 2027 still in week 53 of 2026. A plain date is no period and is not due here, even once past.
TEST(PeriodTerms, WeeksOverTheTurnOfTheYear) {
  const struct {
    const char* term;
    QDate day;
    // With `upToDay`, past periods count too: on 28 December 2026, TM11/26 is due with it and not
    // without. A later period is due in neither case.
    bool upToDay, due;
  } cases[] = {
      {"TM12/26", {2026, 12, 28}, false, true},
      {"TM11/26", {2026, 12, 28}, true, true},
      {"TM11/26", {2026, 12, 28}, false, false},
      {"TM01/27", {2026, 12, 28}, true, false},
      {"TK53/24", {2026, 12, 31}, true, true},
      {"TK01/25", {2024, 12, 30}, false, true},
      {"TK52/24", {2024, 12, 30}, true, true},
      {"TK02/25", {2024, 12, 30}, true, false},
      {"TK53/26", {2027, 1, 1}, false, true},
      {"TK01/27", {2027, 1, 1}, true, false},
      // Week 53 of 2026 begins on 28 December, however its label names the year.
      {"TK53/27", {2026, 12, 28}, false, true},
      {"TK53/26", {2026, 12, 28}, false, true},
      {"TK53/27", {2026, 12, 27}, true, false},
      {"TK53/27", {2027, 1, 3}, false, true},
      {"TK52/26", {2027, 1, 1}, true, true},
      {"TK01/27", {2026, 12, 31}, true, false},
      {"24.12.2026", {2026, 12, 28}, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isPeriodDue(c.term, c.day, c.upToDay), c.due) << c.term << " " << c.day.toString().toStdString();
}

class SmsCredit : public EmptyWindowTest {};

TEST_F(SmsCredit, IsTheFirstTextModulesAndFallsByTheUnitsSent) {
  // Without any row the credit reads as 0.
  session.rows<Memdat>().remove();
  EXPECT_EQ(smsCredit(session), 0);
  session.insert<Memdat>({Memdat::memart.to("A"), Memdat::imw.to("12")});
  session.insert<Memdat>({Memdat::memart.to("B"), Memdat::imw.to("99")});
  EXPECT_EQ(smsCredit(session), 12);
  EXPECT_EQ(changeSmsCredit(session, -2), 10);
  EXPECT_EQ(oSettings.SMSCnt, 10);
  // The balance is not held at zero: 10 less 11 is stored as -1.
  EXPECT_EQ(changeSmsCredit(session, -11), -1);
  EXPECT_EQ(smsCredit(session), -1);
  setSmsCredit(session, 50);
  EXPECT_EQ(smsCredit(session), 50);
  // Changing and setting the credit write to row "A" and leave the others alone.
  EXPECT_EQ(session.find<Memdat>(Memdat::memart == "B").value()[Memdat::imw], "99");
}

}  // namespace
}  // namespace messaging
