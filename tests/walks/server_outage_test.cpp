#include <csignal>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "core/clock.h"
#include "core/paths.h"
#include "data/engine/connection.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/money.h"
#include "frame/dialogs/commit_wait.h"
#include "frame/dialogs/window_user.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/dispatch/tests/messages_in_doubt.h"
#include "messaging/sms/rules/send_sms.h"
#include "money/closing/windows/closing_steps.h"
#include "support/postgres_server.h"
#include "support/web_server.h"
#include "walks/register_steps.h"

namespace {

using testing::AllOf;
using testing::Not;

/// The sample shop, moved from its container to a server of its own that the test may halt, whichever engine the other
/// tests use.
class ServerOutage : public WindowTestBase {
 protected:
  ServerOutage() : WindowTestBase(TestShop::Sample, TestShop::Container) {
    closeShop();
    Installer(shop.path()).moveToServer(server.newDatabase());
    openShop(Installer::programFolder(shop.path()), "PC1");
  }
  ~ServerOutage() override {
    if (silent == 0) return;
    setCommitWait([](const SilentCommit& commit) { return waitForTheServer(commit); });
    kill(silent, SIGCONT);
  }

  /// What the day's receipts add up to, read on the server.
  static Decimal receipts() { return Session().rows<Bonstati>(Bonstati::losung == 0).sum(Bonstati::betrag); }

  /// The register, opened from the main window, with goods of 45,00 rung up.
  Screen tillWithGoodsOf45() {
    open(windows::launcher);
    oLauncher()->openprog("kassa");
    const Screen till = window("dIzaraZiDuviz");
    till.typeOnly("txtEingabe", "45");
    till.click("Handelsware");
    return till;
  }

  /// The goods of 45,00 paid in cash on the standard receipt, while the server, stopped as the receipt's COMMIT reaches
  /// it, does not answer: after a short wait the cashier gives it up, and `givenUp` sees the payment window then. The
  /// stopped process is `silent`; it runs again when the test ends, if not before.
  Screen saleToASilentServer(const std::function<void(Screen payment)>& givenUp) {
    using namespace std::chrono_literals;
    const Screen till = tillWithGoodsOf45();
    silent = pid_t(Database::current().connection().readInt("SELECT pg_backend_pid()"));
    setCommitWait([](const SilentCommit& commit) { return waitForTheServer(commit, 300ms); });
    user.inDialog("wBezahlen", [&](Screen payment) {
      payment.click("cmdChoiceAB");
      payment.click("cmdChoiceBar");
      Database::current().connection().breakInAtCommit([&](Connection::CommitMoment moment) {
        if (moment == Connection::CommitMoment::Sending) kill(silent, SIGSTOP);
        return false;
      });
      user.willAnswer("Nicht mehr warten");
      payment.click("Standardbon");
      Database::current().connection().breakInAtCommit({});
      givenUp(payment);
    });
    till.click("cmdBezahlen");
    return till;
  }

  PostgresServer server;
  pid_t silent = 0;

