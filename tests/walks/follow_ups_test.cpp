// What follows an action's commit (a printout, a hand-over to the fiscal or the accounting program, an SMS, a push to
// the online calendar, a maker's order) is done once, whatever moment a kill cuts the program off, and two workstations
// that finish the same step do it once: one table of the outbox's receivers.

#include <csignal>
#include <map>
#include <ranges>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "calendar/appointments/rules/online_push.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/engine/connection.h"
#include "data/outbox/dispatch.h"
#include "data/outbox/for_tests.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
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
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "money/closing/windows/closing_steps.h"
#include "money/exports/rules/rzl_export.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/windows/checkout.h"
#include "money/windows/follow_ups.h"
#include "suppliers/desk/rules/maker_orders.h"
#include "support/folders.h"
#include "support/mail_server.h"
#include "support/web_server.h"
#include "walks/workstation_processes.h"

namespace {

using namespace money;
using B = Bonstati;
using O = Outbox;
using walks::Signal;
using walks::thisWorkstation;
using walks::Workstation;

const Condition entry = Buch::text == "Einlage" && Buch::haben == 50;
const Condition expense = Buch::text == "Einlage" && Buch::soll == 20;
const Condition dunned = Rechnung::rechnum == "26ZS9005" && Rechnung::mahn1dat != QDate();

/// Opens the dunning window, which prints what its letters owe as it opens; and with `invoice`, duns that one.
void dun(ScriptedUser& user, const QString& invoice = {}) {
  const Screen dunning(DoForm(windows::mahnung));
  settle();
  if (!invoice.isEmpty()) {
    dunning.grid("grdRechnung").choose(invoice);
    user.willAnswer("Ja");  // "Mahndatum eintragen und Mahnstufe erhöhen?"
    dunning.click("cmdFax");
  }
  dunning.close();
}

/// The texts of the printouts, those marked as copies apart.
struct Printed {
  int originals = 0;
  int copies = 0;
};

/// A user who looks before anything goes again, as each question asks: a printout that may exist is printed as a copy,
/// one never printed is printed now; a hand-over, an SMS, an event or an order that may have arrived is looked up where
/// it goes (`arrived`, by what the question names) and done again only where it is not there, and an event that is
/// there is deleted there first, as its question says.
class LookingUser : public ScriptedUser {
 public:
  /// Whether the receiver ("fiscal", "export", "sms", "mail", "event new", "order", "printer") has what the question
  /// names.
  std::function<bool(const QString& receiver, const QString& question)> arrived;
  std::function<void()> deleteNewEvent;
  /// The questions about what may have been done already, as they were asked.
  QStringList asked;

