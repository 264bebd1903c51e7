#include <QScopedValueRollback>

#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/outbox/as_stored.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/messaging/going_out.h"
#include "driver/window_test.h"
#include "frame/dialogs/window_user.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/sms/rules/send_sms.h"
#include "messaging/smsdesk/rules/desk_sending.h"
#include "support/mail_server.h"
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
  /// This workstation's jobs of these kinds (the messages' by default) that are owed, or (`begun`) in doubt.
  std::vector<outbox::Job> jobs(bool begun, const outbox::Kinds& kinds = kinds::windowMessages) {
    std::vector<outbox::Job> owed = outbox::owedJobs(session, kinds);
    std::erase_if(owed, [&](const outbox::Job& job) { return job.inDoubt() != begun; });
    return owed;
  }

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
  EXPECT_TRUE(jobs(true).empty()) << "both answered, neither is asked about";
}

/// A line that the workstation has not and cannot dial.
class NoLine : public ConnectionBackend {
 public:
  bool isOnline() override { return false; }
  int mode() override { return 81; }
  bool dial() override { return ++dialled, false; }
  void hangUp() override {}
  int dialled = 0;
};

// A send says what went in its medium's words, notes each SMS that went in its customer's history once for the same
// number (the parts of a long one), none that was refused or is nobody's, and takes the line as its medium does: an SMS
// owes nothing without it, a printout does not ask for it.
TEST_F(PaidSms, ASendSaysWhatWentNotesItOnceAndTakesTheLineAsItsMediumDoes) {
  setSmsCredit(session, 10);
  web.answer("/sendSimpleSMS", "2000");
  const auto part = [](QString number, qint64 kd_nr) {
    return SmsMessage{.recipient = number, .number = number, .text = "Teil", .units = 1, .kd_nr = kd_nr};
  };
  const Sent sent = send(session, {.owe = owing({part("436641", 7), part("436641", 7), part("436642", 0)}, 3)});
  EXPECT_EQ(sent.done, 3);
  EXPECT_EQ(sent.told, QString(SMSSEND_LOC) + " 3");
  EXPECT_EQ(histories(), 1);
  EXPECT_EQ(session.rows<Khistorie>(Khistorie::kd_nr == 7 && Khistorie::hist_id == "100080").count(), 1);

  web.answer("/sendSimpleSMS", "4001");
  const Sent refused = send(session, {.owe = owing({part("436641", 7)}, 1)});
  EXPECT_EQ(refused.told, "");
  EXPECT_EQ(histories(), 1) << "not for one refused";

  NoLine line;
  const Sent offline = send(session, {.owe = owing({part("436641", 7)}, 1), .connection = &line});
  EXPECT_EQ(offline.stop, NOCONNECT_LOC);
  EXPECT_TRUE(offline.jobs.empty());
  EXPECT_EQ(smsCredit(session), 7) << "nothing owed without the line";
  EXPECT_EQ(line.dialled, 1);
  const Sent printed =
      send(session, {.owe = claimedAs(kinds::letter, [](Session&) { return std::optional(std::vector<MessageJob>{}); }),
                     .connection = &line});
  EXPECT_EQ(printed.stop, "");
  EXPECT_EQ(line.dialled, 1) << "a printout takes no line";
}

/// A line that is dialled each time (the "always dial" mode) and hung up.
class AlwaysDial : public ConnectionBackend {
 public:
  bool isOnline() override { return online; }
  int mode() override { return 82; }
  bool dial() override { return ++dialled, online = true; }
  void hangUp() override { ++hungUp, online = false; }
  bool online = false;
  int dialled = 0;
  int hungUp = 0;
};