  /// The till's receipt paid in cash on the standard receipt while the server halts with the answer to its COMMIT;
  /// `told` checks what the payment dialog said then.
  void payLosingTheAnswer(const Screen& till, const std::function<void()>& told) {
    user.inDialog("wBezahlen", [&](Screen payment) {
      payment.click("cmdChoiceAB");
      payment.click("cmdChoiceBar");
      Database::current().connection().breakInAtCommit([&](Connection::CommitMoment moment) {
        if (moment != Connection::CommitMoment::Answering) return false;
        server.halt();
        return true;
      });
      payment.click("Standardbon");
      Database::current().connection().breakInAtCommit({});
      told();
    });
    till.click("cmdBezahlen");
  }
};

TEST_F(ServerOutage, InTheMiddleOfAnEditKeepsTheInputUntilItCanBeSaved) {
  const OrderRef order{OrderKind::Spectacles, 100009};
  const Screen desktop = open(windows::desktop, {100001, order});
  const Screen page = desktop.within("pageAuftrag");
  desktop.click("cmdaufedit");
  page.type("r_sph", "-3,25");

  server.halt();
  // A price goes into the account while it is typed, so this already meets the outage.
  page.type("pr_f1", "199");
  for (const char* command : {"cmdSave", "cmdNext", "cmdClose"}) {
    SCOPED_TRACE(command);
    user.told();
    desktop.click(command);
    EXPECT_THAT(user.told(), HasText("Datenbank"));
    ASSERT_TRUE(desktop.isOpen());
    EXPECT_EQ(page.text("r_sph") + ' ' + page.text("pr_f1"), "-3,25 199,00");
    EXPECT_TRUE(page.isEditable("r_sph"));
  }
  EXPECT_THAT(takeErrorLog(), HasText("nicht erreichbar"));

  server.resume();
  desktop.click("cmdSave");
  EXPECT_EQ(user.told(), "");
  desktop.close();
  const Session onServer;
  EXPECT_EQ(onServer.rows<Auftrag>(Auftrag::lf_nr == order.lf_nr).max(Auftrag::r_sph), -3.25_dec);
  EXPECT_EQ(onServer.rows<Aufpreis>(Aufpreis::lf_nr == order.lf_nr).max(Aufpreis::pr_f1), 199);
  EXPECT_EQ(onServer.rows<Konto>(Konto::lf_nr == order.lf_nr && Konto::pos_typ == "01").sum(Konto::preis), 199);
  EXPECT_EQ(onServer.rows<Terminal>().max(Terminal::orderlock), 0);
}

// The line breaks after the server has committed and before its answer arrives: the till learns the outcome once it
// is back, and the cashier is not told to sell again.
TEST_F(ServerOutage, ASaleWhoseCommitLosesItsAnswerIsStoredOnceWithoutAskingToSellAgain) {
  const Decimal before = receipts();
  const Screen till = tillWithGoodsOf45();
  int cuts = 0;
  Database::current().connection().breakInAtCommit(
      [&](Connection::CommitMoment moment) { return moment == Connection::CommitMoment::Answering && ++cuts > 0; });
  payOnTheStandardReceipt(user, till);
  Database::current().connection().breakInAtCommit({});
  EXPECT_GT(cuts, 0);
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(receipts() - before, 45);
  EXPECT_THAT(takeErrorLog(), HasText("trotzdem alles gespeichert"));
}

// The server halts around the receipt's COMMIT: with its answer, when it has stored the sale, or before the COMMIT
// reached it, when nothing is stored. Either way the cashier reads that the outcome is unknown, and the register
// neither shows the receipt as open nor asks to discard it, nor prints it. Once the server is back, before the next
// sale, the cashier is told what became of it: a sale not stored is offered again with its lines, and one stored has
// its receipt printed once, as the original. It is stored once.
TEST_F(ServerOutage, ASaleWhoseOutcomeIsUnknownIsToldBeforeTheNextSaleAndOfferedAgainWhereNotStored) {
  for (const auto moment : {Connection::CommitMoment::Sending, Connection::CommitMoment::Answering}) {
    const bool stored = moment == Connection::CommitMoment::Answering;
    SCOPED_TRACE(stored ? "stored" : "not stored");
    const Decimal before = receipts();
    const Screen till = tillWithGoodsOf45();
    user.inDialog("wBezahlen", [&](Screen payment) {
      payment.click("cmdChoiceAB");
      payment.click("cmdChoiceBar");
      Database::current().connection().breakInAtCommit([&](Connection::CommitMoment at) {
        if (at != moment) return false;
        server.halt();
        return true;
      });
      payment.click("Standardbon");
      Database::current().connection().breakInAtCommit({});
    });
    till.click("cmdBezahlen");
    EXPECT_THAT(user.told(), AllOf(HasText("(Bon "), HasText("Ob gespeichert wurde, ist nicht bekannt")));
    EXPECT_THAT(till.text("lblZweifel"), HasText("Ob er gespeichert wurde, ist noch nicht bekannt"));
    EXPECT_EQ(till.text("txtbetrag"), "0,00") << "no receipt stands open";
    EXPECT_FALSE(till.isEnabled("cmdBezahlen"));
    till.picture("kasse_im_zweifel");
    EXPECT_EQ(printed(), "");

    server.resume();
    till.typeOnly("txtEingabe", "12");
    user.willAnswer("Ja");  // print the stored one, or open the lines of the one not stored again
    till.click("Handelsware");
    const QString told = user.told();
    EXPECT_THAT(told, HasText(stored ? "es wurde trotzdem gespeichert" : "es wurde nichts gespeichert"));
    EXPECT_EQ(told.contains("wurde aber nie gedruckt"), stored) << told;
    EXPECT_FALSE(till.isVisible("lblZweifel"));
    if (stored) {
      const std::vector<Printout> jobs = std::exchange(user.printers.jobs, {});
      ASSERT_EQ(jobs.size(), 1u);
      EXPECT_THAT(jobs[0].text, AllOf(HasText("€ 45,00"), Not(HasText("Kopie"))));
    }
    if (!stored) {
      EXPECT_EQ(till.text("txtbetrag"), "45,00") << "its lines are open again";
      // The amount typed waited in the box.
      till.click("Handelsware");
    }
    payOnTheStandardReceipt(user, till);
    takeErrorLog();
    EXPECT_EQ(receipts() - before, 57) << "the sale of 45,00 once, and the next of 12,00";
    EXPECT_THAT(printed(), AllOf(HasText(stored ? "€ 12,00" : "€ 57,00"), Not(HasText("Kopie"))));
    till.close();
    open(windows::dIzaraZiDuviz).close();
    EXPECT_EQ(user.told(), "") << "nothing is owed any more";
  }
}

// The server halts with the answer to the COMMIT that takes an SMS's units and marks it as going out. Nothing goes out,
// the message names the SMS, and once the server is back and tells that the commit was stored, the SMS, which its
// receiver never had, is not sent unasked: its user sends it or gives it up, and its units come back with it.
TEST_F(ServerOutage, AnSmsWhoseUnitsAreTakenInDoubtIsNamedAndNotSentBlindly) {
  WebServer gateway;
  gateway.answer("/sendSimpleSMS", "2000");
  oSettings.SendXmlSms = 1;
  oSettings.SmsServiceHost = gateway.address();
  oSettings.ClientToCode = "PRAVELT";  // the loopback server speaks http
  Session desk;
  messaging::setSmsCredit(desk, 5);
  Database::current().connection().breakInAtCommit([&](Connection::CommitMoment moment) {
    if (moment != Connection::CommitMoment::Answering) return false;
    server.halt();
    return true;
  });
  const messaging::SmsOrder order{.typedNumber = "0664 1", .receiver = "436641", .text = "Ihre Brille ist da"};
  EXPECT_THAT(
      [&] { messaging::sendPaidSms(desk, order); },
      testing::ThrowsMessage<Error>(AllOf(testing::HasSubstr("(SMS an 0664 1)"), testing::HasSubstr("nicht bekannt"))));
  Database::current().connection().breakInAtCommit({});
  server.resume();
  takeErrorLog();
  EXPECT_TRUE(gateway.requests().isEmpty());

  EXPECT_TRUE(messaging::messagesInDoubt(desk).empty());
  EXPECT_EQ(messaging::smsCredit(desk), 4);
  // Never handed over, it is the user's to send or give up; given up, its units are back.
  user.willAnswer("Verwerfen");
  messaging::finishLeftMessages(desk, windowUser());
  EXPECT_THAT(user.told(), HasText("ist verworfen; ihre 1 SMS-Einheit(en) sind zurückgebucht"));
  EXPECT_EQ(messaging::smsCredit(desk), 5);
  EXPECT_TRUE(gateway.requests().isEmpty());
  EXPECT_THAT(takeErrorLog(), HasText("SMS an 0664 1: Beim Speichern")) << "the settled outcome names it too";
}

// The server stops answering while it has the receipt's COMMIT. After a while the cashier is asked, gives the wait up
// and reads that the outcome is unknown; the register keeps the receipt aside. Once the server answers again, closing
// the register tells what became of it.
TEST_F(ServerOutage, ASaleWhoseCommitTheServerDoesNotAnswerAsksTheCashierAndIsToldOnceKnown) {
  const Decimal before = receipts();
  const Screen till = saleToASilentServer([this](Screen) {
    EXPECT_THAT(user.told(),
                AllOf(HasText("Sekunden nicht auf das Speichern (Bon "), HasText("Sie können weiter warten"),
                      HasText("antwortet nicht auf das Speichern (Bon "),
                      HasText("Ob gespeichert wurde, ist nicht bekannt: Bitte erfassen Sie den Vorgang "
                              "nicht erneut")));
  });
  EXPECT_TRUE(till.isVisible("lblZweifel"));
  kill(silent, SIGCONT);
  // The stopped server has the COMMIT in its input, and takes it once it runs again.
  for (int look = 0; look < 100 && receipts() == before &&
                     Database::current().connection().readInt(
                         QString("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(silent)) > 0;
       ++look)
    QThread::msleep(50);
  const bool stored = receipts() - before == 45;
  if (!stored) user.willAnswer("Nein");
  till.close();
  const QString outcome = user.told();
  takeErrorLog();
  EXPECT_THAT(outcome, AllOf(HasText(": Beim Speichern am"), HasText("antwortete die Datenbank")));
  EXPECT_EQ(receipts() - before, outcome.contains("es wurde trotzdem gespeichert") ? 45 : 0) << outcome;
}

// The server loses its plug while the COMMIT of a cash-book entry or of a daily closing is on its way, and after its
// start gives the transaction's number to another desk. The workstation starts again as usual and tells, once, that
// nothing was stored.
TEST_F(ServerOutage, AnEntryOrClosingWhoseCommitNeverCameIsToldNotStoredByTheNextStart) {
  // Nothing else writes meanwhile, so what the action wrote is lost with the server's memory.
  server.administer("ALTER SYSTEM SET wal_writer_delay = '10s'");
  server.administer("SELECT pg_reload_conf()");
  struct Case {
    QString action;
    std::function<void()> store;
    std::function<qint64()> stored;
  };
  const Condition entry = Buch::text == "Einlage" && Buch::haben == 50;
  const Condition closed = Bonstati::bonnum == "900001" && Bonstati::losung != 0;
  const auto halting = [&] {
    Database::current().connection().breakInAtCommit([&](Connection::CommitMoment moment) {
      if (moment != Connection::CommitMoment::Sending) return false;
      server.halt();
      return true;
    });
  };
  for (const auto& [action, store, stored] :
       {Case{"Kassabuchung",
             [&] {
               user.inDialog("ausgabe", [&](Screen form) {
                 form.type("txtBetrag", "50");
                 form.choose("comboText", "Einlage");
                 halting();
                 form.click("speichern und zurück");
                 EXPECT_THAT(user.told(), HasText("Ob gespeichert wurde, ist nicht bekannt"));
                 form.close();
               });
               DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
             },
             [&] { return Session().rows<Buch>(entry).count(); }},
        Case{"Tagesabschluss",
             [&] {
               Session session;
               session.insert(Row<Bonstati>{
                   Bonstati::bonnum.to("900001"), Bonstati::filiale.to(1), Bonstati::kassa_nr.to(1),
                   Bonstati::zahlart.to("Bar"), Bonstati::betrag.to(45), Bonstati::gruppe.to("Handelsware"),
                   Bonstati::p_mwst.to(20), Bonstati::b_mwst.to(7.5_dec), Bonstati::datum.to(today())});
               halting();
               try {
                 money::runClosing(session, {});
                 ADD_FAILURE() << "a closing in doubt is not done";
               } catch (const OutcomeUnknown& doubt) {
                 EXPECT_THAT(doubt.message(), HasText("Ob gespeichert wurde, ist nicht bekannt"));
               }
             },
             [&] { return Session().rows<Bonstati>(closed).count(); }}}) {
    SCOPED_TRACE(action.toStdString());
    store();
    Database::current().connection().breakInAtCommit({});
    takeErrorLog();
    const ServerLogin login = serverLoginOfSettings();
    const DatabaseOptions options = shopDatabaseOptions();
    closeShop();
    server.resume();
    {
      const auto other = Database::openServer(login, Create::No, options);
      for (int write = 0; write < 50; ++write) Session(*other).insert(Row<Buch>{Buch::text.to("-")});
      Session(*other).rows<Buch>(Buch::text == "-").remove();
    }
    openShop(Installer::programFolder(shop.path()), "PC1");
    EXPECT_THAT(Database::current().takeOutcomes().join('\n'),
                AllOf(HasText(action), HasText(": Beim Speichern am"), HasText("es wurde nichts gespeichert")));
    EXPECT_EQ(stored(), 0);
    takeErrorLog();
  }
}

// The cashier gives the wait for a silent server up, and the program ends before the server answers again. The next
// start tells what became of the sale, once, and says that the server was silent.
TEST_F(ServerOutage, ASaleLeftInDoubtByASilentServerIsToldOnceByTheNextStart) {
  const Decimal before = receipts();
  const Screen till = saleToASilentServer([this](Screen payment) {
    EXPECT_THAT(user.told(), HasText("Ob gespeichert wurde, ist nicht bekannt"));
    payment.close();
  });
  till.close();
  EXPECT_EQ(user.told(), "") << "nothing to discard, and nothing known yet";
  takeErrorLog();
  closeShop();
  kill(silent, SIGCONT);
  openShop(Installer::programFolder(shop.path()), "PC1");
  const QString outcome = Database::current().takeOutcomes().join('\n');
  EXPECT_THAT(outcome, AllOf(HasText("Bon "), HasText(": Beim Speichern am"), HasText("antwortete die Datenbank")));
  EXPECT_EQ(Database::current().takeOutcomes(), QStringList()) << "told once";
  EXPECT_EQ(receipts() - before, outcome.contains("es wurde trotzdem gespeichert") ? 45 : 0) << outcome;
  takeErrorLog();
}

// The workstation's folder is write-protected when the server halts with the answer to the receipt's COMMIT. What is
// in doubt is kept in the user's own data, so the cashier reads that the next start tells it at the latest, and is
// told it before the next sale.
TEST_F(ServerOutage, ASaleInDoubtWhileTheWorkstationIsWriteProtectedIsKeptInTheUsersData) {
  QStandardPaths::setTestModeEnabled(true);
  const QDir kept(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/yolzelto");
  const auto ownData = qScopeGuard([&] {
    QDir(kept).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
  });
  openShop(Installer::programFolder(shop.path()), "PC1");
  const QString own = folders().gcLocalIniDir;
  if (QProcess::execute("mount", {"--bind", own, own}) != 0) GTEST_SKIP() << "write-protecting a folder needs root";
  const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {own}); });
  ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,bind,ro", own}), 0);
  const Decimal before = receipts();
  const Screen till = tillWithGoodsOf45();
  payLosingTheAnswer(till, [&] {
    EXPECT_THAT(user.told(), AllOf(HasText("(Bon "), HasText("spätestens beim nächsten Start")));
    EXPECT_EQ(QDir(kept.filePath("unknown_outcomes")).entryList(QDir::Files).size(), 1);
  });
  server.resume();
  till.typeOnly("txtEingabe", "12");
  user.willAnswer("Nein");  // "Jetzt drucken?"
  till.click("Handelsware");
  EXPECT_THAT(user.told(), AllOf(HasText("Bon "), HasText("es wurde trotzdem gespeichert")));
  EXPECT_EQ(QDir(kept.filePath("unknown_outcomes")).entryList(QDir::Files).size(), 0);
  user.willAnswer("Ja");
  till.close();
  takeErrorLog();
  EXPECT_EQ(receipts() - before, 45);
}

/// Sales at the register whose COMMIT is in doubt, and what is printed of them.
class SaleInDoubt : public ServerOutage {
 protected:
  /// Ends the program's run: its windows close, and the shop with them.
  void endTheRun() {
    oApp.closeWindows();
    closeShop();
  }