  int answer(const Question& question) override {
    const QStringList buttons = QStringList(question.buttons).replaceInStrings("&", "");
    const auto offers = [&](const QString& button) { return buttons.contains(button); };
    const auto choose = [&](const QString& button) {
      asked << withUnixLineBreaks(question.text);
      return int(buttons.indexOf(button));
    };
    for (const char* again : {"Kopie drucken", "Nachdruck", "Jetzt drucken"})
      if (offers(again)) return choose(again);
    if (question.text.contains("Jetzt drucken?") && offers("Ja")) return choose("Ja");
    if (offers("Ist übergeben") && offers("Jetzt übergeben")) {
      const bool there = arrived(question.text.contains("Buchhaltung") ? "export" : "fiscal", question.text);
      return choose(there ? "Ist übergeben" : "Jetzt übergeben");
    }
    if (offers("Gedruckt") && offers("Nicht gedruckt"))
      return choose(arrived("printer", question.text) ? "Gedruckt" : "Nicht gedruckt");
    if (offers("Angekommen") && offers("Nicht angekommen")) {
      const bool there = arrived(question.text.contains("E-Mail") ? "mail" : "sms", question.text);
      return choose(there ? "Angekommen" : "Nicht angekommen");
    }
    if (offers("Eintragen")) {
      if (arrived("event new", question.text)) deleteNewEvent();
      return choose("Eintragen");
    }
    if (question.text.contains("die Positionen der Aufträge") && offers("Nein"))
      return choose(arrived("order", question.text) ? "Ja" : "Nein");
    return ScriptedUser::answer(question);
  }
};

/// The lens maker's order address.
const QString maker = "bestellung@dao.example";

/// An action whose commit something must follow, as a row of the kill walk.
struct Step {
  const char* name;
  /// The kinds of the outbox's jobs whose receivers the row walks, by the names that their areas enroll.
  QStringList kinds;
  /// What the action stores, as the number of rows that show it.
  std::function<qint64(const Session&)> stored;
  std::function<void(Session&, ScriptedUser&)> run;
  bool printsOut = false;
  /// Whether a stored one is handed over to the fiscal program, and what names it in the program's calls.
  std::function<QString(const Session&)> handOver = {};
  /// What the receivers outside the program hold once the next chance has finished what was owed, each once
  /// (`FollowUps::outside`), by whether the action is stored.
  std::function<QStringList(const Session&, bool stored)> reaches = {};
  /// What every question about what may be done already names.
  QString named = {};
  /// The receivers' settings, in every process of the shop.
  std::function<void()> settings = [] {};
  /// What the action starts from.
  std::function<void(Session&)> prepare = [](Session&) {};
  /// The next chance that the receivers have besides the register's start and the dunning window.
  std::function<void(Session&, ScriptedUser&)> next = {};
  /// An update that reaches its receiver twice changes nothing there the second time.
  bool repeats = false;
  /// What else the books hold once all is done.
  std::function<void(const Session&)> holds = [](const Session&) {};
};

/// A sample shop on either engine with the receivers outside the program, and the rows of the kill walk.
class FollowUpsShop : public testing::Test {
 protected:
  explicit FollowUpsShop(TestShop::Storage storage) : shop{TestShop::Sample, storage} {
    writeFileWhole(calls(), "");
    writeFileWhole(fiscal(), "#!/bin/sh\nsleep ${FISCAL_PAUSE:-0}\necho \"$@\" >> \"$0.calls\"\n");
    QFile::setPermissions(fiscal(), QFile::ReadOwner | QFile::ExeOwner);
    closeShop();
    Installer(shop.path()).addWorkstation(sourcePath("delivery"), "PC3");
    bridge.answer("/push/new", "evt-1");
    bridge.answer("/push/update", "");
    pool.answer("/php/sendsms.php", "");
    smsService.answer("/sendSimpleSMS", "2000");
  }

  QString fiscal() const { return shop.path("fiscal.sh"); }
  QString calls() const { return shop.path("fiscal.sh.calls"); }
  QStringList handedOver() const { return QString::fromLatin1(readFile(calls())).split('\n', Qt::SkipEmptyParts); }

  /// A German shop that hands its closings and entries to the fiscal program.
  void handsOver() const {
    oSettings.CountryCode = "D";
    oSettings.DsFinVk = 1;
    oSettings.DsFinVkProg = fiscal();
  }

  void openAs(const QString& workstation, int cashNumber) const {
    openShop(Installer::programFolder(shop.path()), workstation);
    oSettings.CashNumber = cashNumber;
    handsOver();
  }

  /// Takes what reached the receivers outside the program since the last look, as this process sees it, one line
  /// each: "event new", "event update", "sms 6641" (the number's end), "mail maria2@example.org", "export 55" (the
  /// closing), "order" (the maker's mail).
  QStringList outside() {
    QStringList reached;
    for (; pushes < bridge.requests().size(); ++pushes)
      reached << (bridge.requests()[pushes].path.endsWith("/new") ? "event new" : "event update");
    for (; pooled < pool.requests().size(); ++pooled)
      reached << "sms " + pool.requests()[pooled].query.queryItemValue("number").right(4);
    for (; texted < smsService.requests().size(); ++texted) {
      const QJsonObject sms = QJsonDocument::fromJson(smsService.requests()[texted].body).object();
      reached << "sms " + sms["receiver"].toString().right(4);
    }
    // The mail server keeps what it has for every process: the test looks at it itself.
    for (const QList<ReceivedMail> mails = thisWorkstation == 0 ? mail.mails() : QList<ReceivedMail>();
         mailed < mails.size(); ++mailed) {
      const QString to = mails[mailed].recipients.value(0);
      reached << (to == maker ? QString("order") : "mail " + to);
    }
    const QDir exports(rzlFolder());
    for (const QString& file : exports.entryList({"yol_to_rzl_*"}, QDir::Files)) {
      if (file.startsWith("yol_to_rzl_bu_")) reached << "export " + file.section('_', 4, 4);
      QFile::remove(exports.filePath(file));
    }
    return reached;
  }
  /// Whether the receiver has what the question names, by all that reached it until now.
  bool arrived(const QString& receiver, const QString& question) {
    // The rows that ask so print one message each: the killed run printed it, or did not.
    if (receiver == "printer") return !printedByTheKilled.isEmpty();
    if (receiver == "fiscal") {
      return std::ranges::any_of(handedOver(), [&](const QString& call) {
        return std::ranges::any_of(call.split(' '), [&](const QString& word) {
          return QRegularExpression("(^|\\W)" + QRegularExpression::escape(word) + "(\\W|$)")
              .match(question)
              .hasMatch();
        });
      });
    }
    received << outside();
    return std::ranges::any_of(received, [&](const QString& line) {
      return line.section(' ', 0, receiver.count(' ')) == receiver &&
             question.contains(line.section(' ', receiver.count(' ') + 1));
    });
  }