// A run of sends, as the dispatch's channels go, finishes what was left once before the first, so that a message the
// user put off is not asked about again at the next send; it dials at its first send that takes the line, once for all,
// and hangs up as it ends; a send after one that could not take the line tries again.
TEST_F(PaidSms, ARunOfSendsFinishesWhatWasLeftOnceAndDialsOnce) {
  setSmsCredit(session, 10);
  web.answer("/sendSimpleSMS", "2000");
  const SmsMessage sms{.recipient = "Huber, 0664 1", .number = "436641", .text = "Ihre Brille ist da", .units = 1};
  ASSERT_TRUE(oweMessageBegun(session, sms, 1));  // cut off while the service had it
  const Owing letters = claimedAs(kinds::letter, [](Session&) { return std::optional(std::vector<MessageJob>{}); });
  AlwaysDial line;
  {
    user.willAnswer("Später fragen");
    SendRun run(session, windowUser(), &line);
    EXPECT_THAT(user.told(), HasText("Die SMS an Huber, 0664 1 wurde am"));
    EXPECT_EQ(run.send({.owe = letters}).stop, "");
    EXPECT_EQ(line.dialled, 0) << "a printout takes no line";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(run.send({.owe = owing({sms}, 1)}).done, 1);
    EXPECT_EQ(user.told(), "") << "what the user put off is not asked again within the run";
    EXPECT_EQ(std::pair(line.dialled, line.hungUp), std::pair(1, 0));
  }
  EXPECT_EQ(line.hungUp, 1) << "hung up as the run ends";
  EXPECT_EQ(jobs(true).size(), 1u) << "still in doubt";
  EXPECT_EQ(smsCredit(session), 7);

  NoLine none;
  SendRun offline(session, {}, &none);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(offline.send({.owe = owing({sms}, 1)}).stop, NOCONNECT_LOC);
  EXPECT_EQ(none.dialled, 2) << "a send tries the line again that the one before could not take";
  EXPECT_EQ(smsCredit(session), 7);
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

// An SMS whose service could not be reached, by any route, has not gone: it stays owed and paid, with its text, until
// the user sends it or gives it up at the next chance.
TEST_F(PaidSms, AnSmsWhoseServiceCouldNotBeReachedStaysOwedWithItsText) {
  const MailServer gateway;
  const std::pair<int, std::function<void()>> routes[] = {{1, [] { oSettings.SmsServiceHost = "127.0.0.1:1"; }},
                                                          {2, [] { oSettings.SmsSoapHost = "127.0.0.1:1"; }},
                                                          {0, [&] {
                                                             gateway.carrySms("gateway@example.org");
                                                             oSettings.email = "optik@example.at";
                                                             oSettings.SmtpPort = "1";
                                                           }}};
  for (const auto& [route, unreachable] : routes) {
    SCOPED_TRACE(route);
    QScopedValueRollback<Settings> settingsOfTheRoute{oSettings};
    oSettings.SendXmlSms = route;
    setSmsCredit(session, 3);
    unreachable();
    const SmsOutcome outcome = sendPaidSms(session, order);
    EXPECT_TRUE(outcome.kept && !outcome.sent && !outcome.inDoubt) << outcome.error.toStdString();
    EXPECT_EQ(smsCredit(session), 2) << "paid while owed";
    const std::vector<outbox::Job> owed = jobs(false);
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(messageOf(owed.front())->as<SmsMessage>()->text, order.text);

    user.willAnswer("Später");
    finishLeftMessages(session, windowUser());
    EXPECT_EQ(jobs(false).size(), 1u);
    user.willAnswer("Verwerfen");
    finishLeftMessages(session, windowUser());
    EXPECT_TRUE(jobs(false).empty());
    EXPECT_EQ(smsCredit(session), 3) << "given back once given up";
  }

  // Sent at the next chance, on the line of the run that finishes it, it is noted in the customer's history as it
  // would have been at once.
  oSettings.SmsServiceHost = "127.0.0.1:1";
  ASSERT_TRUE(sendPaidSms(session, order).kept);
  oSettings.SmsServiceHost = web.address();
  web.answer("/sendSimpleSMS", "2000");
  user.willAnswer("Jetzt senden");
  AlwaysDial line;
  { const SendRun run(session, windowUser(), &line); }
  EXPECT_EQ(std::pair(line.dialled, line.hungUp), std::pair(1, 1)) << "dialled for it, and hung up";
  ASSERT_EQ(web.requests().size(), 1);
  EXPECT_THAT(QString::fromUtf8(web.requests().front().body), HasText("Brille"));
  EXPECT_TRUE(jobs(false).empty() && jobs(true).empty());
  EXPECT_EQ(smsCredit(session), 2);
  EXPECT_EQ(histories(), 1);
}

// What the customer's history notes of an SMS is the same whichever way it went: at once, or kept since its service
// could not be reached and sent at the next chance; from the messaging window (the number as typed) and from the SMS
// desk's list (the number, never the recipient's name).
TEST_F(PaidSms, AnSmsKeptAndSentLaterIsNotedAsOneSentAtOnce) {
  setSmsCredit(session, 10);
  const auto remarks = [&] {
    QStringList all;
    for (const Row<Khistorie>& row : session.rows<Khistorie>(Khistorie::hist_id == "100080").all())
      all << row[Khistorie::zutext];
    return all;
  };
  AlwaysDial line;
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"messaging window", [&] { sendPaidSms(session, order, line); }},
      {"desk list", [&] {
         sendToRecipients(session, {{.name = "Maria Huber", .number = "436641", .kd_nr = 7}}, "43", "Ihre Brille",
                          false, windowUser(), line);
       }}};
  for (const auto& [way, sendIt] : ways) {
    SCOPED_TRACE(way);
    const QStringList before = remarks();
    oSettings.SmsServiceHost = web.address();
    web.answer("/sendSimpleSMS", "2000");
    sendIt();
    QStringList added = remarks();
    for (const QString& one : before) added.removeOne(one);
    ASSERT_EQ(added.size(), 1);
    const QString atOnce = added.front();
    EXPECT_THAT(atOnce, Not(HasText("Huber")));

    oSettings.SmsServiceHost = "127.0.0.1:1";
    sendIt();
    ASSERT_EQ(jobs(false).size(), 1u) << "kept";
    EXPECT_EQ(remarks().size(), before.size() + 1);
    oSettings.SmsServiceHost = web.address();
    user.willAnswer("Jetzt senden");
    { const SendRun run(session, windowUser(), &line); }
    EXPECT_TRUE(jobs(false).empty());
    EXPECT_EQ(remarks().size(), before.size() + 2);
    EXPECT_EQ(remarks().count(atOnce), before.count(atOnce) + 2) << "noted alike";
  }
}