  /// The texts of the receipts printed since the last call, one for each job.
  std::vector<QString> receiptsPrinted() {
    std::vector<QString> texts;
    for (const Printout& job : std::exchange(user.printers.jobs, {})) texts.push_back(job.text);
    return texts;
  }

  /// Each printout is done: neither this run's register nor the next run's asks again, or prints.
  void expectNothingOwed() {
    takeErrorLog();
    open(windows::dIzaraZiDuviz).close();
    endTheRun();
    openShop(Installer::programFolder(shop.path()), "PC1");
    open(windows::dIzaraZiDuviz).close();
    EXPECT_EQ(user.told(), "");
    EXPECT_TRUE(receiptsPrinted().empty());
  }
};

// Nothing is printed after a COMMIT in doubt. The server answers again while the program runs on: before the next
// sale the cashier reads that the sale was stored, and its receipt is printed once, as the original.
TEST_F(SaleInDoubt, KnownStoredBeforeTheNextSaleIsPrintedOnceAsTheOriginal) {
  const Decimal before = receipts();
  const Screen till = saleToASilentServer(
      [this](Screen) { EXPECT_THAT(user.told(), HasText("Ob gespeichert wurde, ist nicht bekannt")); });
  EXPECT_TRUE(till.isVisible("lblZweifel"));
  EXPECT_TRUE(receiptsPrinted().empty());
  kill(silent, SIGCONT);
  QThread::msleep(500);  // the stopped server takes the COMMIT that it holds
  till.typeOnly("txtEingabe", "12");
  user.willAnswer("Ja");  // "Jetzt drucken?"
  till.click("Handelsware");
  EXPECT_THAT(user.told(), AllOf(HasText("es wurde trotzdem gespeichert"), HasText("wurde aber nie gedruckt")));
  const std::vector<QString> printouts = receiptsPrinted();
  ASSERT_EQ(printouts.size(), 1u);
  EXPECT_THAT(printouts[0], AllOf(HasText("€ 45,00"), Not(HasText("Kopie"))));
  EXPECT_EQ(receipts() - before, 45);
  user.willAnswer("Ja");  // the open receipt is discarded
  till.close();
  user.told();
  expectNothingOwed();
}

// The register is closed while the sale is in doubt, and the program ends; the next start learns that it was stored,
// or this run did after the register had closed. The register's next start prints its receipt once, as the original,
// while a receipt whose printout began after a known commit and was never recorded done, as a kill leaves it, is asked
// about and printed as a copy.
TEST_F(SaleInDoubt, KnownStoredAfterTheRegisterClosedIsPrintedOnceAsTheOriginalByItsNextStart) {
  for (const bool learntInTheRun : {false, true}) {
    SCOPED_TRACE(learntInTheRun ? "learnt in the run" : "learnt by the next start");
    const Decimal before = receipts();
    const Screen till = tillWithGoodsOf45();
    Connection& connection = Database::current().connection();
    connection.listenToStatements([](const QString& statement) {
      if (statement.startsWith(R"(UPDATE "outbox" SET "state")"))
        throw DataError("Die Verbindung zur Datenbank ist unterbrochen.");
    });
    payOnTheStandardReceipt(user, till);
    connection.listenToStatements({});
    EXPECT_THAT(user.told(), HasText("ist gedruckt. Das konnte in der Datenbank nicht vermerkt werden"));
    EXPECT_EQ(receiptsPrinted().size(), 1u);
    till.typeOnly("txtEingabe", "12");
    till.click("Handelsware");
    payLosingTheAnswer(till, [&] { EXPECT_THAT(user.told(), HasText("Ob gespeichert wurde, ist nicht bekannt")); });
    EXPECT_TRUE(till.isVisible("lblZweifel"));
    EXPECT_TRUE(receiptsPrinted().empty());
    till.close();
    EXPECT_THAT(user.told(), Not(HasText("gespeichert"))) << "nothing known yet";
    if (learntInTheRun) {
      server.resume();
      // A read connects again, which settles it.
      EXPECT_EQ(receipts() - before, 57);
      EXPECT_EQ(Database::current().takeOutcomes().size(), 1u);
    }
    endTheRun();
    if (!learntInTheRun) server.resume();
    openShop(Installer::programFolder(shop.path()), "PC1");
    EXPECT_EQ(Database::current().takeOutcomes().join('\n').contains("es wurde trotzdem gespeichert"), !learntInTheRun);
    EXPECT_EQ(receipts() - before, 57);
    user.willAnswer("Kopie drucken");
    user.willAnswer("Ja");
    open(windows::launcher);
    oLauncher()->openprog("kassa");
    EXPECT_THAT(user.told(), AllOf(HasText("ist gespeichert. Ob er gedruckt wurde, ist nicht bekannt"),
                                   HasText("ist gespeichert, wurde aber nie gedruckt")));
    const std::vector<QString> printouts = receiptsPrinted();
    ASSERT_EQ(printouts.size(), 2u);
    EXPECT_THAT(printouts[0], AllOf(HasText("€ 45,00"), HasText("Kopie")));
    EXPECT_THAT(printouts[1], AllOf(HasText("€ 12,00"), Not(HasText("Kopie"))));
    window("dIzaraZiDuviz").close();
    expectNothingOwed();
  }
}

}  // namespace
