#include <sys/wait.h>
#include <unistd.h>

#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/common/outbox.h"
#include "desktop/shell/rules/new_order.h"
#include "desktop/shell/rules/staff_sms.h"
#include "desktop/shell/tests/desktop_test.h"
#include "messaging/dispatch/rules/messages.h"
#include "shop/kill_at_commit.h"
#include "support/mail_server.h"
#include "support/web_server.h"

namespace desktop {
namespace {

using Moment = Connection::CommitMoment;

class StaffSms : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    service.answer("/sendSimpleSMS", "2000");
    oSettings.store(&Settings::smsautonum1, QString("436641"));
    oSettings.store(&Settings::smsautonum2, QString("436642"));
    oSettings.SmsServiceHost = service.address();
    oSettings.SendXmlSms = 1;
    oSettings.ClientToCode = "KESTRANOVA";
  }

  /// The numbers that the gateway was sent this text for, since `forget`.
  QStringList sentFor(const QString& text) const {
    QStringList numbers;
    for (qsizetype request = seen; request < service.requests().size(); ++request) {
      const QString body = service.requests()[request].body;
      if (!body.contains(text)) continue;
      for (const char* number : {"436641", "436642"})
        if (body.contains(QString(R"("%1")").arg(number))) numbers << number;
    }
    return numbers;
  }
  void forget() { seen = service.requests().size(); }
  /// The staff SMS of either service that this workstation owes, or (`begun`) has in doubt.
  std::vector<outbox::Job> staffSms(bool begun) {
    std::vector<outbox::Job> jobs = outbox::owedJobs(session, {messaging::staffSmsKind(messaging::SmsService::Channel),
                                                               messaging::staffSmsKind(messaging::SmsService::Pool)});
    std::erase_if(jobs, [&](const outbox::Job& job) { return job.inDoubt() != begun; });
    return jobs;
  }
  /// Finishes the staff SMS that the desk owes, as its start does without a question, and answers what it told.
  static QStringList finish(Session& desk) {
    QStringList told;
    finishStaffSms(desk,
                   {[](const QString&, const QStringList&) { return 0; }, [&](const QString& one) { told << one; }});
    return told;
  }

  WebServer service;
  qsizetype seen = 0;
};

// A desk killed after a new order's commit, at each moment of its staff SMS. Each goes out once by the next chance
// (the desktop's next start, else the next staff SMS), or the user is asked about it by name; none is lost unseen or
// sent twice.
TEST_F(StaffSms, AKillAfterTheOrdersCommitLeavesEachSmsSentOnceOrAskedAbout) {
  struct Case {
    const char* moment;
    int commit;  // of the desk: the order's, then for each SMS its hand-over and its end
    Moment at;
    size_t owed;
    size_t inDoubt;
    QString answer;  // to the question about the one in doubt
    QStringList sentByTheDesk;
    QStringList sentAfterwards;
  };
  const QStringList both{"436641", "436642"};
  const std::vector<Case> cases{
      {"after the order's commit, before an SMS is handed over", 1, Moment::Answered, 2, 0, "", {}, both},
      {"after the first is handed over, before the gateway has it",
       2,
       Moment::Answered,
       1,
       1,
       "Nicht angekommen",
       {},
       both},
      {"after the gateway has taken the first", 3, Moment::Sending, 1, 1, "Angekommen", {"436641"}, {"436642"}},
      {"after the gateway has taken both", 5, Moment::Sending, 0, 1, "Angekommen", both, {}},
  };
  const QString text = "BRILLE NEU für Huber Franz";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.moment);
    const auto sentByTheDesk = seenBeforeKill(
        test.commit, test.at,
        [&](Session& desk) {
          addOrder(desk, huber, {.kind = OrderKind::Spectacles});
          finish(desk);
        },
        [&] { return sentFor(text); });
    ASSERT_TRUE(sentByTheDesk) << "the desk was not killed";
    EXPECT_EQ(*sentByTheDesk, test.sentByTheDesk);
    EXPECT_EQ(staffSms(false).size(), test.owed);
    EXPECT_EQ(staffSms(true).size(), test.inDoubt);

    // The desktop's next start sends what is owed, after asking about what is in doubt; the next new order asks about
    // what is still in doubt. Either asks once, and nothing goes out twice.
    if (test.inDoubt != 0) user.willAnswer(test.answer);
    show();
    QString told = user.told();
    EXPECT_EQ(sentFor(text), test.sentAfterwards) << "by the start";
    forget();
    desk().records.addnew({.kind = OrderKind::ContactLenses});
    told += user.told();
    EXPECT_EQ(told.count(text), qsizetype(test.inDoubt)) << "only the question names it";
    if (test.inDoubt != 0) {
      EXPECT_THAT(told, HasText("Nicht angekommen: sie wird dann noch einmal gesendet."));
    }
    EXPECT_EQ(sentFor(text), QStringList());
    EXPECT_EQ(sentFor("LINSE NEU für Huber Franz"), both);
    forget();
    screen.close();
    show();
    screen.close();
    EXPECT_EQ(user.told(), "");
    EXPECT_EQ(sentFor("NEU"), QStringList());
    EXPECT_TRUE(staffSms(false).empty());
    EXPECT_TRUE(staffSms(true).empty());
  }
}