// A kept SMS is one job, in the envelope that the last delivery refuses rather than give it back unsent. "Jetzt
// senden" that fails again is told as a send tells it: refused, its unit is back and the user reads the service's
// words; its service still gone, it stays kept in the same job and the user reads so. "Verwerfen" says what it gave
// back.
TEST_F(PaidSms, AKeptSmsIsOneJobAndWhatBecomesOfItAtTheNextChanceIsTold) {
  using O = Outbox;
  setSmsCredit(session, 3);
  oSettings.SmsServiceHost = "127.0.0.1:1";
  ASSERT_TRUE(sendPaidSms(session, order).kept);
  const auto rows = [&] { return session.rows<O>(O::kind == QString(kinds::sms.name)).all(); };
  ASSERT_EQ(rows().size(), 1u) << "one row for the SMS";
  EXPECT_TRUE(rows().front()[O::payload].startsWith('[')) << "enveloped for the last delivery";

  user.willAnswer("Jetzt senden");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(), AllOf(HasText(SMSNOSEND_LOC), HasText(keptSmsText)));
  ASSERT_EQ(rows().size(), 1u) << "kept again in its own job";
  EXPECT_EQ(smsCredit(session), 2);

  oSettings.SmsServiceHost = web.address();
  web.answer("/sendSimpleSMS", "4001 Nummer ungültig");
  user.willAnswer("Jetzt senden");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(), AllOf(HasText(SMSNOSEND_LOC), HasText("4001 Nummer ungültig"), Not(HasText(keptSmsText))));
  EXPECT_EQ(smsCredit(session), 3) << "refused, its unit is back";
  EXPECT_TRUE(jobs(false).empty());

  oSettings.SmsServiceHost = "127.0.0.1:1";
  ASSERT_TRUE(sendPaidSms(session, order).kept);
  user.willAnswer("Verwerfen");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(), HasText("Die SMS an 0664 1 ist verworfen; ihre 1 SMS-Einheit(en) sind zurückgebucht."));
  EXPECT_EQ(smsCredit(session), 3);
}

