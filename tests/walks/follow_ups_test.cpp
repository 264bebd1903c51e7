// What follows a stored receipt, closing, cash-book entry or dunning letter (its printout, its hand-over to the fiscal
// program) is done once, whatever moment a kill cuts the program off, and two workstations that finish the same step do
// it once: one table of the outbox's receivers.

#include <csignal>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/engine/connection.h"
#include "data/tables/common/outbox.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/rechnung.h"
#include "driver/grid_driver.h"
#include "driver/scripted_user.h"
#include "frame/application.h"
#include "frame/contracts/money.h"
#include "frame/form.h"
#include "money/closing/windows/closing_steps.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/windows/checkout.h"
#include "money/windows/follow_ups.h"
#include "support/folders.h"
#include "walks/workstation_processes.h"

namespace {

using namespace money;
using B = Bonstati;
using O = Outbox;
using walks::Signal;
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

class FollowUps : public testing::TestWithParam<TestShop::Storage> {
 protected:
  FollowUps() {
    writeFileWhole(calls(), "");
    writeFileWhole(fiscal(), "#!/bin/sh\nsleep ${FISCAL_PAUSE:-0}\necho \"$@\" >> \"$0.calls\"\n");
    QFile::setPermissions(fiscal(), QFile::ReadOwner | QFile::ExeOwner);
    closeShop();
    Installer(shop.path()).addWorkstation(sourcePath("delivery"), "PC3");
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

  /// Runs `step` as the register PC1, in a process of its own that is killed just before its `statement`-th
  /// statement to the database. Answers whether it was killed, and adds what it printed until then to `printed`.
  bool killedBefore(int statement, const std::function<void(Session&, ScriptedUser&)>& step, Printed& printed) {
    const QString printouts = shop.path("printed.txt");
    QFile::remove(printouts);
    Workstation register_(shop, 1, [&](Session& session) {
      handsOver();
      prepareUserInterface();
      ScriptedUser user;
      const auto keep = [&] {
        QStringList texts;
        for (const ::Printout& job : user.printers.jobs) texts << job.text;
        writeFileWhole(printouts, texts.join("\f").toUtf8());
      };
      int sent = 0;
      session.database().connection().listenToStatements([&](const QString&) {
        if (++sent < statement) return;
        keep();
        raise(SIGKILL);
      });
      step(session, user);
      session.database().connection().listenToStatements({});
      keep();
      if (testing::Test::HasFailure()) throw Error("the step met the unexpected");
    });
    const bool ranThrough = register_.endsWell();
    for (const QString& text : QString::fromUtf8(readFile(printouts)).split('\f', Qt::SkipEmptyParts))
      ++(text.contains("Kopie") || text.contains("Nachdruck") ? printed.copies : printed.originals);
    if (!ranThrough) EXPECT_EQ(register_.ending(), "was ended by signal 9") << "statement " << statement;
    return !ranThrough;
  }

  /// The register's next start, which finishes what is owed, answering as a user who looks into the fiscal program
  /// before handing anything over again. Answers what was printed and adds it to `printed`.
  QString nextStart(Printed& printed) {
    openAs("PC1", 1);
    prepareUserInterface();
    ScriptedUser user;
    {
      Session session;
      for (const Row<O>& step : session.rows<O>(O::state != 0).all()) {
        if (step[O::begun_by].isEmpty()) {
          // "Jetzt drucken?"
          if (step[O::kind] == kinds::receiptPrintout || step[O::kind] == kinds::voucherPrintout) user.willAnswer("Ja");
          if (step[O::kind] == kinds::dunningLetter) user.willAnswer("Jetzt drucken");
          continue;
        }
        if (step[O::kind] == kinds::receiptPrintout || step[O::kind] == kinds::voucherPrintout ||
            step[O::kind] == kinds::dunningLetter) {
          user.willAnswer("Kopie drucken");
        } else if (step[O::kind] == kinds::closingReport) {
          user.willAnswer("Nachdruck");
        } else {
          const bool there = std::ranges::any_of(
              handedOver(), [&](const QString& call) { return call.split(' ').contains(step[O::subject].trimmed()); });
          user.willAnswer(there ? "Ist übergeben" : "Jetzt übergeben");
        }
      }
      outbox::finishOwed(session,
                         {kinds::receiptPrintout, kinds::closingReport, kinds::closingHandOver, kinds::cashBookHandOver,
                          kinds::voucherPrintout},
                         deskUser());
      finishClosingSms(session);
      dun(user);
      EXPECT_EQ(session.rows<O>(O::state != 0).count(), 0) << "all is done";
    }
    QStringList texts;
    for (const ::Printout& job : user.printers.jobs) {
      ++(job.text.contains("Kopie") || job.text.contains("Nachdruck") ? printed.copies : printed.originals);
      texts << job.text;
    }
    const QString told = user.told();
    closeShop();
    return told;
  }

  TestShop shop{TestShop::Sample, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, FollowUps, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

// Killed before each statement in turn, a step ends with its printout and its hand-over made once; a copy where the
// original may exist, and only when the user was asked.
TEST_P(FollowUps, AKillAtAnyMomentLeavesEachPrintoutAndHandOverDoneOnce) {
  struct Step {
    const char* name;
    /// What the step stores, as the number of rows that show it.
    std::function<qint64(const Session&)> stored;
    std::function<void(Session&, ScriptedUser&)> run;
    bool printsOut;
    /// Whether a stored one is handed over, and what names it in the fiscal program's calls.
    std::function<QString(const Session&)> handOver;
  };
  const auto sellOne = [](Session& session) {
    session.insert(Row<B>{B::bonnum.to("900001"), B::filiale.to(1), B::kassa_nr.to(1), B::zahlart.to("Bar"),
                          B::betrag.to(45), B::gruppe.to("Handelsware"), B::p_mwst.to(20), B::b_mwst.to(7.5_dec),
                          B::datum.to(today())});
  };
  const std::vector<Step> steps{
      {"receipt",
       [](const Session& session) { return session.rows<B>(B::betrag == 12.34_dec).count(); },
       [](Session& session, ScriptedUser&) {
         const Rows<B> lines{groupLine(programGroup(session, "HW"), 12.34_dec, vatRatesOfSettings())};
         saveandprint(session, {.lines = lines, .payment = {"Bar", "AB", 12.34_dec}});
       },
       true,
       {}},
      {"closing",
       [](const Session& session) { return session.rows<B>(B::bonnum == "900001" && B::losung != 0).count(); },
       [](Session& session, ScriptedUser&) { money::runClosing(session, {}); }, true,
       [](const Session& session) {
         return QString::number(session.find<B>(B::bonnum == "900001").value()[B::losung]) + ' ';
       }},
      {"cash-book entry", [](const Session& session) { return session.rows<Buch>(entry).count(); },
       [](Session&, ScriptedUser& user) {
         user.inDialog("ausgabe", [](Screen entry) {
           entry.type("txtBetrag", "50");
           entry.choose("comboText", "Einlage");
           entry.click("speichern und zurück");
         });
         DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt});
       },
       false, [](const Session& session) { return session.find<Buch>(entry).value()[Buch::belegnr].trimmed(); }},
      {"income voucher", [](const Session& session) { return session.rows<Buch>(entry).count(); },
       [](Session&, ScriptedUser& user) {
         user.inDialog("ausgabe", [](Screen entry) {
           entry.type("txtBetrag", "50");
           entry.choose("comboText", "Einlage");
           entry.click("Einnahmebeleg drucken");
         });
         DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt});
       },
       true, [](const Session& session) { return session.find<Buch>(entry).value()[Buch::belegnr].trimmed(); }},
      {"expense voucher asked for", [](const Session& session) { return session.rows<Buch>(expense).count(); },
       [](Session&, ScriptedUser& user) {
         user.inDialog("ausgabe", [&](Screen entry) {
           entry.type("txtBetrag", "20");
           entry.choose("comboText", "Einlage");
           user.willAnswer("Ja");  // "Den Ausgabebeleg zuvor drucken?"
           entry.click("speichern und zurück");
         });
         DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Expense});
       },
       true, [](const Session& session) { return session.find<Buch>(expense).value()[Buch::belegnr].trimmed(); }},
      {"dunning letter",
       [](const Session& session) { return session.rows<Rechnung>(dunned).count(); },
       [](Session&, ScriptedUser& user) { dun(user, "26ZS9005"); },
       true,
       {}},
  };
  for (const Step& step : steps) {
    bool killed = true;
    for (int statement = 1; killed && statement < 400; ++statement) {
      openAs("PC1", 1);
      {
        Session session;
        session.rows<B>(B::bonnum == "900001").remove();
        session.rows<B>(B::betrag == 12.34_dec).remove();
        session.rows<Buch>(entry).remove();
        session.rows<Buch>(expense).remove();
        session.rows<Rechnung>(Rechnung::rechnum == "26ZS9005")
            .update({Rechnung::mahn1dat.to(QDate()), Rechnung::mstufe.to(1)});
        sellOne(session);
      }
      writeFileWhole(calls(), "");
      closeShop();
      Printed printed;
      killed = killedBefore(statement, step.run, printed);
      const QString told = nextStart(printed);
      const QString at = QString("%1, killed before statement %2").arg(step.name).arg(statement);
      openAs("PC1", 1);
      const Session session;
      const bool stored = step.stored(session) > 0;
      if (!killed) EXPECT_TRUE(stored) << qPrintable(at) << ": a step that ran through stores its action";
      EXPECT_LE(printed.originals, 1) << qPrintable(at);
      EXPECT_EQ(printed.originals + printed.copies >= 1, stored && step.printsOut) << qPrintable(at);
      if (printed.copies > 0)
        EXPECT_THAT(told.toStdString(), testing::HasSubstr("ist nicht bekannt")) << qPrintable(at);
      if (step.handOver) {
        const QStringList calls = handedOver();
        EXPECT_EQ(calls.size(), stored ? 1 : 0) << qPrintable(at) << ": " << qPrintable(calls.join(" | "));
        if (stored && !calls.isEmpty()) EXPECT_TRUE(calls.front().contains(step.handOver(session))) << qPrintable(at);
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
      outbox::owe(session, cashBookHandOverJob(voucher));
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
        outbox::finishOwed(session, {kinds::cashBookHandOver}, deskUser());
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

}  // namespace