// The order's SMS counts by the service's own result code, never by a 2000 inside a number; by the mail gateway, a
// mail server that had each and never answered leaves them in doubt, asked about by name at the next start and not
// sent again.
TEST_F(StaffSms, TheServicesCodeDecidesAndASilentGatewayLeavesEachInDoubt) {
  service.answer("/sendSimpleSMS", "4001 Empfaenger 436642000123 unbekannt");
  addOrder(session, huber, {.kind = OrderKind::Spectacles});
  const QStringList refused = finish(session);
  EXPECT_EQ(refused.size(), 2);
  EXPECT_THAT(refused.join('\n'), HasText("wurde nicht gesendet und geht nicht noch einmal"));
  EXPECT_TRUE(session.rows<Outbox>(Outbox::state > qint64(0)).all().empty()) << "nothing owed or in doubt";

  const MailServer gateway;
  gateway.carrySms("silent-gateway@example.org");
  addOrder(session, huber, {.kind = OrderKind::ContactLenses});
  const QStringList silent = finish(session);
  EXPECT_EQ(silent.filter("doch es kam keine Antwort").size(), 2);
  EXPECT_EQ(gateway.mails().size(), 2);
  EXPECT_EQ(staffSms(true).size(), 2u);
  user.willAnswer("Angekommen");
  user.willAnswer("Angekommen");
  show();
  EXPECT_EQ(user.told().count("LINSE NEU für Huber Franz"), 2) << "each asked about by name";
  EXPECT_EQ(gateway.mails().size(), 2) << "none sent again";
  EXPECT_TRUE(staffSms(true).empty());
}

// Without a connection they stay owed, told once with what is stored, and go once when there is one, both on the one
// line that their send dials; the closing's SMS by the pool service are not the desktop's to send.
TEST_F(StaffSms, WithoutAConnectionEachStaysOwedAndTheClosingsAreLeftToIt) {
  {
    Transaction transaction{session};
    messaging::oweStaffSms(session, messaging::SmsService::Pool, "LOSUNG 45", "Tagesabschluss Nr. 55");
    transaction.commit();
  }
  addOrder(session, huber, {.kind = OrderKind::Spectacles});
  oSettings.DialMode = 2;  // always dial, by no command
  const QStringList offline = finish(session);
  EXPECT_EQ(offline, QStringList{QString("Es besteht keine Verbindung zum Internet!\nDie SMS an die Mitarbeiter sind "
                                         "nicht gesendet. ") +
                                 staffSmsLater})
      << "told once, the other left untried";
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(staffSms(false).size(), 4u);
  const QTemporaryDir commands;
  const QString dialled = commands.filePath("dialled");
  oSettings.DialCommand = QString("sh -c \"echo >> '%1'\"").arg(dialled);
  const auto dials = [&] {
    QFile file(dialled);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
  };
  EXPECT_EQ(finish(session), QStringList());
  EXPECT_EQ(sentFor("BRILLE NEU für Huber Franz"), QStringList({"436641", "436642"}));
  EXPECT_EQ(dials(), 1) << "dialled once for both";
  EXPECT_EQ(finish(session), QStringList());
  EXPECT_EQ(service.requests().size(), 2);
  EXPECT_EQ(dials(), 1) << "nothing dialled where nothing is left";
  const auto owed = staffSms(false);
  ASSERT_EQ(owed.size(), 2u);
  EXPECT_TRUE(owed.front().is(messaging::staffSmsKind(messaging::SmsService::Pool)));
}

