// Leaves a job of every kind that the outbox knows owed in a shop, each written by the program's own actions and rules:
// the receivers outside the program are out of reach and the printer fails, so that each action stores and owes what
// follows it and cannot finish it; what a kill leaves just after a commit (a message claimed and never handed over, a
// run begun) is owed by the rule that the action calls in that commit. tests/earlier_shops/make runs it with a
// delivery's program on the shop of that delivery that ZELTO_EARLIER_SHOP names, which the update test of the next
// delivery then finishes (`EarlierShopJobs`); without it, it walks a sample shop of today, so that a kind that it no
// longer owes fails here rather than at the next delivery.

#include <QTemporaryDir>

#include "calendar/appointments/rules/online_push.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/outbox/for_tests.h"
#include "data/outbox/receiver.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "driver/grid_driver.h"
#include "driver/scripted_user.h"
#include "frame/application.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/money.h"
#include "frame/contracts/suppliers.h"
#include "frame/form.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "money/closing/windows/closing_steps.h"
#include "money/invoices/rules/dunning.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/windows/checkout.h"
#include "shop/test_shop.h"
#include "suppliers/desk/rules/maker_orders.h"
#include "support/mail_server.h"
#include "support/test.h"
#include "support/web_server.h"

namespace {

using namespace money;
using B = Bonstati;
using K = Kontrolle;

/// An address where nothing listens any more.
QString deadAddress() { return WebServer().address(); }
int deadPort() { return MailServer().port(); }

TEST(EarlierShopJobsOwed, OfEveryKind) {
  const QString earlier = qEnvironmentVariable("ZELTO_EARLIER_SHOP");
  // The shop named, at the day and hour that the update test keeps, which a sample shop of today has too.
  std::optional<TestShop> sample;
  std::optional<FixedClock> clock;
  if (earlier.isEmpty()) {
    sample.emplace();
  } else {
    clock.emplace(QDateTime({2026, 3, 17}, {10, 0}));
    openShop(Installer::programFolder(earlier), "PC1");
  }
  const QString root = earlier.isEmpty() ? sample->path() : earlier;
  const auto close = qScopeGuard([&] {
    if (!sample) closeShop();
  });
  prepareUserInterface();
  ScriptedUser user;
  user.printers.broken = true;
  user.cancelsTheRest();

  oSettings.CashNumber = 1;
  oSettings.CountryCode = "D";
  oSettings.DsFinVk = 1;
  oSettings.DsFinVkProg = root + "/no-fiscal-program";
  oSettings.ClientToCode = "DORVANT";  // a firm that exports its closings
  oSettings.FibuExportType = "RZL";
  oSettings.SmsPoolHost = deadAddress();
  oSettings.SmsServiceHost = deadAddress();
  oSettings.SendXmlSms = 1;
  oSettings.Pop3Server = "127.0.0.1";
  oSettings.SmtpPort = QString::number(deadPort());
  oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
  oSettings.SupportMail = "aufladung@hersteller.example";
  oSettings.store(&Settings::smsautonum1, QString("436641"));
  oSettings.store(&Settings::smsautonum2, QString("436642"));
  oSettings.store(&Settings::onlinekalender, 1);
  oSettings.store(&Settings::CalendarBridgeHost, deadAddress());
  const QTemporaryDir makers;
  oSettings.DaoPath = makers.path() + '/';

  Session session;
  // A receipt, then the day's closing: its report, its hand-over and export, and the staff's SMS by the pool.
  const Rows<B> lines{groupLine(programGroup(session, "HW"), 12.34_dec, vatRatesOfSettings())};
  saveandprint(session, {.lines = lines, .payment = {"Bar", "AB", 12.34_dec}});
  // An invoice paid by payment form, which the closing exports.
  session.insert(Row<B>{B::bonnum.to("900002"), B::filiale.to(1), B::kassa_nr.to(1), B::zahlart.to("Zahlschein"),
                        B::betrag.to(120), B::gruppe.to("Handelsware"), B::p_mwst.to(20), B::b_mwst.to(20),
                        B::datum.to(today()), B::kd_nr.to(100001), B::rechnum.to("26ZS9901"), B::rechnung.to(true)});
  // The export's folder cannot be made while a file stands in its place.
  writeFileWhole(programPath("rzlexport"), "");
  money::runClosing(session, {});
  removeFile(programPath("rzlexport"));

  // A cash-book entry with its voucher.
  user.inDialog("ausgabe", [](Screen entry) {
    entry.type("txtBetrag", "50");
    entry.choose("comboText", "Einlage");
    entry.click("Einnahmebeleg drucken");
  });
  DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});

  // A dunning letter, recorded and cut off before it was printed.
  session.rows<Rechnung>(Rechnung::rechnum == "26ZS9005")
      .update({Rechnung::mahn1dat.to(QDate()), Rechnung::mstufe.to(1)});
  EXPECT_FALSE(recordDunning(session, *session.find<Rechnung>(Rechnung::rechnum == "26ZS9005")).changed.empty());

  // A new appointment for the online calendar.
  user.inDialog("wTermin", [&](Screen editor) {
    editor.type("txtTtitel", "Sehtest früher");
    editor.click("Termin speichern");
  });
  DoForm(windows::termin,
         windows::AppointmentArguments{.day = today().addDays(7), .minutes = 16 * 60, .employee = "AB"});

  // A lens order run at the maker's desk, cut off after the commit that began it.
  session.insert(Row<Firmen>{Firmen::kurzname.to("DAO"), Firmen::email.to("bestellung@dao.example")});
  const Row<LiefGl> access =
      session.insert(Row<LiefGl>{LiefGl::lieferant.to("DAO"), LiefGl::filiale.to(1), LiefGl::kdnum.to("815")});
  session.insert(Row<Bestell>{Bestell::lf_nr.to(100070), Bestell::filiale.to(1), Bestell::brille.to(1),
                              Bestell::status.to("O"), Bestell::rlieferant.to("DAO"), Bestell::rglas.to(true),
                              Bestell::rsphaere.to(Decimal(1)), Bestell::bestart.to(1)});
  EXPECT_TRUE(suppliers::beginMakerOrder(
      session,
      suppliers::electronicScope(Bestell::lf_nr == 100070, 1, suppliers::MarkScope::All, "DAO") &&
          Bestell::ordernow == false,
      "DAO", access, suppliers::OrderId::Counted));

  // The notification desk's entries, claimed for each of its messages and cut off before any was handed over.
  messaging::setSmsCredit(session, 150);
  const messaging::DeskView due{.tab = messaging::DeskTab::Due, .branch = 1, .today = today()};
  const struct {
    messaging::MediumKind kind;
    const char* via;
    messaging::Covers covers;
  } sendings[] = {
      {messaging::kinds::sms, "SMS", messaging::Covers::EachEntry},
      {messaging::kinds::email, "eMail", messaging::Covers::EachEntry},
      {messaging::kinds::letter, "Brief", messaging::Covers::EachEntry},
      {messaging::kinds::callList, "Anruf", messaging::Covers::EachTemplate},
      {messaging::kinds::wordLetter, "Word", messaging::Covers::EachEntry},
      {messaging::kinds::dataFile, "Datei", messaging::Covers::EachTemplate},
      {messaging::kinds::orderList, "Bestellung", messaging::Covers::All},
  };
  const qint64 customer = 100002;
  for (const auto& sending : sendings) {
    session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::markiert.to(true),
                          K::termin.to(today().toString("dd.MM.yyyy")), K::via.to(sending.via),
                          K::schreiben.to("Kontrolle"), K::mobil.to("0664 5551002"), K::email.to("maria@example.org"),
                          K::vorname.to("Maria"), K::name.to("Huber"), K::nachricht.to("Ihre Kontrolle ist fällig.")});
    const Rows<K> listed = session.rows<K>(K::kd_nr == customer && K::via == sending.via).all();
    const messaging::EntryClaims claims = messaging::claimForSending(
        session, listed, due, today(),
        {.kind = sending.kind, .covers = sending.covers, .printout = {.printer = "Testdrucker"}});
    EXPECT_EQ(claims.jobs.size(), 1u) << sending.via;
  }

  // The staff's SMS of a new customer's desktop, by the shop's channel.
  {
    Transaction transaction{session};
    messaging::oweStaffSms(session, messaging::SmsService::Channel, "Neuer Kunde: Huber", "Kunde Huber", 100002);
    transaction.commit();
  }
  // The maker's top-up of the SMS credit, for a firm with a standing order, and its mail.
  oSettings.ClientToCode = "VANTERO";
  messaging::setSmsCredit(session, 20);
  EXPECT_TRUE(messaging::topUpSmsCredit(session));
  // An e-mail with an attachment from the messaging window, recorded as going out and cut off before the server had it.
  // The attachment is a file that the user picked, outside the shop.
  QTemporaryDir picked;
  const QString attachment = picked.filePath("Kostenvoranschlag.pdf");
  writeFileWhole(attachment, "%PDF-1.4 Kostenvoranschlag");
  EXPECT_TRUE(
      messaging::oweMessageBegun(session, messaging::MailMessage{.recipient = "kunde@example.org",
                                                                 .address = "kunde@example.org",
                                                                 .subject = "Kostenvoranschlag",
                                                                 .text = "Anbei der Kostenvoranschlag.",
                                                                 .files = {messaging::chosenAttachment(attachment)},
                                                                 .route = messaging::MailRoute::Window}));

  QStringList kinds;
  for (const Row<Outbox>& job : session.rows<Outbox>(Outbox::state == 1 || Outbox::state == 2).all())
    kinds << job[Outbox::kind].trimmed();
  kinds.removeDuplicates();
  // A closing's report that carries what the closing counted is owed as a kind of its own; the plain kind is read
  // only for what earlier deliveries owed.
  const QStringList readForEarlierOnly =
      outbox::enrolledKinds().contains("ClosingReportCounted") ? QStringList{"ClosingReport"} : QStringList{};
  for (const QString& kind : outbox::enrolledKinds())
    EXPECT_TRUE(kinds.contains(kind) || readForEarlierOnly.contains(kind)) << kind.toStdString() << " owes no job";
  // For the update test, beside the earlier shop: the kinds owed, one a line.
  kinds.sort();
  if (!earlier.isEmpty()) writeFileWhole(QDir::cleanPath(earlier + "/../owed.txt"), (kinds.join('\n') + '\n').toUtf8());
}

}  // namespace
