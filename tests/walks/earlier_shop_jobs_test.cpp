// What an earlier delivery owed in its shop (tests/earlier_shops, a job of every kind that its outbox knew) is finished
// by today's receivers once the shop is updated, or asked about by name where it was begun: nothing lost, nothing
// twice, on the container and on the server.

#include <QJsonDocument>
#include <QJsonObject>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/outbox/dispatch.h"
#include "data/outbox/for_tests.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/suppliers/bestell.h"
#include "driver/scripted_user.h"
#include "frame/application.h"
#include "frame/dialogs/window_user.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/dispatch/rules/messages.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/windows/follow_ups.h"
#include "shop/earlier_shop.h"
#include "support/folders.h"
#include "support/mail_server.h"
#include "support/test.h"
#include "support/web_server.h"

namespace {

using testing::HasSubstr;
using O = Outbox;

/// Whoever is asked about a job that may be done already looks where it goes and finds nothing there: a printout that
/// may exist is printed as a copy, anything else goes now.
class LookingUser : public ScriptedUser {
 public:
  /// The questions, as they were asked.
  QStringList asked;

  int answer(const Question& question) override {
    const QStringList buttons = QStringList(question.buttons).replaceInStrings("&", "");
    for (const char* choice : {"Kopie drucken", "Nachdruck", "Jetzt übergeben", "Nicht angekommen", "Eintragen"}) {
      if (buttons.contains(choice)) {
        asked << withUnixLineBreaks(question.text);
        return int(buttons.indexOf(choice));
      }
    }
    if (question.text.contains("Jetzt drucken?") && buttons.contains("Ja")) return int(buttons.indexOf("Ja"));
    if (question.text.contains("die Positionen der Aufträge") && buttons.contains("Nein")) {
      asked << withUnixLineBreaks(question.text);
      return int(buttons.indexOf("Nein"));
    }
    return ScriptedUser::answer(question);
  }
};

class EarlierShopJobs : public testing::TestWithParam<EarlierShop> {
 protected:
  EarlierShopJobs() {
    Database::setDurable(false);
    writeFileWhole(fiscal(), "#!/bin/sh\necho \"$@\" >> \"$0.calls\"\n");
    QFile::setPermissions(fiscal(), QFile::ReadOwner | QFile::ExeOwner);
    bridge.answer("/push/new", "evt-1");
    pool.answer("/php/sendsms.php", "");
    smsService.answer("/sendSimpleSMS", "2000");
  }
  ~EarlierShopJobs() override { closeShop(); }

  QString fiscal() const { return shop_.root() + "/fiscal.sh"; }
  QStringList handedOver() const {
    return QString::fromLatin1(readFileIfThere(fiscal() + ".calls").value_or("")).split('\n', Qt::SkipEmptyParts);
  }
  /// What reached the receivers outside the program, one line each: "event new", "pool 6641" and "sms 6641" (the
  /// number's end, by the pool and by the shop's service), "mail someone@example.org", "export 55" (the closing).
  QStringList outside() const {
    QStringList reached;
    for (const auto& request : bridge.requests()) reached << "event " + request.path.section('/', -1);
    for (const auto& request : pool.requests()) reached << "pool " + request.query.queryItemValue("number").right(4);
    for (const auto& request : smsService.requests())
      reached << "sms " + QJsonDocument::fromJson(request.body).object()["receiver"].toString().right(4);
    for (const ReceivedMail& sent : mail.mails()) reached << "mail " + sent.recipients.value(0);
    for (const QString& file : QDir(programPath("rzlexport")).entryList({"yol_to_rzl_bu_*"}, QDir::Files))
      reached << "export " + file.section('_', 4, 4);
    reached.sort();
    return reached;
  }

  /// Today's receivers, where the shop's settings name none of them.
  void receiversOfToday() const {
    oSettings.CashNumber = 1;
    oSettings.CountryCode = "D";
    oSettings.DsFinVk = 1;
    oSettings.DsFinVkProg = fiscal();
    oSettings.FibuExportType = "RZL";
    oSettings.SmsPoolHost = pool.address();
    oSettings.SendXmlSms = 1;
    oSettings.SmsServiceHost = smsService.address();
    oSettings.Pop3Server = mail.host();
    oSettings.SmtpPort = QString::number(mail.port());
    oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
    oSettings.SupportMail = "aufladung@hersteller.example";
    oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  }