  /// Runs the step as the register PC1, in a process of its own that is killed just before its `statement`-th
  /// statement to the database. Answers whether it was killed, adds what it printed until then to `printed`, and what
  /// reached the receivers outside to `received`.
  bool killedBefore(int statement, const Step& step, Printed& printed) {
    const QString printouts = shop.path("printed.txt"), reachedThere = shop.path("outside.txt");
    QFile::remove(printouts);
    QFile::remove(reachedThere);
    Workstation register_(shop, 1, [&](Session& session) {
      handsOver();
      step.settings();
      prepareUserInterface();
      ScriptedUser user;
      QStringList reached;
      const auto keep = [&] {
        QStringList texts;
        for (const ::Printout& job : user.printers.jobs) texts << job.text;
        writeFileWhole(printouts, texts.join("\f").toUtf8());
        reached << outside();
        writeFileWhole(reachedThere, reached.join('\n').toUtf8());
      };
      int sent = 0;
      session.database().connection().listenToStatements([&](const QString&) {
        if (++sent < statement) return;
        keep();
        raise(SIGKILL);
      });
      // Only what fails here ends the process so: a failure that the test had before the fork is no news.
      const auto failures = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      };
      const int before = failures();
      step.run(session, user);
      session.database().connection().listenToStatements({});
      keep();
      if (failures() > before) throw Error("the step met the unexpected");
    });
    const bool ranThrough = register_.endsWell();
    for (const QString& text : QString::fromUtf8(readFile(printouts)).split('\f', Qt::SkipEmptyParts)) {
      printedByTheKilled << text;
      ++(text.contains("Kopie") || text.contains("Nachdruck") ? printed.copies : printed.originals);
    }
    received << QString::fromUtf8(readFile(reachedThere)).split('\n', Qt::SkipEmptyParts);
    if (!ranThrough) {
      EXPECT_EQ(register_.ending(), "was ended by signal 9") << "statement " << statement;
    }
    return !ranThrough;
  }

  /// The register's next start, which finishes what is owed, then the dunning window and the step's own next chance,
  /// answered by a user who looks before anything goes again. Answers what the user was told and asked, and adds what
  /// was printed to `printed`.
  QString nextStart(const Step& step, Printed& printed) {
    openAs("PC1", 1);
    step.settings();
    prepareUserInterface();
    LookingUser user;
    user.arrived = [this](const QString& receiver, const QString& question) { return arrived(receiver, question); };
    user.deleteNewEvent = [this] { received.removeOne("event new"); };
    {
      Session session;
      outbox::finish(session, kinds::registerStart, {.user = windowUser()});
      finishClosingSms(session);
      dun(user);
      if (step.next) step.next(session, user);
      EXPECT_EQ(session.rows<O>(O::state != 0).count(), 0) << "all is done";
    }
    received << outside();
    for (const ::Printout& job : user.printers.jobs)
      ++(job.text.contains("Kopie") || job.text.contains("Nachdruck") ? printed.copies : printed.originals);
    if (!step.named.isEmpty()) {
      for (const QString& question : user.asked)
        EXPECT_THAT(question.toStdString(), testing::HasSubstr(step.named.toStdString()));
    }
    const QString told = user.told() + '\n' + user.asked.join('\n');
    closeShop();
    return told;
  }

  /// The actions whose commit something must follow, one row each.
  std::vector<Step> killWalkRows();

