#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/outbox/as_stored.h"
#include "data/outbox/dispatch.h"
#include "data/tables/common/outbox.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/sending.h"
#include "support/folders.h"
#include "support/mail_server.h"
#include "walks/workstation_processes.h"

// Two workstations set up as the same register, each a process of its own, at one kept SMS at once.

namespace walks {
namespace {

using messaging::SmsMessage;

class TwinRegisters : public testing::TestWithParam<TestShop::Storage> {
 protected:
  TwinRegisters() { closeShop(); }

  /// A kept SMS that a third computer, once register 1 and gone since, left: both twins are offered it.
  QString keepSms(int round) {
    openShop(Installer::programFolder(shop.path()), "PC1");
    Session session;
    messaging::setSmsCredit(session, 99);
    const QString subject = QString("2b1c3d4e-0000-4000-8000-%1").arg(round, 12, 10, QChar('0'));
    {
      Transaction transaction{session};
      const outbox::Job job = outbox::oweAsStored(
          session,
          outbox::asStored(messaging::kinds::sms.name, subject,
                           messaging::SmsCodec::write({.recipient = "Huber, 0664 1",
                                                       .number = "436641",
                                                       .text = "Ihre Brille ist da",
                                                       .units = 1,
                                                       .keptBecause = "Der SMS-Dienst ist nicht erreichbar."})),
          outbox::Begin::Later);
      session.rows<Outbox>(Outbox::subject == outbox::subjectAsStored(job))
          .update({Outbox::workstation.to("KASSE-ALT"), Outbox::kassa_nr.to(qint64(1))});
      transaction.commit();
    }
    closeShop();
    return subject;
  }

  /// What the workstation's user was told, as its process left it.
  QString toldAt(int number) const {
    return QString::fromUtf8(
        readFileIfThere(pathWithin(shop.path(), QString("told-PC%1.txt").arg(number))).value_or(QByteArray()));
  }

  TestShop shop{TestShop::Sample, GetParam()};
  MailServer gateway;
};

INSTANTIATE_TEST_SUITE_P(, TwinRegisters, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

// Both twins are asked about the kept SMS at the same moment; one answers "Verwerfen", the other "Jetzt senden". It is
// decided by the one that claims it: sent and paid once, with the other told that it goes there, or given up with its
// unit back, with the other told that it was; never sent and given back, never given up untold.
TEST_P(TwinRegisters, AnOfferAnsweredAtBothIsDecidedByTheOneThatClaimsIt) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    keepSms(round);
    const qsizetype mailsBefore = gateway.mails().size();
    const Signal asked, answer;
    std::vector<Workstation> twins;
    for (const int number : {1, 2}) {
      twins.emplace_back(shop, number, [&, number](Session& session) {
        oSettings.CashNumber = 1;
        gateway.carrySms("gateway@example.org");
        oSettings.email = "optik@example.at";
        QStringList told;
        const outbox::User user{[&](const QString& question, const QStringList&) {
                                  if (!question.contains("noch nicht gesendet")) return 3;
                                  asked.give();
                                  answer.await();
                                  return number == 1 ? 2 : 1;  // "Verwerfen" here, "Jetzt senden" there
                                },
                                [&](const QString& text) { told << text; }};
        messaging::finishLeftMessages(session, user);
        writeFileWhole(pathWithin(shop.path(), QString("told-PC%1.txt").arg(number)), told.join('\n').toUtf8());
      });
    }
    ASSERT_TRUE(allGive(asked, twins));
    answer.give();
    answer.give();
    for (const Workstation& twin : twins) EXPECT_TRUE(twin.endsWell());

    openShop(Installer::programFolder(shop.path()), "PC1");
    Session session;
    const qsizetype sent = gateway.mails().size() - mailsBefore;
    const int credit = messaging::smsCredit(session);
    const QString discarding = toldAt(1);
    const QString sending = toldAt(2);
    EXPECT_LE(sent, 1);
    if (sent == 1) {
      EXPECT_EQ(credit, 99) << "paid once";
      EXPECT_THAT(discarding.toStdString(), testing::HasSubstr("am Arbeitsplatz PC2"));
    } else {
      EXPECT_EQ(credit, 100) << "its unit back";
      EXPECT_THAT(discarding.toStdString(), testing::HasSubstr("ist verworfen"));
      EXPECT_THAT(sending.toStdString(), testing::HasSubstr("am Arbeitsplatz PC1 schon gesendet oder verworfen"));
    }
    EXPECT_FALSE(session.rows<Outbox>(Outbox::state > qint64(0) && Outbox::state < qint64(3)).exists())
        << "nothing left owed or in doubt";
    closeShop();
  }
}

// A twin whose program runs has owed its SMS and not claimed them yet: the other twin's messaging window leaves them to
// it, gives nothing back and tells nothing; the desk then sends them, paid.
TEST_P(TwinRegisters, AnOpeningLeavesARunningTwinTheSmsItHasOwed) {
  const Signal owed, looked;
  std::vector<Workstation> twins;
  twins.emplace_back(shop, 1, [&](Session& session) {
    oSettings.CashNumber = 1;
    gateway.carrySms("gateway@example.org");
    oSettings.email = "optik@example.at";
    messaging::setSmsCredit(session, 100);
    std::vector<SmsMessage> three;
    for (const QString name : {"Huber", "Maier", "Gruber"})
      three.push_back(
          {.recipient = name + ", 0664 1", .number = "436641", .units = 1, .sender = messaging::SmsSender::DeskList});
    const std::optional<std::vector<messaging::MessageJob>> jobs = messaging::oweMessages(session, three, 3);
    if (!jobs) throw Error("not owed");
    owed.give();
    looked.await();
    (void)outbox::finish(session, messaging::jobsOf(*jobs), {.user = {{}, [](const QString&) {}}});
  });
  twins.emplace_back(shop, 2, [&](Session& session) {
    owed.await();
    oSettings.CashNumber = 1;
    QStringList told;
    messaging::finishLeftMessages(
        session, {[](const QString&, const QStringList&) { return 3; }, [&](const QString& text) { told << text; }});
    if (!told.isEmpty()) throw Error("told: " + told.join('\n'));
    looked.give();
  });
  for (const Workstation& twin : twins) EXPECT_TRUE(twin.endsWell());
  openShop(Installer::programFolder(shop.path()), "PC1");
  Session session;
  EXPECT_EQ(gateway.mails().size(), 3);
  EXPECT_EQ(messaging::smsCredit(session), 97);
  closeShop();
}

}  // namespace
}  // namespace walks