// The last delivery left an SMS of the messaging window owed and unsent, with its text and without today's reason: it
// is offered as a kept SMS is, never given back unasked, and goes on "Jetzt senden".
TEST_F(PaidSms, AnSmsThatAnEarlierDeliveryLeftUnsentIsOfferedWithItsText) {
  setSmsCredit(session, 2);
  {
    Transaction transaction{session};
    outbox::oweAsStored(
        session,
        outbox::asStored(
            kinds::sms.name, "448fdd56-0aa3-4255-bb58-f377515e5da7",
            R"j({"attachments":[],"entry":0,"kd_nr":7,"mail":0,"owed":false,"receiver":"436641",)j"
            R"j("recipient":"Huber, 0664 1","sender":0,"sent_on":"","subject":"","text":"Ihre Brille ist da",)j"
            R"j("units":1,"via":""})j"),
        outbox::Begin::Later);
    transaction.commit();
  }
  user.willAnswer("Später");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(),
              AllOf(HasText("Die SMS an Huber, 0664 1 ist noch nicht gesendet"), HasText("„Ihre Brille ist da“")));
  ASSERT_EQ(jobs(false).size(), 1u);
  EXPECT_EQ(smsCredit(session), 2);
  web.answer("/sendSimpleSMS", "2000");
  user.willAnswer("Jetzt senden");
  finishLeftMessages(session, windowUser());
  ASSERT_EQ(web.requests().size(), 1);
  EXPECT_THAT(QString::fromUtf8(web.requests().front().body), HasText("Brille"));
  EXPECT_TRUE(jobs(false).empty() && jobs(true).empty());
  EXPECT_EQ(smsCredit(session), 2) << "paid once";
}

// A send to several that was cut off after the first was handed over: the others give their units back unasked, each
// named once, and of the first the user is asked, by name; nothing is asked or told twice.
TEST_F(PaidSms, ASendCutOffGivesBackWhatWasNotHandedOverAndAsksAboutWhatWas) {
  setSmsCredit(session, 10);
  std::vector<SmsMessage> three;
  for (const QString name : {"Huber", "Maier", "Gruber"})
    three.push_back({.recipient = name + ", 0664 1", .number = "436641", .units = 1});
  // Cut off while the gateway has the first: it was begun, and its run ended before its answer.
  ASSERT_TRUE(oweMessageBegun(session, three.front(), 1));
  ASSERT_TRUE(oweMessages(session, {three[1], three[2]}, 2));
  EXPECT_EQ(smsCredit(session), 7);

  user.willAnswer("Angekommen");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(),
              AllOf(HasText("Die SMS an Huber, 0664 1 wurde am"),
                    HasText("Die SMS an Maier, 0664 1 ist nicht gesendet worden; der Versand endete vorher. Ihre 1 "
                            "SMS-Einheit(en) sind zurückgebucht."),
                    HasText("Die SMS an Gruber, 0664 1 ist nicht gesendet worden")));
  EXPECT_EQ(smsCredit(session), 9);
  finishLeftMessages(session, windowUser());
  EXPECT_EQ(user.told(), "");
  EXPECT_TRUE(web.requests().isEmpty());
}

// A message whose stored payload does not read (damaged, naming nobody, an SMS without a number) is neither sent nor
// asked about as one to nobody: the outbox refuses it, says so once where the user sends, and keeps its row.
TEST_F(PaidSms, AMessageThatCannotBeReadIsRefusedOnceAndKept) {
  using O = Outbox;
  for (const char* payload :
       {"{kaputt", R"({"recipient":"","receiver":"436641","units":1})", R"({"recipient":"Huber","receiver":""})"}) {
    const auto reserved = oweMessages(session, {{.recipient = "Huber, 0664 1", .number = "436641"}}, std::nullopt);
    ASSERT_TRUE(reserved);
    session.rows<O>(O::subject == outbox::subjectAsStored(reserved->front().job()))
        .update({O::payload.to(QString(payload))});
    finishLeftMessages(session, windowUser());
    EXPECT_THAT(user.told(), AllOf(HasText("kann nicht gelesen werden"), Not(HasText("Die SMS an")))) << payload;
    finishLeftMessages(session, windowUser());
    EXPECT_EQ(user.told(), "") << payload;
    EXPECT_EQ(session.rows<O>(O::subject == outbox::subjectAsStored(reserved->front().job())).count(), 1) << payload;
    EXPECT_FALSE(outbox::stillOwed(session, kinds::sms, *kinds::sms.subjectOf(reserved->front().job())));
  }
  EXPECT_TRUE(web.requests().isEmpty());
}