  TestShop shop;
  /// The receivers outside the program: the online calendar's bridge, the SMS pool that tells the staff, the shop's
  /// SMS service, the makers' mail server; and what reached them.
  WebServer bridge, pool, smsService;
  MailServer mail;
  QTemporaryDir makers;
  QStringList received;
  /// What the killed run printed.
  QStringList printedByTheKilled;
  qsizetype pushes = 0, pooled = 0, texted = 0, mailed = 0;
};

const char* engineName(TestShop::Storage storage) { return storage == TestShop::Server ? "Server" : "Container"; }

class FollowUps : public FollowUpsShop, public testing::WithParamInterface<TestShop::Storage> {
 protected:
  FollowUps() : FollowUpsShop(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(, FollowUps, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return engineName(info.param); });

/// The kill walk's rows by name, each its own case on each engine, so that the walk's cases run side by side.
const char* const killWalkCases[] = {
    "receipt",        "closing",         "cash-book entry",     "income voucher",   "expense voucher asked for",
    "dunning letter", "new appointment", "changed appointment", "notification run", "maker's order"};

class KillWalk : public FollowUpsShop, public testing::WithParamInterface<std::tuple<TestShop::Storage, const char*>> {
 protected:
  KillWalk() : FollowUpsShop(std::get<0>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(, KillWalk,
                         testing::Combine(testing::Values(TestShop::Container, TestShop::Server),
                                          testing::ValuesIn(killWalkCases)),
                         [](const auto& info) {
                           // "maker's order" becomes "MakersOrder".
                           std::string name = engineName(std::get<0>(info.param)) + std::string("_");
                           bool word = true;
                           for (const char* c = std::get<1>(info.param); *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) {
                               name += word ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                               word = false;
                             } else if (*c != '\'') {
                               word = true;
                             }
                           }
                           return name;
                         });

constexpr qint64 notified = 100002;  // Maria Huber, who has no notification yet
constexpr qint64 lensOrder = 100070;

std::vector<Step> FollowUpsShop::killWalkRows() {
  const auto closingNumber = [](const Session& session) {
    return QString::number(session.find<B>(B::bonnum == "900001").value()[B::losung]);
  };
  const auto edit = [](const windows::AppointmentArguments& appointment, const QString& title) {
    return [=](Session&, ScriptedUser& user) {
      user.inDialog("wTermin", [&](Screen editor) {
        editor.type("txtTtitel", title);
        editor.click("Termin speichern");
      });
      DoForm(windows::termin, appointment);
    };
  };
  const auto titled = [](const QString& title) {
    return [=](const Session& session) { return session.rows<Termin>(Termin::ttitel == title).count(); };
  };
  const auto pushesOnline = [this] {
    oSettings.store(&Settings::onlinekalender, 1);
    oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  };
  const auto openTheCalendar = [](Session&, ScriptedUser&) {
    const Screen desk(DoForm(windows::deskkalender));
    settle();
    desk.close();
  };
  const messaging::DeskView due{.tab = messaging::DeskTab::Due, .branch = 1, .today = today()};
  const auto notify = [due](Session& session, ScriptedUser&) {
    const auto listed = [&](const QString& via) {
      return session.rows<Kontrolle>(Kontrolle::kd_nr == notified && Kontrolle::via == via).all();
    };
    messaging::sendNotificationSms(session, listed("SMS"), due);
    messaging::sendNotificationMails(session, listed("eMail"), due);
    messaging::sendEntries(session, listed("Anruf"), due,
                           {.kind = messaging::kinds::callList,
                            .covers = messaging::Covers::EachTemplate,
                            .printout = {.printer = "Testdrucker"}});
  };
  const auto orderFromDao = [](Session&, ScriptedUser& user) {
    user.inDialog("dfufax", [](Screen desk) {
      desk.page("Dao");
      if (desk.isEnabled("B2B-DAO")) desk.click("B2B-DAO");  // while a line is open
      desk.close();
    });
    DoForm(windows::dfufax);
  };
  return {
      {.name = "receipt",
       .kinds = {kinds::receiptPrintout.name},
       .stored = [](const Session& session) { return session.rows<B>(B::betrag == 12.34_dec).count(); },
       .run =
           [](Session& session, ScriptedUser&) {
             const Rows<B> lines{groupLine(programGroup(session, "HW"), 12.34_dec, vatRatesOfSettings())};
             saveandprint(session, {.lines = lines, .payment = {"Bar", "AB", 12.34_dec}});
           },
       .printsOut = true},
      // A firm that exports its closings to the accounting program and tells two of its staff by SMS; the day has an
      // invoice paid by payment form, which the export writes.
      {.name = "closing",
       .kinds = {kinds::closingReport.name, kinds::countedClosingReport.name, kinds::closingHandOver.name,
                 kinds::closingExport.name, "StaffSmsByPool"},
       .stored =
           [](const Session& session) { return session.rows<B>(B::bonnum == "900001" && B::losung != 0).count(); },
       .run = [](Session& session, ScriptedUser&) { money::runClosing(session, {}); },
       .printsOut = true,
       .handOver = [=](const Session& session) { return closingNumber(session) + ' '; },
       .reaches =
           [=](const Session& session, bool stored) {
             return stored ? QStringList{"export " + closingNumber(session), "sms 6641", "sms 6642"} : QStringList();
           },
       .named = "Tagesabschluss Nr. ",
       .settings =
           [this] {
             oSettings.ClientToCode = "DORVANT";
             oSettings.FibuExportType = "RZL";
             oSettings.SmsPoolHost = pool.address();
             oSettings.store(&Settings::smsautonum1, QString("436641"));
             oSettings.store(&Settings::smsautonum2, QString("436642"));
           },
       .prepare =
           [](Session& session) {
             session.insert(Row<B>{B::bonnum.to("900002"), B::filiale.to(1), B::kassa_nr.to(1),
                                   B::zahlart.to("Zahlschein"), B::betrag.to(120), B::gruppe.to("Handelsware"),
                                   B::p_mwst.to(20), B::b_mwst.to(20), B::datum.to(today()), B::kd_nr.to(100001),
                                   B::rechnum.to("26ZS9901"), B::rechnung.to(true)});
           }},
      {.name = "cash-book entry",
       .kinds = {kinds::cashBookHandOver.name},
       .stored = [](const Session& session) { return session.rows<Buch>(entry).count(); },
       .run =
           [](Session&, ScriptedUser& user) {
             user.inDialog("ausgabe", [](Screen entry) {
               entry.type("txtBetrag", "50");
               entry.choose("comboText", "Einlage");
               entry.click("speichern und zurück");
             });
             DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
           },
       .handOver = [](const Session& session) { return session.find<Buch>(entry).value()[Buch::belegnr].trimmed(); }},
      {.name = "income voucher",
       .kinds = {kinds::cashBookHandOver.name, kinds::voucherPrintout.name},
       .stored = [](const Session& session) { return session.rows<Buch>(entry).count(); },
       .run =
           [](Session&, ScriptedUser& user) {
             user.inDialog("ausgabe", [](Screen entry) {
               entry.type("txtBetrag", "50");
               entry.choose("comboText", "Einlage");
               entry.click("Einnahmebeleg drucken");
             });
             DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
           },
       .printsOut = true,
       .handOver = [](const Session& session) { return session.find<Buch>(entry).value()[Buch::belegnr].trimmed(); }},
      {.name = "expense voucher asked for",
       .kinds = {kinds::cashBookHandOver.name, kinds::voucherPrintout.name},
       .stored = [](const Session& session) { return session.rows<Buch>(expense).count(); },
       .run =
           [](Session&, ScriptedUser& user) {
             user.inDialog("ausgabe", [&](Screen entry) {
               entry.type("txtBetrag", "20");
               entry.choose("comboText", "Einlage");
               user.willAnswer("Ja");  // "Den Ausgabebeleg zuvor drucken?"
               entry.click("speichern und zurück");
             });
             DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Expense, .kassier = "AB"});
           },
       .printsOut = true,
       .handOver = [](const Session& session) { return session.find<Buch>(expense).value()[Buch::belegnr].trimmed(); }},
      {.name = "dunning letter",
       .kinds = {kinds::dunningLetter.name},
       .stored = [](const Session& session) { return session.rows<Rechnung>(dunned).count(); },
       .run = [](Session&, ScriptedUser& user) { dun(user, "26ZS9005"); },
       .printsOut = true},
      // A new event goes to the online calendar once: one that may be there already is looked up first.
      {.name = "new appointment",
       .kinds = {calendar::calendarPush.name},
       .stored = titled("Sehtest Walk"),
       .run = edit({.day = today().addDays(7), .minutes = 16 * 60, .employee = "AB"}, "Sehtest Walk"),
       .reaches = [](const Session&, bool stored) { return stored ? QStringList{"event new"} : QStringList(); },
       .named = "„Sehtest Walk“",
       .settings = pushesOnline,
       .next = openTheCalendar},
      {.name = "changed appointment",
       .kinds = {calendar::calendarPush.name},
       .stored = titled("Anpassung Walk neu"),
       .run = edit({.termin_nr = "990001"}, "Anpassung Walk neu"),
       .reaches = [](const Session&, bool stored) { return stored ? QStringList{"event update"} : QStringList(); },
       .named = "Anpassung Walk",
       .settings = pushesOnline,
       .prepare =
           [](Session& session) {
             session.insert(Row<Termin>{
                 Termin::termin_nr.to("990001"), Termin::filiale.to(1), Termin::ttitel.to("Anpassung Walk"),
                 Termin::tkurz.to("AB"), Termin::begindat.to(today().addDays(7)), Termin::enddat.to(today().addDays(7)),
                 Termin::begintim.to("11:00"), Termin::endtim.to("11:30"), Termin::id.to("evt-4711")});
           },
       .next = openTheCalendar,
       .repeats = true},
      // The notification run sends each due SMS and e-mail once and prints the call list of two entries once, the
      // one in doubt asked about by name before the next run, a list once for both.
      {.name = "notification run",
       .kinds = {"MessageSms", "MessageEmail", "MessageCallList"},
       .stored =
           [](const Session& session) {
             return session.rows<Kontrolle>(Kontrolle::kd_nr == notified && !Kontrolle::gesendet.isEmpty()).count();
           },
       .run = notify,
       .printsOut = true,
       .reaches =
           [](const Session&, bool) {
             return QStringList{"sms 1000", "sms 1001", "mail maria2@example.org"};
           },
       .named = "Maria Huber",
       .settings =
           [this] {
             oSettings.SendXmlSms = 1;
             oSettings.SmsServiceHost = smsService.address();
             oSettings.ClientToCode = "PRAVELT";  // the loopback service speaks http
             oSettings.Pop3Server = mail.host();
             oSettings.SmtpPort = QString::number(mail.port());
             oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
           },
       .prepare =
           [](Session& session) {
             messaging::setSmsCredit(session, 100);
             for (int i = 0; i < 3; ++i) {
               using K = Kontrolle;
               session.insert(Row<K>{K::kd_nr.to(notified), K::filiale.to(1), K::markiert.to(true),
                                     K::termin.to(today().toString("dd.MM.yyyy")), K::via.to(i < 2 ? "SMS" : "eMail"),
                                     K::mobil.to(QString("0664 555100%1").arg(i)),
                                     K::email.to(QString("maria%1@example.org").arg(i)), K::vorname.to("Maria"),
                                     K::name.to(QString("Huber %1").arg(i)),
                                     K::nachricht.to(QString("Ihre Kontrolle ist fällig (%1).").arg(i))});
               if (i < 2) {
                 session.insert(Row<K>{K::kd_nr.to(notified), K::filiale.to(1), K::markiert.to(true),
                                       K::termin.to(today().toString("dd.MM.yyyy")), K::via.to("Anruf"),
                                       K::schreiben.to("Anrufliste"), K::vorname.to("Maria"),
                                       K::name.to(QString("Huber %1").arg(3 + i))});
               }
             }
           },
       .next =
           [=](Session& session, ScriptedUser& user) {
             messaging::finishLeftMessages(session, windowUser());
             notify(session, user);
           },
       .holds =
           [](const Session& session) {
             EXPECT_EQ(messaging::smsCredit(session), 98) << "each SMS is paid once";
             EXPECT_EQ(session.rows<Kontrolle>(Kontrolle::kd_nr == notified && Kontrolle::gesendet.isEmpty()).count(),
                       0)
                 << "each entry is sent, the call list's two on one list";
           }},
      // A maker's order run by mail reaches the maker once: a run that may have sent it is looked up first.
      {.name = "maker's order",
       .kinds = {suppliers::makerOrderKind.name},
       .stored =
           [](const Session& session) {
             return session.rows<Bestell>(Bestell::lf_nr == lensOrder && Bestell::status == "S").count();
           },
       .run = orderFromDao,
       .reaches = [](const Session&, bool) { return QStringList{"order"}; },
       .named = QString::number(lensOrder),
       .settings =
           [this] {
             oSettings.Pop3Server = mail.host();
             oSettings.SmtpPort = QString::number(mail.port());
             oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
             oSettings.DaoPath = makers.path() + '/';
           },
       .prepare =
           [](Session& session) {
             session.insert(Row<Firmen>{Firmen::kurzname.to("DAO"), Firmen::email.to(maker)});
             session.insert(Row<LiefGl>{LiefGl::lieferant.to("DAO"), LiefGl::filiale.to(1), LiefGl::kdnum.to("815")});
             session.insert(Row<Bestell>{Bestell::lf_nr.to(lensOrder), Bestell::filiale.to(1), Bestell::brille.to(1),
                                         Bestell::rlieferant.to("DAO"), Bestell::rglas.to(true),
                                         Bestell::rsphaere.to(Decimal(1)), Bestell::bestart.to(1)});
           },
       .next = orderFromDao},
  };
}