// A service that nothing answers has had none of them, by the web service or by the mail gateway whose mail server
// cannot be reached: each stays owed, told once with what is stored (the run stops at the first, since the other would
// fare alike), and both go once the service is there.
TEST_F(StaffSms, AServiceThatCannotBeReachedLeavesEachOwed) {
  const MailServer gateway;
  oSettings.SmsMailGateway = "gateway@example.org";
  oSettings.Pop3Server = gateway.host();
  oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
  struct Route {
    const char* name;
    int sendXmlSms;
    std::function<void(bool reachable)> reach;
    std::function<int()> sent;
  };
  const std::vector<Route> routes{
      {"the web service", 1,
       [&](bool reachable) { oSettings.SmsServiceHost = reachable ? service.address() : "http://127.0.0.1:1"; },
       [&] { return int(sentFor("NEU für Huber Franz").size()); }},
      {"the mail gateway", 0,
       [&](bool reachable) { oSettings.SmtpPort = QString::number(reachable ? gateway.port() : 1); },
       [&] { return int(gateway.mails().size()); }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    oSettings.SendXmlSms = route.sendXmlSms;
    route.reach(false);
    const int before = route.sent();
    addOrder(session, huber, {.kind = OrderKind::Spectacles});
    const QStringList unreached = finish(session);
    ASSERT_EQ(unreached.size(), 1) << "told once, the other left untried";
    EXPECT_THAT(unreached.front(),
                testing::AllOf(HasText("Die SMS an die Mitarbeiter sind nicht gesendet. " + QString(staffSmsLater)),
                               testing::Not(HasText("geht nicht noch einmal"))));
    EXPECT_EQ(staffSms(false).size(), 2u);
    route.reach(true);
    EXPECT_EQ(finish(session), QStringList());
    EXPECT_EQ(route.sent() - before, 2) << "both go once";
    EXPECT_TRUE(session.rows<Outbox>(Outbox::state > qint64(0)).all().empty()) << "nothing owed or in doubt";
  }
}

// The customer form owes them in the transaction that stores the new customer; a
// refused one says what is stored and that it does not go again.
TEST_F(StaffSms, ANewCustomerIsToldOnceWithTheCommitThatStoresHim) {
  show();
  service.answer("/sendSimpleSMS", "4001 kein Guthaben");
  user.inDialog("custadd", [](Screen form) {
    form.type("name", "Neu");
    form.click("Speichern");
  });
  screen.click("neuer Kunde");
  EXPECT_EQ(sentFor("KUNDE NEU für Neu"), QStringList({"436641", "436642"}));
  EXPECT_THAT(user.told(), HasText("Die SMS an 436642 (Hinweis „KUNDE NEU für Neu 0 17.03.2026 Fil.1 Vk.--“) wurde "
                                   "nicht gesendet und geht nicht noch einmal; gespeichert ist, was neu ist.\n"
                                   "Die SMS konnte nicht gesendet werden!\n4001 kein Guthaben"));
  EXPECT_TRUE(session.rows<Outbox>(Outbox::state > qint64(0)).all().empty()) << "nothing owed or in doubt";
}

}  // namespace
}  // namespace desktop