// An SMS that the mail gateway's server took to its final "." and never answered may have gone out: from the
// messaging window and from the SMS desk, whole or in parts, it stays paid and in doubt, by name, and is given back
// only once the user says that it did not arrive. The same holds for a web service that had the whole request.
TEST_F(PaidSms, AnSmsThatItsReceiverHadAndNeverAnsweredStaysPaidAndInDoubt) {
  const MailServer gateway;
  gateway.carrySms("silent-gateway@example.org");
  oSettings.email = "optik@example.at";
  const Recipient huber{"Huber", "0664 1", 7};
  struct Case {
    const char* sender;
    std::function<QString()> send;  // what the user is told
    int units;
  };
  const std::vector<Case> cases{
      {"the messaging window",
       [&] {
         const SmsOutcome outcome = sendPaidSms(session, order);
         EXPECT_TRUE(outcome.inDoubt && !outcome.sent);
         return outcome.error;
       },
       1},
      {"the desk's list",
       [&] { return sendToRecipients(session, {huber}, "43", "Ihre Brille ist da").failures.join('\n'); }, 1},
      {"the desk's parts", [&] { return sendInParts(session, huber, QString(170, 'x')).failures.join('\n'); }, 2}};
  const qint64 noted = histories();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.sender);
    setSmsCredit(session, 10);
    const qsizetype before = gateway.mails().size();
    EXPECT_THAT(test.send(), HasText("doch es kam keine Antwort"));
    EXPECT_EQ(gateway.mails().size() - before, test.units);
    EXPECT_EQ(smsCredit(session), 10 - test.units) << "paid while in doubt";
    EXPECT_EQ(jobs(true).size(), size_t(test.units));
    EXPECT_EQ(histories(), noted);
    for (int i = 0; i < test.units; ++i) user.willAnswer("Nicht angekommen");
    finishLeftMessages(session, windowUser());
    EXPECT_THAT(user.told(), HasText("Die SMS an"));
    EXPECT_EQ(smsCredit(session), 10);
  }

  // So too a web service that had the whole request and broke off its answer.
  oSettings.SendXmlSms = 1;
  web.answerRaw("/sendSimpleSMS", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n20");
  setSmsCredit(session, 10);
  const SmsOutcome outcome = sendPaidSms(session, order);
  EXPECT_TRUE(outcome.inDoubt && !outcome.sent);
  EXPECT_THAT(outcome.error, HasText("doch es kam keine Antwort"));
  EXPECT_EQ(smsCredit(session), 9);
  EXPECT_EQ(jobs(true).size(), 1u);
}

// Every window's send first finishes what a send cut off left, asking about it by name, and pays its own messages
// once: the one in doubt is not sent again, and the units of each new one are taken once.
TEST_F(PaidSms, EveryWindowsSendAsksFirstAboutWhatWasLeftAndTakesItsUnitsOnce) {
  web.answer("/sendSimpleSMS", "2000");
  const Recipient huber{"Huber", "0664 1", 7};
  struct Case {
    const char* sender;
    std::function<int()> send;  // the messages that went
    int units;
  };
  const std::vector<Case> cases{
      {"the messaging window",
       [&] {
         SmsOrder atTheWindow = order;
         atTheWindow.user = windowUser();
         return sendPaidSms(session, atTheWindow).sent ? 1 : 0;
       },
       1},
      {"the desk's list",
       [&] { return sendToRecipients(session, {huber}, "43", "Ihre Brille ist da", false, windowUser()).messages; }, 1},
      {"the desk's parts", [&] { return sendInParts(session, huber, QString(170, 'x'), windowUser()).messages; }, 2}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.sender);
    setSmsCredit(session, 10);
    // Cut off while the gateway had it.
    ASSERT_TRUE(oweMessageBegun(session, {.recipient = "Maier, 0664 2", .number = "436642", .units = 1}, 1));
    const qsizetype before = web.requests().size();
    user.willAnswer("Nicht angekommen");
    EXPECT_EQ(test.send(), test.units);
    EXPECT_THAT(user.told(), HasText("Die SMS an Maier, 0664 2 wurde am"));
    EXPECT_EQ(web.requests().size() - before, test.units) << "the one in doubt is not sent again";
    EXPECT_EQ(smsCredit(session), 10 - test.units) << "its unit given back, each new one's taken once";
    EXPECT_TRUE(jobs(true).empty() && jobs(false).empty());
  }
}