// Every receiver that an area enrolls is walked: by a row of its own, or by the row of a kind whose receiver it
// shares (the notification desk's printouts and sheets have the messages' receiver with a send of the desk's windows,
// each service's staff SMS the one of staff SMS); and every row is a case of the walk.
TEST_P(FollowUps, EveryReceiverHasARowOfTheKillWalk) {
  const std::map<QString, QString> sharesItsReceiverWith{{"MessageLetter", "MessageCallList"},
                                                         {"MessageWordLetter", "MessageCallList"},
                                                         {"MessageDataFile", "MessageCallList"},
                                                         {"MessageOrderList", "MessageCallList"},
                                                         {"StaffSmsByChannel", "StaffSmsByPool"}};
  QStringList walked;
  for (const Step& step : killWalkRows()) {
    walked << step.kinds;
    EXPECT_TRUE(std::ranges::any_of(killWalkCases, [&](const char* name) { return QString(name) == step.name; }))
        << step.name << " is no case of the walk";
  }
  for (const QString& kind : outbox::enrolledKinds()) {
    const auto shared = sharesItsReceiverWith.find(kind);
    EXPECT_TRUE(walked.contains(kind) || (shared != sharesItsReceiverWith.end() && walked.contains(shared->second)))
        << kind.toStdString() << " has no row";
  }
}

