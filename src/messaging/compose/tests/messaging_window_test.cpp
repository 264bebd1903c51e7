#include "core/messages.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/messaging.h"
#include "support/mail_server.h"

namespace messaging {
namespace {

using Kind = windows::MessageArguments::Kind;

constexpr qint64 huber = 100001;

class MessagingWindow : public WindowTest {
 protected:
  MessagingWindow() {
    oSettings.Pop3Server = server.host();
    oSettings.SmtpPort = QString::number(server.port());
    oSettings.email = "filiale@example.at";
  }

  QScopedValueRollback<Settings> settings{oSettings};
  MailServer server{MailServer::Mode::StartTls};
};

TEST_F(MessagingWindow, AWaitingCallerLearnsWhetherAndWhereTheMailWent) {
  user.inDialog("comunic", [](Screen mail) {
    mail.type("txtEmpfaenger", "labor@example.at");
    mail.type("txtBetreff", "Reparatur");
    sendText(mail.control("edtText"), "Anbei der Auftrag.");
    mail.click("cmdSenden");
  });
  const auto sent = DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
  ASSERT_TRUE(sent) << user.told().toStdString();
  EXPECT_TRUE(sent->sendok);
  EXPECT_EQ(sent->retadress, "labor@example.at");
  ASSERT_EQ(server.mails().size(), 1);

  // A mail that cannot go out is reported as such; a window closed without a send reports nothing.
  oSettings.SmtpPort = "1";
  user.inDialog("comunic", [](Screen mail) {
    mail.type("txtEmpfaenger", "labor@example.at");
    sendText(mail.control("edtText"), "Noch einmal.");
    mail.click("cmdSenden");
  });
  const auto failed = DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->sendok);
  EXPECT_THAT(user.told(), HasText(EMAILNOSEND_LOC));
  user.inDialog("comunic", [](Screen mail) { mail.click("zurück"); });
  EXPECT_FALSE(DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true}));
}

TEST_F(MessagingWindow, WithoutWaitingItStaysOpenBesideTheCaller) {
  const Screen mail = open(windows::comunic, {.kind = Kind::Email, .kd_nr = huber});
  EXPECT_TRUE(mail.isOpen());
  EXPECT_FALSE(mail.widget()->isModal());
}

TEST_F(MessagingWindow, ALetterNamesItsRecipient) {
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  const Screen letter = open(windows::comunic, {.kind = Kind::Letter, .kd_nr = huber});
  EXPECT_EQ(letter.widget()->window()->windowTitle(),
            "Brief an " + customer[Stamm::name].trimmed() + ' ' + customer[Stamm::vorname].trimmed());
  EXPECT_THAT(letter.texts(), HasText(customer[Stamm::strasse].trimmed()));
  EXPECT_THAT(user.told(), testing::Not(HasText(NOMODULE_LOC)));
}

}  // namespace
}  // namespace messaging