// The records that an older version left of the messages going out are taken over once, by the first workstation that
// opens the shop: the one in doubt is asked about by name, one cut off before its hand-over gives its units back, an
// owed one stays owed with its text, and another workstation's waits for that one, which asks about it.
TEST_F(PaidSms, TheRecordsThatAnOlderVersionLeftAreTakenOverAndNothingIsLost) {
  using G = GoingOut;
  EXPECT_FALSE(session.database().hasTable("going_out")) << "a shop installed now has none";
  session.database().createTable(tableOf<G>());
  setSmsCredit(session, 10);  // as the older version left it, the units of all taken
  const QString here = folders().workstation;
  const auto left = [&](const QString& workstation, const QString& recipient, qint64 units, bool handed, bool owed,
                        qint64 entry = 0) {
    session.insert(Row<G>{G::workstation.to(workstation), G::kind.to("SMS"), G::kontrolle.to(entry),
                          G::receiver.to("436641"), G::recipient.to(recipient), G::units.to(units),
                          G::handed.to(handed), G::owed.to(owed), G::text.to(owed ? "BRILLE NEU" : ""),
                          G::begun.to(now())});
  };
  left(here, "Huber, 0664 1", 1, true, false);
  left(here, "Maier, 0664 2", 2, false, false);
  left(here, "436641 (Hinweis „BRILLE NEU“)", 0, false, true);
  left("PC2", "Gruber, 0664 3", 1, true, false, 4711);
  // Of a workstation that no longer exists, one that the shop knows no more and one whose folder is gone.
  left("PC9", "Berger, 0664 4", 1, true, false);
  session.insert(Row<Terminal>{Terminal::clientname.to("PC8")});
  left("PC8", "Moser, 0664 5", 1, true, false);

  outbox::carryOverOlderJobs(session);
  EXPECT_FALSE(session.rows<G>().exists());
  outbox::carryOverOlderJobs(session);
  const outbox::Kinds staffs{staffSmsKind(SmsService::Channel), staffSmsKind(SmsService::Pool)};
  const std::vector<outbox::Job> owed = jobs(false, staffs);
  ASSERT_EQ(owed.size(), 1u);
  EXPECT_EQ(messageOf(owed.front())->as<SmsMessage>()->text, "BRILLE NEU");
  EXPECT_TRUE(owed.front().is(staffSmsKind(SmsService::Channel))) << "the desktop's, for its sender to send";
  for (int asked = 0; asked < 3; ++asked) user.willAnswer("Angekommen");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(), AllOf(HasText("Die SMS an Huber, 0664 1 wurde am"), HasText("Die SMS an Berger, 0664 4"),
                                 HasText("Die SMS an Moser, 0664 5"), HasText("Die SMS an Maier, 0664 2 ist nicht"),
                                 Not(HasText("Gruber"))));
  EXPECT_EQ(smsCredit(session), 12) << "the one cut off before its hand-over gives its units back";
  EXPECT_EQ(jobs(false, staffs).size(), 1u);
  EXPECT_TRUE(jobs(true).empty());
  EXPECT_EQ(session.rows<Outbox>().count(), 6) << "taken over once";
  EXPECT_TRUE(messageOwedFor(session, 4711));
  shop.switchTo("PC2");
  outbox::carryOverOlderJobs(session);
  user.willAnswer("Angekommen");
  finishLeftMessages(session, windowUser());
  EXPECT_THAT(user.told(), HasText("Die SMS an Gruber, 0664 3 wurde am"));
  EXPECT_FALSE(messageOwedFor(session, 4711));
}

}  // namespace
}  // namespace messaging