// Killed before each statement in turn, an action ends with what follows its commit done once: each printout and
// hand-over, export, SMS, push and order; a copy where the original may exist, and only when the user was asked by
// name.
TEST_P(KillWalk, AKillAtAnyMomentLeavesWhatFollowsEachCommitDoneOnce) {
  const auto sellOne = [](Session& session) {
    session.insert(Row<B>{B::bonnum.to("900001"), B::filiale.to(1), B::kassa_nr.to(1), B::zahlart.to("Bar"),
                          B::betrag.to(45), B::gruppe.to("Handelsware"), B::p_mwst.to(20), B::b_mwst.to(7.5_dec),
                          B::datum.to(today())});
  };
  const std::vector<Step> rows = killWalkRows();
  const auto ofThisCase = [](const Step& step) { return QString(step.name) == std::get<1>(GetParam()); };
  ASSERT_EQ(std::ranges::count_if(rows, ofThisCase), 1) << std::get<1>(GetParam()) << " is one row of the walk";
  for (const Step& step : rows | std::views::filter(ofThisCase)) {
    bool killed = true;
    for (int statement = 1; killed && statement < 400; ++statement) {
      openAs("PC1", 1);
      {
        Session session;
        session.rows<B>(B::bonnum == "900001" || B::bonnum == "900002").remove();
        session.rows<B>(B::betrag == 12.34_dec).remove();
        session.rows<Buch>(entry).remove();
        session.rows<Buch>(expense).remove();
        session.rows<Rechnung>(Rechnung::rechnum == "26ZS9005")
            .update({Rechnung::mahn1dat.to(QDate()), Rechnung::mstufe.to(1)});
        session.rows<Termin>(Termin::ttitel.beginsWith("Sehtest Walk") || Termin::termin_nr == "990001").remove();
        session.rows<Kontrolle>(Kontrolle::kd_nr == notified).remove();
        session.rows<Bestell>(Bestell::lf_nr == lensOrder).remove();
        session.rows<LiefGl>(LiefGl::lieferant == "DAO").remove();
        session.rows<Firmen>(Firmen::kurzname == "DAO").remove();
        oSettings.store(&Settings::onlinekalender, 0);
        oSettings.store(&Settings::smsautonum1, QString());
        oSettings.store(&Settings::smsautonum2, QString());
        sellOne(session);
        step.prepare(session);
      }
      writeFileWhole(calls(), "");
      outside();
      received.clear();
      printedByTheKilled.clear();
      closeShop();
      Printed printed;
      killed = killedBefore(statement, step, printed);
      const QString told = nextStart(step, printed);
      const QString at = QString("%1, killed before statement %2").arg(step.name).arg(statement);
      openAs("PC1", 1);
      const Session session;
      const bool stored = step.stored(session) > 0;
      if (!killed) {
        EXPECT_TRUE(stored) << qPrintable(at) << ": a step that ran through stores its action";
      }
      EXPECT_LE(printed.originals, 1) << qPrintable(at);
      EXPECT_EQ(printed.originals + printed.copies >= 1, stored && step.printsOut) << qPrintable(at);
      if (printed.copies > 0) {
        EXPECT_THAT(told.toStdString(), testing::HasSubstr("ist nicht bekannt")) << qPrintable(at);
      }
      if (step.handOver) {
        const QStringList calls = handedOver();
        EXPECT_EQ(calls.size(), stored ? 1 : 0) << qPrintable(at) << ": " << qPrintable(calls.join(" | "));
        if (stored && !calls.isEmpty()) {
          EXPECT_TRUE(calls.front().contains(step.handOver(session))) << qPrintable(at);
        }
      }
      QStringList reached = received, reaches = step.reaches ? step.reaches(session, stored) : QStringList();
      if (step.repeats) reached.removeDuplicates();
      reached.sort();
      reaches.sort();
      EXPECT_EQ(reached, reaches) << qPrintable(at) << ": nothing lost, nothing twice";
      {
        SCOPED_TRACE(qPrintable(at));
        step.holds(session);
      }
      closeShop();
    }
    EXPECT_FALSE(killed) << step.name << " ran through at last";
  }
}