  FixedClock clock_{QDateTime({2026, 3, 17}, {10, 0})};
  EarlierShopCopy shop_{GetParam()};
  WebServer bridge, pool, smsService;
  MailServer mail;
};

INSTANTIATE_TEST_SUITE_P(Deliveries, EarlierShopJobs, testing::ValuesIn(earlierShops(true)),
                         [](const testing::TestParamInfo<EarlierShop>& shop) { return shop.param.name(); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EarlierShopJobs);

TEST_P(EarlierShopJobs, TodaysReceiversFinishWhatTheDeliveryOwedOnce) {
  if (GetParam().onServer) shop_.addServerRoot();
  Installer(shop_.root()).install(sourcePath("delivery"), {}, Create::No);
  openShop(shop_.program(), "PC1");
  receiversOfToday();
  prepareUserInterface();
  LookingUser user;
  Session session;

  QStringList owed;
  for (const Row<O>& job : session.rows<O>(O::state == 1 || O::state == 2).all()) owed << job[O::kind].trimmed();
  owed.removeDuplicates();
  owed.sort();
  EXPECT_EQ(owed, shop_.owedKinds()) << "the shop holds what its delivery owed";
  const int credit = messaging::smsCredit(session);

  // Every receiver's chance at once; the top-up mails, which an action owed, go at their sender's.
  const auto nextChance = [&] {
    outbox::finish(session, outbox::enrolledKinds(), {.user = windowUser()});
    messaging::SendRun run(session);
    messaging::sendOwedTopUpMails(run, session);
  };
  nextChance();
  for (const Row<O>& job : session.rows<O>(O::state == 1 || O::state == 2).all())
    ADD_FAILURE() << job[O::kind].toStdString() << " " << job[O::subject].toStdString() << " is left owed";

  // What went out: the closing's export and staff SMS by the pool, the desktop's staff SMS by the shop's service, the
  // appointment's event, the top-up mail, and the two hand-overs to the fiscal program.
  const QStringList reached{"event new", "export 55", "mail aufladung@hersteller.example", "pool 6641", "pool 6642",
                            "sms 6641",  "sms 6642"};
  EXPECT_EQ(outside(), reached);
  EXPECT_EQ(handedOver(), (QStringList{"55 2603K0001", "2603K0002"}));
  // The printouts never begun are originals; the dunning letter, which may have been printed, a copy.
  QStringList printed;
  for (const Printout& job : user.printers.jobs) printed << (job.text.contains("Kopie") ? "copy" : "original");
  printed.sort();
  EXPECT_EQ(printed, (QStringList{"copy", "original", "original", "original"}));
  // What was begun is asked about by name: the dunning letter, the maker's order, the mail with its attachment.
  const char* named[] = {"Rechnung 26ZS9005", "Hat DAO die Positionen der Aufträge 100070 erhalten?",
                         "Die E-Mail an kunde@example.org"};
  ASSERT_EQ(user.asked.size(), std::size(named)) << user.asked.join("\n").toStdString();
  for (size_t i = 0; i < std::size(named); ++i)
    EXPECT_THAT(user.asked[qsizetype(i)].toStdString(), HasSubstr(named[i]));
  // The notification desk's run, cut off before it handed anything over, gives back what it took: its entries are on
  // their tab again, its SMS's unit is in the credit, and the maker's lines are free to be ordered.
  EXPECT_EQ(session.rows<Kontrolle>(Kontrolle::kd_nr == 100002 && !Kontrolle::gesendet.isEmpty()).count(), 0);
  EXPECT_EQ(session.rows<Kontrolle>(Kontrolle::kd_nr == 100002).count(), 7);
  EXPECT_EQ(messaging::smsCredit(session), credit + 1);
  EXPECT_EQ(session.rows<Bestell>(Bestell::lf_nr == 100070 && Bestell::ordernow == false).count(), 1);

  // Nothing goes twice.
  const size_t printouts = user.printers.jobs.size();
  nextChance();
  EXPECT_EQ(outside(), reached);
  EXPECT_EQ(handedOver().size(), 2);
  EXPECT_EQ(user.printers.jobs.size(), printouts);
  EXPECT_EQ(user.asked.size(), std::size(named));

  // The shop's texts for money brought to or taken from the bank bear no VAT, as today's delivery has them.
  const QStringList transfers = session.rows<Popdat>(Popdat::buchktnr == "2870").distinct(Popdat::buchtext);
  EXPECT_EQ(transfers.size(), 3) << transfers.join(", ").toStdString();
  for (const QString& text : transfers) {
    EXPECT_TRUE(money::onlyMovesMoney(text)) << text.toStdString();
    const Row<Buch> entry = money::postEntry(session, {Buch::text.to(text), Buch::haben.to(10), Buch::mwstproz.to(19),
                                                       Buch::datum.to(session.rows<Buch>().max(Buch::datum))})
                                .row;
    EXPECT_EQ(entry[Buch::mwstproz], 0) << text.toStdString();
  }
}

}  // namespace