// A workstation without a register owes the hand-over of its cash-book entry. It, a register of the branch and
// another workstation without a register open at once: one of the first two hands it over, once.
TEST_P(FollowUps, TwoWorkstationsFinishingOneStepAtOnceDoItOnce) {
  // Long enough for the others to come while one hands it over.
  qputenv("FISCAL_PAUSE", "0.3");
  for (int round = 0; round < 3; ++round) {
    const QString voucher = QString("2612K09%1").arg(round);
    openAs("PC3", 0);
    {
      Session session;
      Transaction transaction{session};
      money::kinds::cashBookHandOver.owe(session, money::VoucherNumber{voucher});
      transaction.commit();
    }
    closeShop();
    writeFileWhole(calls(), "");
    const Signal ready, start;
    std::vector<Workstation> workstations;
    for (const auto& [number, cashNumber] : {std::pair{1, 1}, {2, 0}, {3, 0}}) {
      workstations.emplace_back(shop, number, [&, cashNumber](Session& session) {
        handsOver();
        oSettings.CashNumber = cashNumber;
        prepareUserInterface();
        ScriptedUser user;
        ready.give();
        start.await();
        outbox::finish(session, {kinds::cashBookHandOver}, {.user = windowUser()});
        if (testing::Test::HasFailure()) throw Error("told: " + user.told());
      });
    }
    ASSERT_TRUE(walks::allGive(ready, workstations));
    for (std::size_t i = 0; i < workstations.size(); ++i) start.give();
    for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
    EXPECT_EQ(handedOver(), QStringList{voucher}) << "round " << round;
    openAs("PC1", 1);
    EXPECT_EQ(Session().rows<O>(O::state != 0).count(), 0);
    closeShop();
  }
  qunsetenv("FISCAL_PAUSE");
}

// Every kind that an area declares, and so may owe, has a receiver enrolled in the program.
TEST(FollowUpKinds, EachHasAReceiver) {
  ASSERT_FALSE(outbox::declaredKinds().isEmpty());
  for (const QString& kind : outbox::declaredKinds())
    EXPECT_TRUE(outbox::enrolledKinds().contains(kind)) << kind.toStdString() << " has no receiver";
}

}  // namespace
