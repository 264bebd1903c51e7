#include "money/closing/rules/closing.h"
#include "data/outbox/as_stored.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <csignal>

#include "core/files.h"
#include "core/paths.h"
#include "data/installation/open_shop.h"
#include "data/outbox/for_tests.h"
#include "data/procedures/workstations.h"
#include "data/tables/common/outbox.h"
#include "data/tables/frame/repolist.h"
#include "data/tables/money/buchaend.h"
#include "driver/giving_up_waits.h"
#include "driver/input_events.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"
#include "frame/dialogs/window_user.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/exports/rules/rzl_export.h"
#include "money/windows/follow_ups.h"
#include "platform/program_hold.h"
#include "printing/printed.h"
#include "shop/kill_at_commit.h"
#include "shop/statement_log.h"
#include "shop/statement_plan.h"
#include "support/web_server.h"

namespace money {
namespace {

using B = Bonstati;
using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

/// The sample shop's cash book stands at the change float of 300, and its last closing has the number 54.
class DailyClosing : public WindowTest {
 protected:
  void sell(const QString& kind, Decimal amount, const std::vector<Assignment>& more = {}) {
    Row<B> line{B::bonnum.to("000001"), B::filiale.to(1),        B::kassa_nr.to(1),
                B::zahlart.to(kind),    B::betrag.to(amount),    B::gruppe.to("Handelsware"),
                B::p_mwst.to(20),       B::b_mwst.to(amount / 6)};
    line.assign(more);
    session.insert(line);
  }
  QStringList todaysPostings() { return postingsFrom(today()); }
  QStringList postingsFrom(QDate day) {
    QStringList postings;
    for (const auto& row : session.rows<Buch>(Buch::datum >= day).all()) {
      postings << QStringList{row[Buch::text], row[Buch::saldo].toString(), row[Buch::buchktnr],
                              QString::number(row[Buch::losung])}
                      .join('|');
    }
    return postings;
  }
  /// As the register's cashier "AB".
  void pressEnter(windows::ClosingArguments arguments = {}) {
    user.inDialog("losung", [](Screen closing) { closing.click("Enter"); });
    if (arguments.ckassier.isEmpty()) arguments.ckassier = "AB";
    DoForm(windows::losung, arguments);
  }
  qint64 stillOpen() { return session.rows<B>(B::losung == 0).count(); }
  /// Closes the open days in a process of its own, which is killed right after the closing's commit.
  void closeAndKill(const ClosingRequest& request = {}) {
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      Session closing{*own};
      closeDays(closing, closingSettings(), request);
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  /// A German shop's fiscal program, which notes its arguments in a file beside it; answers that file.
  QString fiscalProgram() {
    const QString program = shop.path("fiscal.sh");
    writeFileWhole(program, "#!/bin/sh\necho \"$@\" >> \"$0.calls\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    oSettings.CountryCode = "D";
    oSettings.DsFinVk = 1;
    oSettings.DsFinVkProg = program;
    return program + ".calls";
  }
};

TEST_F(DailyClosing, PostsNumbersAndPrintsTheDayOnce) {
  sell("Bar", 45);
  sell("E-Cash", 100);
  sell("E-Cash/Bar", 30);
  sell("Bar", 999, {B::bemerkung.to("STORNO")});
  sell("Bar", 7, {B::kassa_nr.to(2)});
  postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(12)});
  user.inDialog("losung", [](Screen closing) {
    EXPECT_THAT(closing.grid("grdCurLosung").rows(),
                ElementsAre("Linz|17.03.2026|75,00|12,00|45,00|100,00|||30,00|||"));
    EXPECT_EQ(closing.text("txtGessum"), "175,00");
    closing.click("Enter");
  });
  DoForm(windows::losung, {.ckassier = "AB"});
  EXPECT_THAT(todaysPostings(), ElementsAre("Porto|288||0", "Losung|363|2790|55", "E-Cash Losung|463|2790|55",
                                            "E-Cash ausbuchen|363|2781|55"));
  EXPECT_EQ(session.rows<B>(B::losung == 55).count(), 4);
  EXPECT_EQ(stillOpen(), 1);
  EXPECT_THAT(printed(), AllOf(HasText("Abschluss Nr. 55"), HasText("Gesamt 175,00"), HasText("Losung 75,00")));

  user.inDialog("losung", [](Screen closing) {
    EXPECT_FALSE(closing.isEnabled("Enter"));
    closing.click("cmdAbbrechen");
  });
  DoForm(windows::losung);
}

TEST_F(DailyClosing, TheReportStatesEachRatesShareOfItsTakings) {
  sell("Bar", 19.95_dec, {B::b_mwst.to(3.33_dec)});
  sell("Bar", 19.95_dec, {B::b_mwst.to(3.33_dec)});
  pressEnter();
  EXPECT_THAT(printed(), HasText("20 % 6,65 39,90"));
}

// The cash book, which the tax adviser reads too, states each rate's share of a posting, or no rate where it cannot.
TEST_F(DailyClosing, ThePostingsStateEachRatesShareOfTheirTakings) {
  sell("Bar", 479);
  sell("Bar", 50, {B::p_mwst.to(0), B::b_mwst.to(0), B::gruppe.to("Gutschein-")});
  sell("E-Cash", 100, {B::p_mwst.to(10), B::b_mwst.to(9.09_dec)});
  sell("Bar", 20, {B::datum.to(today().addDays(-1)), B::p_mwst.to(10)});
  sell("Bar", 20, {B::datum.to(today().addDays(-1)), B::p_mwst.to(13)});
  sell("Bar", 20, {B::datum.to(today().addDays(-1))});
  pressEnter();
  QStringList rates;
  for (const auto& row : session.rows<Buch>(Buch::losung.in({55, 56})).all()) {
    rates << QStringList{row[Buch::text], row[Buch::haben].toString() + row[Buch::soll].toString(),
                         row[Buch::mwstproz].toString(), row[Buch::davon].toString(), row[Buch::mwst2proz].toString()}
                 .join('|');
  }
  EXPECT_THAT(rates, ElementsAre("Losung|600|0|0|0", "Losung|5290|20|50|0", "E-Cash Losung|1000|10|0|0",
                                 "E-Cash ausbuchen|0100|10|0|0"));
}

TEST_F(DailyClosing, ClosesSeveralDaysWithTheCashDifferenceAndSendsTheTotal) {
  WebServer service;
  oSettings.SmsPoolHost = service.address();
  oSettings.store(&Settings::smsautonum1, QString("436641"));
  oSettings.geldzaehlen = 2;
  sell("Bar", 1000, {B::datum.to(today().addDays(-2))});
  sell("Bar", 234.56_dec);
  service.answer("/php/sendsms.php", "");
  user.inDialog("losung", [](Screen closing) {
    EXPECT_EQ(closing.text("txtDiff"), "-2,50");
    EXPECT_FALSE(closing.isEnabled("cmdAbbrechen"));
    closing.picture("closing_with_count");
    closing.click("Enter");
  });
  DoForm(windows::losung, {.ckassier = "AB", .zahlsumme = 1532.06_dec});
  EXPECT_THAT(
      postingsFrom(today().addDays(-2)),
      testing::IsSupersetOf({"Losung|1316.5|2790|55", "Losung|1534.56|2790|56", "Kassadifferenz|1532.06|7840|0"}));
  EXPECT_EQ(session.find<Buch>(Buch::losung == 55).value()[Buch::datum], today().addDays(-2));
  ASSERT_EQ(service.requests().size(), 2);
  EXPECT_EQ(service.requests()[0].query.queryItemValue("message", QUrl::FullyDecoded), "LOSUNG 1235 17.03.2026");
}

// The count tells what to book, so that the cash book holds what stays in the drawers: each drawer's float, once, and
// the deposit. A branch's second register has a drawer and a float of its own.
TEST_F(DailyClosing, ATillCountedRightClosesExactlyInEveryBranch) {
  oSettings.geldzaehlen = 1;
  session.rows<Buch>(Buch::filiale == 2).remove();  // a branch that has never booked its float
  for (const auto& [branch, register_] : {std::pair{1, 1}, {2, 1}, {1, 2}}) {
    oSettings.ShopNumber = branch;
    oSettings.CashNumber = register_;
    sell("Bar", 45, {B::filiale.to(branch), B::kassa_nr.to(register_)});
    user.inDialog("losung", [&](Screen closing) {
      EXPECT_EQ(closing.text("txtDiff"), "0,00") << branch;
      EXPECT_EQ(closing.text("lblexact"), "exakt") << branch;
      EXPECT_EQ(closing.text("txtBankein"), "45,00") << branch;
      const QString floatFirst =
          branch == 2 || register_ == 2
              ? QString(
                    "Das Wechselgeld von %1 dieser Lade (Kassa %2) steht noch nicht im Kassabuch: einmal an "
                    "dieser Kassa als Einnahme buchen, etwa mit dem Text „Abhebung Bank“. ")
                    .arg("300,00")
                    .arg(register_)
              : "";
      EXPECT_EQ(closing.text("lblBuchen"), floatFirst +
                                               "Die Bankeinzahlung von 45,00 nach dem Abschluss als Ausgabe "
                                               "„Bankeinzahlung Tagesabschluss“ ins Kassabuch buchen; dann hält es, "
                                               "wie die Lade, das Wechselgeld.")
          << branch;
      if (branch == 2) closing.picture("closing_advice");
      if (register_ == 2) closing.picture("closing_advice_second_register");
      closing.click("cmdAbbrechen");
    });
    DoForm(windows::losung, {.ckassier = "AB", .zahlsumme = 345});  // the change float and today's cash
    session.rows<B>(B::losung == 0).remove();
  }
}

// Between closings the drawer goes back to its float: what the shop pays, takes from the bank or carries there by hand
// is in the book, and what a closing posts (a card's takings booked out, a difference, its deposit) left no drawer.
TEST_F(DailyClosing, EachClosingOfADayCountsWhatLeftTheDrawerSinceTheOneBefore) {
  oSettings.geldzaehlen = 2;
  const auto book = [&](const QString& text, Field<Buch, Decimal> side, Decimal amount) {
    postEntry(session, {Buch::text.to(text), side.to(amount)});
  };
  const auto close = [&](Decimal counted, const QString& payouts, const QString& state, const QString& advice) {
    user.inDialog("losung", [&](Screen closing) {
      EXPECT_EQ(closing.text("txtAusSum"), payouts);
      EXPECT_EQ(closing.text("lblexact"), state);
      EXPECT_THAT(closing.text("lblBuchen"), HasText(advice));
      closing.click("Enter");
    });
    DoForm(windows::losung, {.ckassier = "AB", .zahlsumme = counted});
  };
  book("Porto", Buch::soll, 12);
  sell("E-Cash", 100);
  close(287, "12,00", "Minus-Bestand", "Der Lade fehlen 13,00 bis zum Wechselgeld");
  book("Abhebung Bank", Buch::haben, 13);  // back to the float
  sell("Bar", 45);
  close(345, "0,00", "exakt", "Die Bankeinzahlung von 45,00");
  book(closingDepositText, Buch::soll, 45);
  sell("Bar", 10);
  book("Porto", Buch::soll, 2.5_dec);
  close(307.5_dec, "2,50", "exakt", "Die Bankeinzahlung von 7,50");

  EXPECT_THAT(
      todaysPostings(),
      ElementsAre("Porto|288||0", "Losung|288|2790|55", "E-Cash Losung|388|2790|55", "E-Cash ausbuchen|288|2781|55",
                  "Kassadifferenz|287|7840|0", "Abhebung Bank|300||0", "Losung|345|2790|56",
                  "Bankeinzahlung Tagesabschluss|300||0", "Porto|297.5||0", "Losung|307.5|2790|57"));
  const Screen day = open(windows::tagsicht);
  EXPECT_THAT(day.grid("grdCurBeleg").rows(), ElementsAre(HasText("Porto|12,00"), HasText("Porto|2,50")));
  EXPECT_EQ(day.text("txtSumAusgabe"), "14,50");
}

// A day closed late is booked on that day, so the old year's takings stay in its book, and is closed on its own:
// the register names it at its start, and a count of the drawer leaves the new day's cash in it. Before the day's
// first receipt the register has no cashier: the closing asks who closes, whom its postings name.
TEST_F(DailyClosing, ALateClosingBooksTheOldYearsTakingsInTheOldYear) {
  oSettings.geldzaehlen = 1;
  shop.clock.set({{2026, 12, 31}, {17, 0}});
  sell("Bar", 145, {B::datum.to(today())});
  shop.clock.set({{2027, 1, 2}, {9, 0}});
  sell("Bar", 50, {B::datum.to(today())});

  EXPECT_THAT(open(windows::dIzaraZiDuviz).text("lblOffenerTag"), HasText("Der 31.12.2026 ist an dieser Kasse"));
  user.inDialog("losung", [&](Screen closing) {
    EXPECT_THAT(closing.text("lblJahreswechsel"), HasText("bis zum 31.12.2026 einzeln abschließen"));
    EXPECT_FALSE(closing.isEnabled("Enter"));
    closing.choose("comboDatum", "31.12.2026");
    EXPECT_EQ(closing.text("txtDiff"), "0,00");
    EXPECT_EQ(closing.text("txtBankein"), "145,00");
    closing.click("Enter");
    EXPECT_THAT(user.told(), HasText("Bitte den Bearbeiter des Abschlusses wählen."));
    EXPECT_FALSE(session.find<Buch>(Buch::losung == 55));
    closing.picture("losung_late");
    closing.choose("comboBearbeiter", "AB");
    closing.click("Enter");
  });
  DoForm(windows::losung, {.zahlsumme = 495});
  const Row<Buch> losung = session.find<Buch>(Buch::losung == 55).value();
  EXPECT_EQ(losung[Buch::datum], QDate(2026, 12, 31));
  EXPECT_EQ(losung[Buch::bearbeiter], "AB");
  EXPECT_TRUE(losung[Buch::belegnr].startsWith("2612K")) << losung[Buch::belegnr];
  EXPECT_EQ(carryOver(session, 1, {2027, 1, 1}).balance, 445);

  sell("Bar", 20, {B::datum.to(QDate(2026, 12, 30)), B::bonnum.to("000002")});
  EXPECT_THAT([&] { closeDays(session, closingSettings(), {}); },
              testing::ThrowsMessage<Refusal>(testing::HasSubstr("bis zum 30.12.2026")));
}

// A branch's history grows by thousands of lines a month: the register's first open day, and the late closing of it,
// are read from the register's open lines alone.
TEST_F(DailyClosing, TheOpenDayAndItsLateClosingReadOnlyTheOpenLines) {
  const QDate open = today().addDays(-3);
  {
    Transaction transaction{session};
    for (int i = 0; i < 3000; ++i)
      sell("Bar", 1, {B::datum.to(today().addDays(-1 - i % 400)), B::losung.to(40 + i % 14), B::bonnum.to("1")});
    transaction.commit();
  }
  sell("Bar", 10, {B::datum.to(open), B::bonnum.to("2")});
  sell("Bar", 20, {B::bonnum.to("3")});

  Connection& connection = session.database().connection();
  std::vector<Sql> reads;
  connection.listenToPrepared([&](const Sql& statement) {
    if (statement.text.contains("\"bonstati\"")) reads.push_back(statement);
  });
  EXPECT_EQ(firstOpenDayBefore(session, 1, 1, today()), open);
  EXPECT_EQ(closeDays(session, {}, {.days = B::datum == open}).days.size(), 1);
  connection.listenToPrepared({});
  ASSERT_GE(reads.size(), 2);
  for (const Sql& read : reads) {
    const StatementPlan plan = planOf(connection, read);
    EXPECT_THAT(plan.walked, testing::IsEmpty()) << read.text << '\n' << plan.plan;
    EXPECT_FALSE(visitsFarMore(plan, connection.isServer()))
        << read.text << '\n'
        << plan.plan << plan.work << " for " << plan.returned << " rows";
  }
  EXPECT_EQ(firstOpenDayBefore(session, 1, 1, today()), QDate());
}

// A reprint of a month's closings reads the month's lines once, for its days' takings and the closings that took them:
// each day's closings, sought among the month's lines by the range of their dates, read all of them again.
TEST_F(DailyClosing, AReprintOfAMonthReadsItsLinesOnce) {
  const Period month{today().addDays(-29), today()};
  {
    Transaction transaction{session};
    for (int i = 0; i < 1200; ++i)
      sell("Bar", 1, {B::datum.to(month.from.addDays(i % 30)), B::losung.to(60 + i % 30), B::bonnum.to("1")});
    transaction.commit();
  }
  Connection& connection = session.database().connection();
  std::vector<Sql> reads;
  connection.listenToPrepared([&](const Sql& statement) {
    if (statement.text.contains("\"bonstati\"")) reads.push_back(statement);
  });
  const ClosingSheet sheet = closingSheet(session, linesOfDays(month));
  connection.listenToPrepared({});
  EXPECT_EQ(sheet.days.size(), 30);
  ASSERT_FALSE(reads.empty());
  for (const Sql& read : reads) {
    const StatementPlan plan = planOf(connection, read);
    EXPECT_FALSE(visitsFarMore(plan, connection.isServer()))
        << read.text << '\n'
        << plan.plan << plan.work << " for " << plan.returned << " rows";
  }
}

// An entry that a closing counted stays as it was counted: a counter-entry and a new entry of today book its change.
// An entry of a day still open is changed in place, and its old and new values are kept with who and when. Each goes
// to the fiscal program, and the entry's window says beforehand which it will be.
TEST_F(DailyClosing, AChangeOfACountedEntryIsBookedAndOneOfAnOpenDayRecorded) {
  const QString calls = fiscalProgram();
  const auto book = [&](const QString& text, Decimal amount, const QString& account) {
    return postEntry(session, {Buch::text.to(text), Buch::soll.to(amount), Buch::buchktnr.to(account),
                               Buch::bearbeiter.to("AB")})
        .row;
  };
  const Row<Buch> porto = book("Porto", 12.5_dec, "7390");
  sell("Bar", 45);
  pressEnter();
  const Row<Buch> cleaning = book("Reinigung", 20, "7210");
  const auto change = [&](const Row<Buch>& entry, const QString& amount, const QString& note) {
    user.inDialog("ausgabe", [&](Screen dialog) {
      EXPECT_THAT(dialog.text("lblAenderung"), HasText(note));
      dialog.type("txtBetrag", amount);
      user.willAnswer("Nein");
      dialog.click("speichern und zurück");
    });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Expense, .recno = entry.recno()});
  };
  change(porto, "2,50", "als Gegenbuchung und neue Buchung von heute gebucht");
  change(cleaning, "15", "mit dem alten und dem neuen Wert");

  EXPECT_EQ(session.findRecno<Buch>(porto.recno()).value()[Buch::soll], 12.5_dec);
  EXPECT_THAT(todaysPostings(), ElementsAre("Porto|287.5|7390|0", "Losung|332.5|2790|55", "Reinigung|317.5|7210|0",
                                            "Storno Porto|330|7390|0", "Porto|327.5|7390|0"));
  const auto numbers = session.rows<Buch>(Buch::datum == today()).distinct(Buch::belegnr);
  ASSERT_EQ(numbers.size(), 5);
  const Row<Buchaend> logged = session.find<Buchaend>(Buchaend::belegnr == cleaning[Buch::belegnr]).value();
  EXPECT_EQ(logged[Buchaend::vorher], "Soll: 20");
  EXPECT_EQ(logged[Buchaend::nachher], "Soll: 15");
  EXPECT_EQ(logged[Buchaend::bearbeiter], "AB");
  EXPECT_EQ(logged[Buchaend::geaendert], now());
  EXPECT_FALSE(session.find<Buchaend>(Buchaend::belegnr == porto[Buch::belegnr]));
  const auto voucherOf = [&](const QString& text) {
    return session.find<Buch>(Buch::text == text && Buch::datum == today() && Buch::soll != 12.5_dec)
        .value()[Buch::belegnr];
  };
  EXPECT_EQ(readFile(calls),
            QString("55 %1\n%2\n%3\n%4\n")
                .arg(voucherOf("Losung"), voucherOf("Storno Porto"), voucherOf("Porto"), cleaning[Buch::belegnr])
                .toUtf8());
}

// Whatever field of a counted entry changes, its register and branch too, it stays as counted and the change is
// booked anew. No entry is dated before the day of a closing, which has counted that day's cash, nor moved there; and
// what an open day's entry changes is logged field by field.
TEST_F(DailyClosing, ACountedEntryChangesOnlyByNewEntriesAndNoneIsDatedIntoACountedDay) {
  const Row<Buch> porto = postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(12.5_dec),
                                              Buch::buchktnr.to("7390"), Buch::bearbeiter.to("AB")})
                              .row;
  sell("Bar", 45);
  pressEnter();
  const std::pair<FieldInfo, Value> changes[] = {{Buch::cashnum, 9}, {Buch::filiale, 2}, {Buch::text, "Briefmarken"}};
  for (const auto& [field, value] : changes) {
    Row<Buch> entry = session.findRecno<Buch>(porto.recno()).value();
    entry.setValue(field, value);
    const Amended amended = amendEntry(session, entry, "AB");
    EXPECT_EQ(amended.handOvers.size(), 2) << field.name;
    EXPECT_EQ(Value::compare(amended.entry.value(field), value), 0) << field.name;
    const Row<Buch> kept = session.findRecno<Buch>(porto.recno()).value();
    EXPECT_EQ(QString("%1|%2|%3").arg(kept[Buch::filiale]).arg(kept[Buch::cashnum]).arg(kept[Buch::text]), "1|1|Porto")
        << field.name;
  }
  EXPECT_FALSE(session.find<Buchaend>(Buchaend::belegnr == porto[Buch::belegnr]));

  const auto dated = [&](QDate day) {
    return [&, day] { postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(1), Buch::datum.to(day)}); };
  };
  EXPECT_THAT(dated(today().addDays(-1)),
              testing::ThrowsMessage<Refusal>(testing::HasSubstr("bis zum 17.03.2026 abgeschlossen")));
  Row<Buch> late = postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(2), Buch::bearbeiter.to("AB")}).row;
  EXPECT_THAT([&] { amendEntry(session, Row<Buch>(late).set(Buch::datum, today().addDays(-1)), "AB"); },
              testing::ThrowsMessage<Refusal>(testing::HasSubstr("nicht mehr auf den 16.03.2026")));
  amendEntry(session, late.set(Buch::cashnum, 9).set(Buch::soll, 3), "CD");
  const Row<Buchaend> logged = session.find<Buchaend>(Buchaend::belegnr == late[Buch::belegnr]).value();
  EXPECT_EQ(logged[Buchaend::vorher], "Kassa: 1\nSoll: 2");
  EXPECT_EQ(logged[Buchaend::nachher], "Kassa: 9\nSoll: 3");
}

// What the book gave an entry (its voucher number, its balance, the closing that posted it) no change takes, whether a
// closing has counted the entry or not; nothing is stored or logged for it.
TEST_F(DailyClosing, NoChangeTakesAnEntrysVoucherNumberBalanceOrClosing) {
  const auto book = [&] {
    return postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(2), Buch::bearbeiter.to("AB")}).row;
  };
  const Row<Buch> counted = book();
  sell("Bar", 45);
  pressEnter();
  const Row<Buch> open = book();
  const qint64 entries = session.rows<Buch>().count();
  const std::pair<FieldInfo, Value> changes[] = {
      {Buch::belegnr, "26/000001"}, {Buch::saldo, 999999}, {Buch::losung, 77}};
  for (const Row<Buch>& entry : {counted, open}) {
    for (const auto& [field, value] : changes) {
      Row<Buch> changed = session.findRecno<Buch>(entry.recno()).value();
      changed.setValue(field, value);
      changed.set(Buch::soll, 3);
      EXPECT_THAT([&] { amendEntry(session, changed, "AB"); },
                  testing::ThrowsMessage<Refusal>(testing::HasSubstr("bleibt mit ihrer Belegnummer, ihrem Saldo")))
          << field.name;
      const Row<Buch> kept = session.findRecno<Buch>(entry.recno()).value();
      EXPECT_EQ(Value::compare(kept.value(field), entry.value(field)), 0) << field.name;
      EXPECT_EQ(kept[Buch::soll], 2) << field.name;
    }
    EXPECT_FALSE(session.find<Buchaend>(Buchaend::belegnr == entry[Buch::belegnr]));
  }
  EXPECT_EQ(session.rows<Buch>().count(), entries);
}

// After a restart the register has no cashier yet: an entry names who booked it before it is stored.
TEST_F(DailyClosing, AnEntryIsStoredOnlyWithWhoBookedIt) {
  user.inDialog("ausgabe", [&](Screen entry) {
    entry.type("txtBetrag", "50");
    entry.choose("comboText", "Einlage");
    entry.click("speichern und zurück");
    EXPECT_THAT(user.told(), HasText("Bitte den Bearbeiter der Buchung wählen."));
    EXPECT_FALSE(session.find<Buch>(Buch::datum == today()));
    entry.choose("comboBearbeiter", "AB");
    entry.click("speichern und zurück");
  });
  DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt});
  EXPECT_EQ(session.find<Buch>(Buch::datum == today()).value()[Buch::bearbeiter], "AB");
}

// A new cash-book entry reaches the fiscal program whichever button stores it, and a closing with its voucher.
TEST_F(DailyClosing, TellsTheFiscalProgramNumberAndVoucher) {
  const QString calls = fiscalProgram();
  for (const char* button : {"speichern und zurück", "Einnahmebeleg drucken"}) {
    user.inDialog("ausgabe", [&](Screen entry) {
      entry.type("txtBetrag", "50");
      entry.choose("comboText", "Einlage");
      entry.click(button);
    });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
  }
  EXPECT_THAT(printed(), HasText("2603K0002"));
  sell("Bar", 45);
  pressEnter();
  EXPECT_EQ(readFile(calls), "2603K0001\n2603K0002\n55 2603K0003\n");
}

// The process ends between the closing's commit and its report: opening the closing again, or the register, asks
// about the report, which may have been printed, prints it as a reprint, and hands the closing over, once.
TEST_F(DailyClosing, AClosingKilledAfterItsCommitIsPrintedAndHandedOverByTheNextStart) {
  const QString calls = fiscalProgram();
  const auto openClosing = [&] {
    user.inDialog("losung", [](Screen closing) { closing.click("cmdAbbrechen"); });
    DoForm(windows::losung, {.ckassier = "AB"});
  };
  const auto openRegister = [&] { open(windows::dIzaraZiDuviz).close(); };
  qint64 number = 55;
  for (const auto& start : {std::function<void()>(openClosing), std::function<void()>(openRegister)}) {
    sell("Bar", 45);
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      Session closing{*own};
      closeDays(closing, closingSettings(), {});
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(stillOpen(), 0);
    EXPECT_EQ(printed(), "");

    user.willAnswer("Nachdruck");
    start();
    EXPECT_THAT(
        user.told(),
        HasText(QString("Nr. %1 ist gespeichert. Ob sein Bericht gedruckt wurde, ist nicht bekannt").arg(number)));
    EXPECT_THAT(printed(), AllOf(HasText(QString("Abschluss Nr. %1").arg(number)), HasText("Nachdruck")));
    EXPECT_THAT(QString::fromLatin1(readFile(calls)), HasText(QString("%1 2603K").arg(number)));
    const QByteArray handedOver = readFile(calls);
    start();
    EXPECT_EQ(printed(), "") << "done once";
    EXPECT_EQ(user.told(), "");
    EXPECT_EQ(readFile(calls), handedOver);
    ++number;
  }
}

/// The staff's numbers, told of each closing by the pool service.
class ClosingSms : public DailyClosing {
 protected:
  void SetUp() override {
    DailyClosing::SetUp();
    oSettings.SmsPoolHost = pool.address();
    pool.answer("/php/sendsms.php", "");
    oSettings.store(&Settings::smsautonum1, QString("436641"));
    oSettings.store(&Settings::smsautonum2, QString("436642"));
  }
  /// The numbers that the pool service was sent the closing's SMS for, since `forget`.
  QStringList sent() const {
    QStringList numbers;
    for (qsizetype request = seen; request < pool.requests().size(); ++request)
      numbers << pool.requests()[request].query.queryItemValue("number");
    return numbers;
  }
  void forget() { seen = pool.requests().size(); }
  /// The staff SMS of either service that this workstation owes, or (`inDoubt`) has in doubt.
  std::vector<messaging::MessageJob> staffSms(bool inDoubt) {
    std::vector<messaging::MessageJob> left =
        messaging::messagesLeft(session, {messaging::staffSmsKind(messaging::SmsService::Pool),
                                          messaging::staffSmsKind(messaging::SmsService::Channel)});
    std::erase_if(left, [&](const messaging::MessageJob& message) { return message.job().inDoubt() != inDoubt; });
    return left;
  }

  WebServer pool;
  qsizetype seen = 0;
};

// A closing killed after its commit, at each moment of its staff SMS. Each goes out once by the next chance (the
// register's start, else the closing's), or the user is asked about it by name; none is lost unseen or sent twice.
TEST_F(ClosingSms, AKillAfterTheClosingsCommitLeavesEachSmsSentOnceOrAskedAbout) {
  using Moment = Connection::CommitMoment;
  const auto openRegister = [&] { open(windows::dIzaraZiDuviz).close(); };
  const auto openClosing = [&] {
    user.inDialog("losung", [](Screen closing) { closing.click("cmdAbbrechen"); });
    DoForm(windows::losung, {.ckassier = "AB"});
  };
  struct Case {
    const char* moment;
    int commit;  // of the closing: its own, then for each SMS its hand-over and its end
    Moment at;
    size_t owed;
    size_t inDoubt;
    QString answer;  // to the question about the one in doubt
    QStringList sentByTheClosing;
    QStringList sentAfterwards;
    bool byRegister;
  };
  const QStringList both{"436641", "436642"};
  const std::vector<Case> cases{
      {"after the closing's commit, before an SMS is handed over", 1, Moment::Answered, 2, 0, "", {}, both, true},
      {"after the first is handed over, before the service has it",
       2,
       Moment::Answered,
       1,
       1,
       "Nicht angekommen",
       {},
       both,
       false},
      {"after the service has taken the first", 3, Moment::Sending, 1, 1, "Angekommen", {"436641"}, {"436642"}, true},
      {"after the service has taken both", 5, Moment::Sending, 0, 1, "Angekommen", both, {}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.moment);
    sell("Bar", 45);
    const auto sentByTheClosing = seenBeforeKill(
        test.commit, test.at,
        [&](Session& closing) {
          closeDays(closing, closingSettings(), {});
          finishClosingSms(closing);
        },
        [&] { return sent(); });
    ASSERT_TRUE(sentByTheClosing) << "the closing was not killed";
    EXPECT_EQ(*sentByTheClosing, test.sentByTheClosing);
    EXPECT_EQ(stillOpen(), 0);
    EXPECT_EQ(staffSms(false).size(), test.owed);
    EXPECT_EQ(staffSms(true).size(), test.inDoubt);

    // The report was begun with the commit, so its question comes first; then the SMS in doubt, by name.
    user.willAnswer("Nicht drucken");
    if (test.inDoubt != 0) user.willAnswer(test.answer);
    test.byRegister ? openRegister() : openClosing();
    const QString told = user.told();
    EXPECT_EQ(told.count("(Tagesabschluss Nr. "), qsizetype(test.inDoubt)) << "only the question names it";
    if (test.inDoubt != 0) {
      EXPECT_THAT(told, HasText("Nicht angekommen: sie wird dann noch einmal gesendet."));
    }
    EXPECT_EQ(sent(), test.sentAfterwards);
    forget();
    openRegister();
    openClosing();
    EXPECT_EQ(user.told(), "");
    EXPECT_EQ(sent(), QStringList());
    EXPECT_TRUE(staffSms(false).empty());
    EXPECT_TRUE(staffSms(true).empty());
  }
}

// The service refuses the closing's SMS: the user reads what is stored, and it is not sent again, neither then nor by
// the register's start. An SMS that the desktop owes goes by its own channel and stays the desktop's.
TEST_F(ClosingSms, ARefusedSmsIsToldWithWhatIsStoredAndTheDesktopsStaysOwed) {
  WebServer channel;
  oSettings.SmsServiceHost = channel.address();
  oSettings.SendXmlSms = 1;
  {
    Transaction transaction{session};
    messaging::oweStaffSms(session, messaging::SmsService::Channel, "KUNDE NEU für Neu", "Hinweis");
    transaction.commit();
  }
  pool.answer("/php/sendsms.php", "", 500);
  sell("Bar", 45);
  pressEnter();
  EXPECT_THAT(user.told(), HasText("Die SMS an 436642 (Tagesabschluss Nr. 55, „LOSUNG 45 17.03.2026“) wurde nicht "
                                   "gesendet und geht nicht noch einmal; der Tagesabschluss ist gespeichert.\n"
                                   "Die SMS konnte nicht gesendet werden!"));
  takeErrorLog();
  EXPECT_EQ(sent(), QStringList({"436641", "436642"}));
  forget();
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(sent(), QStringList());
  EXPECT_TRUE(channel.requests().empty());
  const auto owed = staffSms(false);
  ASSERT_EQ(owed.size(), 2);
  EXPECT_EQ(owed.front().as<messaging::SmsMessage>()->text, "KUNDE NEU für Neu");
}

// A pool service that nothing answers has had none of the closing's SMS: each stays owed, told once with what is
// stored, and both go with the register's start once the service is there.
TEST_F(ClosingSms, APoolThatCannotBeReachedLeavesEachOwed) {
  oSettings.SmsPoolHost = "http://127.0.0.1:1";
  sell("Bar", 45);
  pressEnter();
  const QString told = user.told();
  EXPECT_EQ(told.count("Die SMS an die Mitarbeiter sind nicht gesendet. Der Tagesabschluss ist gespeichert; die SMS "
                       "werden beim nächsten Start der Kasse"),
            1)
      << "told once, the other left untried";
  EXPECT_THAT(told, Not(HasText("geht nicht noch einmal")));
  takeErrorLog();
  EXPECT_EQ(staffSms(false).size(), 2u);
  oSettings.SmsPoolHost = pool.address();
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(sent(), QStringList({"436641", "436642"}));
  EXPECT_TRUE(staffSms(false).empty());
}

// A pool service that takes the closing's SMS and keeps trickling its answer: a window says whom the closing waits for
// and since when, and the cashier gives each wait up. What went out whole stays in doubt, asked about by name at the
// register's start, and does not go again.
TEST_F(ClosingSms, AWaitForATricklingPoolIsShownAndGivenUp) {
  pool.trickle("/php/sendsms.php", "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n");
  sell("Bar", 45);
  {
    // Each once the service has had it whole.
    const GivingUpWaits cashier([&](qsizetype givenUp) { return pool.requests().size() > seen + givenUp; });
    pressEnter();
    ASSERT_EQ(cashier.said.size(), 2) << "one window for each SMS";
    EXPECT_THAT(cashier.said.front(),
                HasText("Warten auf Server 127.0.0.1 seit " + now().toString("HH:mm:ss") + ".\nMit „abbrechen“"));
  }
  EXPECT_EQ(user.told().count("doch es kam keine Antwort"), 2);
  takeErrorLog();
  EXPECT_EQ(sent(), QStringList({"436641", "436642"}));
  EXPECT_EQ(staffSms(true).size(), 2u);
  forget();
  user.willAnswer("Angekommen");
  user.willAnswer("Angekommen");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told().count("(Tagesabschluss Nr. 55"), 2) << "each is asked about by name";
  EXPECT_EQ(sent(), QStringList());
  EXPECT_TRUE(staffSms(true).empty());
}

// The pool service took the closing's SMS and broke off its answer: it may have sent them, so each is in doubt, told
// so, and asked about by name before it goes again; "Nicht angekommen" sends it once more. None is told as refused.
TEST_F(ClosingSms, ASmsThatThePoolTookAndNeverAnsweredIsInDoubtUntilTheUserSays) {
  pool.answerRaw("/php/sendsms.php", "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nabc");
  sell("Bar", 45);
  pressEnter();
  EXPECT_THAT(user.told(), AllOf(HasText("doch es kam keine Antwort"), Not(HasText("geht nicht noch einmal"))));
  takeErrorLog();
  EXPECT_EQ(sent(), QStringList({"436641", "436642"}));
  EXPECT_EQ(staffSms(true).size(), 2u);
  forget();
  pool.answer("/php/sendsms.php", "");
  user.willAnswer("Angekommen");
  user.willAnswer("Nicht angekommen");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told().count("(Tagesabschluss Nr. 55"), 2) << "each is asked about by name";
  EXPECT_EQ(sent(), QStringList{"436642"});
  EXPECT_TRUE(staffSms(true).empty());
  EXPECT_TRUE(staffSms(false).empty());
}

/// A firm that hands every closing to its accounting program, and a day with an invoice paid by payment form, which
/// the export writes into the closing's booking file.
class ClosingExport : public DailyClosing {
 protected:
  void SetUp() override {
    DailyClosing::SetUp();
    oSettings.ClientToCode = "DORVANT";
    oSettings.FibuExportType = "RZL";
  }
  void sellOnInvoice(qint64 number) {
    sell("Zahlschein", 120,
         {B::kd_nr.to(100001), B::rechnum.to(QString("26ZS%1").arg(number, 4, 10, QChar('0'))), B::rechnung.to(true)});
  }
  static QString bookings(qint64 number) {
    return pathWithin(rzlFolder(), QString("yol_to_rzl_bu_%1_fil1.txt").arg(number));
  }
  /// Whether the closing's booking file was written since it was last taken away; takes it away.
  static bool taken(qint64 number) { return QFile::remove(bookings(number)); }
  void openRegister() { open(windows::dIzaraZiDuviz).close(); }
  void openClosing() {
    user.inDialog("losung", [](Screen closing) { closing.click("cmdAbbrechen"); });
    DoForm(windows::losung, {.ckassier = "AB"});
  }
};

// A closing killed after its commit, at each moment of its export. The export is written once by the next chance (the
// register's start, else the closing's), or, begun and not known done, the user is asked about it by name and it is
// written only if the user says so; it is never lost unseen nor written a second time.
TEST_F(ClosingExport, AKillAfterTheClosingsCommitLeavesItsExportWrittenOnceOrAskedAbout) {
  using Moment = Connection::CommitMoment;
  struct Case {
    const char* moment;
    int commit;  // of the closing: its own, then the export's begin; 0: the first once its file is written
    Moment at;
    bool writtenByTheClosing;
    QString answer;  // to the question about the one begun; none where it was not begun
    bool writtenAfterwards;
    bool byRegister;
  };
  const std::vector<Case> cases{
      {"after the closing's commit, before the export is begun", 1, Moment::Answered, false, "", true, true},
      {"after the export is begun, before its files", 2, Moment::Answered, false, "Ist übergeben", false, false},
      {"after the export is begun, before its files", 2, Moment::Answered, false, "Jetzt übergeben", true, true},
      {"after its files, before it is known done", 0, Moment::Sending, true, "Ist übergeben", false, true},
  };
  qint64 number = 55;
  for (const Case& test : cases) {
    SCOPED_TRACE(QString("%1: %2").arg(test.moment, test.answer).toStdString());
    sellOnInvoice(number);
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      Session closing{*own};
      if (test.commit != 0) killAtCommit(closing, test.commit, test.at);
      const QString file = bookings(number);
      if (test.commit == 0) {
        closing.database().connection().breakInAtCommit([&](Moment now) {
          if (now == test.at && QFile::exists(file)) raise(SIGKILL);
          return false;
        });
      }
      closeDays(closing, closingSettings(), {});
      outbox::finish(closing, {kinds::closingExport}, {.user = windowUser()});
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(stillOpen(), 0);
    EXPECT_EQ(taken(number), test.writtenByTheClosing);

    // The report was begun with the commit, so its question comes first; then the export begun, by name.
    user.willAnswer("Nicht drucken");
    if (!test.answer.isEmpty()) user.willAnswer(test.answer);
    test.byRegister ? openRegister() : openClosing();
    const QString asked = QString(
                              "Der Tagesabschluss Nr. %1 wurde vielleicht schon an die Buchhaltung übergeben: die "
                              "Übergabe wurde begonnen, aber nie als erledigt vermerkt. Bitte sehen Sie in der "
                              "Buchhaltung nach.")
                              .arg(number);
    const QString told = user.told();
    EXPECT_EQ(told.count("Buchhaltung übergeben"), test.answer.isEmpty() ? 0 : 1);
    if (!test.answer.isEmpty()) {
      EXPECT_THAT(told, HasText(asked));
    }
    EXPECT_EQ(taken(number), test.writtenAfterwards);
    openRegister();
    openClosing();
    EXPECT_EQ(user.told(), "");
    EXPECT_FALSE(taken(number)) << "written once";
    ++number;
  }
}

// The export's folder cannot be made: the user reads what is stored and how the export is finished, and the
// register's next start writes it, once.
TEST_F(ClosingExport, AFailedExportSaysWhatIsStoredAndIsWrittenByTheRegistersNextStart) {
  const QString folder = QDir::cleanPath(rzlFolder());
  writeFileWhole(folder, "");
  sellOnInvoice(55);
  user.willAnswer("Überspringen");
  pressEnter();
  EXPECT_THAT(user.told(),
              HasText("Der Tagesabschluss Nr. 55 ist gespeichert.\nEr wurde nicht an die Buchhaltung übergeben. Die "
                      "Übergabe wird, wenn Sie sie überspringen, beim nächsten Start der Kasse oder des "
                      "Tagesabschlusses wieder angeboten."));
  EXPECT_THAT(printed(), HasText("Abschluss Nr. 55"));
  ASSERT_TRUE(QFile::remove(folder));
  openRegister();
  EXPECT_EQ(user.told(), "");
  EXPECT_TRUE(taken(55));
  openRegister();
  openClosing();
  EXPECT_EQ(user.told(), "");
  EXPECT_FALSE(taken(55)) << "written once";
}

// The database fails while the closing's export writes: the user reads why, that the closing is stored and how its
// export is finished, never that nothing was stored or to try again; the register's next start writes it, once. On
// the server the line is ended by the server, on the container another workstation holds the file.
TEST_F(ClosingExport, AnExportThatTheDatabaseCutsOffSaysThatTheClosingIsStored) {
  sellOnInvoice(55);
  Connection& connection = session.database().connection();
  const auto other = openShopDatabase();
  bool cut = false;
  connection.listenToStatements([&](const QString& statement) {
    if (cut || !statement.startsWith(R"(UPDATE "bonstati" SET "kurznam")")) return;
    cut = true;
    if (!session.database().isServer())
      throw DataError({DataFailure::Busy, connection.place(), {}, "database is locked"});
    other->connection().read({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                              "AND application_name LIKE 'yolzelto-%'"},
                             [](const QSqlQuery&) {});
  });
  user.willAnswer("Überspringen");
  pressEnter();
  connection.listenToStatements({});
  ASSERT_TRUE(cut);
  EXPECT_THAT(user.told(), AllOf(HasText(connection.place() + " ist "),
                                 HasText("Der Tagesabschluss Nr. 55 ist gespeichert.\nEr wurde nicht an "
                                         "die Buchhaltung übergeben. Die Übergabe wird"),
                                 Not(HasText("erneut")), Not(HasText("nichts gespeichert"))));
  takeErrorLog();
  openRegister();
  EXPECT_EQ(user.told(), "");
  EXPECT_TRUE(taken(55));
}

// A counted closing killed between its commit and its report: the copy that the next start prints, once asked, shows
// the count as the report would have, though no stored row keeps it. One whose lines are gone since has nothing to
// print and is forgotten, unasked.
TEST_F(DailyClosing, AReportInDoubtIsReprintedWithWhatTheClosingCounted) {
  oSettings.geldzaehlen = 1;
  sell("Bar", 45);
  closeAndKill({.counted = 340});
  user.willAnswer("Nachdruck");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), HasText("Ob sein Bericht gedruckt wurde, ist nicht bekannt"));
  EXPECT_THAT(printed(), AllOf(HasText("Nachdruck"), HasText("Bargeldsumme lt. Zählliste 340,00"),
                               HasText("Differenz -5,00"), HasText("Bankeinzahlung 40,00")));

  sell("Bar", 45);
  closeAndKill();
  session.rows<B>(B::losung == 56).remove();
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(printed(), "");
  EXPECT_FALSE(session
                   .rows<Outbox>(Outbox::kind.in({kinds::closingReport.name, kinds::countedClosingReport.name}) &&
                                 Outbox::state != 0)
                   .exists());
}

// A closing's report job keeps what the closing counted, exactly, and reads the voucher number alone that older
// versions wrote; what neither wrote is refused.
TEST(ClosingReportPayloads, ReadBackWhatTheyWroteAndTheVoucherNumberOfOlderVersions) {
  const ClosingFigures counted{.day = QDate(2026, 12, 24),
                               .cash = 1234.567891_dec,
                               .payouts = 20,
                               .byKind = {{"Bar", 1000}, {"E-CASH", 234.567891_dec}, {"Scheck „Ö“ \"x\"", -5}},
                               .takings = 2000,
                               .wechselgeld = 300,
                               .ausgaben = 20,
                               .counted = -0.01_dec,
                               .differenz = -2280.01_dec,
                               .bankeinzahlung = -300.01_dec,
                               .advice = "Der Lade fehlen 300,01 „bis“ zum Wechselgeld.\n"};
  ClosingFigures uncounted = counted;
  uncounted.counted.reset();
  uncounted.byKind.clear();
  for (const auto& payload : {ClosingReportPayload{"2612K0001", counted}, ClosingReportPayload{"", uncounted},
                              ClosingReportPayload{"2612K0002"}}) {
    const std::optional<ClosingReportPayload> read = ClosingReportCodec::read(ClosingReportCodec::write(payload));
    ASSERT_TRUE(read) << payload.kabuchnr.toStdString();
    EXPECT_EQ(read->kabuchnr, payload.kabuchnr);
    EXPECT_EQ(read->figures, payload.figures) << payload.kabuchnr.toStdString();
  }
  for (const char* older : {"2603K0001", ""}) {
    const auto read = ClosingReportCodec::read(older);
    ASSERT_TRUE(read) << older;
    EXPECT_EQ(read->kabuchnr, older);
    EXPECT_FALSE(read->figures) << older;
  }
  const QString whole = ClosingReportCodec::write({"2612K0001", counted});
  for (const QString& broken : {QString("{"), QString("{}"), QString(whole).replace("\"cash\":\"", "\"cash\":\"x"),
                                QString(whole).replace("\"day\":\"2026", "\"day\":\"20x6")})
    EXPECT_FALSE(ClosingReportCodec::read(broken)) << broken.toStdString();
}

// The deliveries before this one knew these kinds of the register's and the closing's jobs, and the earlier of them
// read a closing report's payload as its voucher number, whatever it held: a report with what the closing counted is of
// a kind that they refuse, and one without is the voucher number that they read as it is.
TEST(ClosingReportPayloads, EarlierDeliveriesRefuseAReportWithWhatTheClosingCountedAndReadTheVoucherNumber) {
  const QStringList earlierDeliveries{"ReceiptPrintout", "ClosingReport", "ClosingHandOver", "CashBookHandOver",
                                      "ClosingExport",   "DunningLetter", "VoucherPrintout"};
  const ClosingReportPayload withFigures{"2612K0001", ClosingFigures{.day = QDate(2026, 12, 24)}};
  const outbox::Job counted = outbox::asStored(closingReportKind(withFigures), "55", withFigures);
  EXPECT_FALSE(earlierDeliveries.contains(outbox::kindAsStored(counted)))
      << outbox::kindAsStored(counted).toStdString();
  EXPECT_EQ(ClosingReportCodec::read(outbox::payloadAsStored(counted))->kabuchnr, "2612K0001");
  const ClosingReportPayload voucher{"2612K0001"};
  const outbox::Job voucherOnly = outbox::asStored(closingReportKind(voucher), "55", voucher);
  EXPECT_TRUE(earlierDeliveries.contains(outbox::kindAsStored(voucherOnly)))
      << outbox::kindAsStored(voucherOnly).toStdString();
  EXPECT_EQ(outbox::payloadAsStored(voucherOnly), "2612K0001");
}

// What the register's, the cash book's, the closing's and the dunning's jobs are about reads back exactly as it was
// stored, leading zeros and blanks kept, as every delivery stored it; what names no receipt, entry, closing or invoice
// does not read, so that its job is refused rather than handed to a receiver that looks up nothing or another.
TEST(FollowUpSubjects, ReadBackExactlyWhatWasStoredAndNothingThatNamesNone) {
  const auto readsBack = []<class Codec>(Codec, const QString& text) {
    const std::optional<typename Codec::Subject> read = Codec::read(text);
    return read && Codec::write(*read) == text;
  };
  for (const QString& receipt : {"000001", "000123", "2603R0001"})
    EXPECT_TRUE(readsBack(ReceiptNumberCodec{}, receipt)) << receipt.toStdString();
  for (const QString& voucher : {"2603K0002", " 2603K0002", "2603K 02  "})
    EXPECT_TRUE(readsBack(VoucherNumberCodec{}, voucher)) << voucher.toStdString();
  EXPECT_EQ(VoucherNumberCodec::read("2603K 02  ")->shown(), "2603K 02");
  EXPECT_EQ(ClosingNumberCodec::read("55"), ClosingNumber{55});
  EXPECT_TRUE(readsBack(InvoiceKeyCodec{}, "1000000005"));
  for (const QString& none : {"", "   "}) {
    EXPECT_FALSE(ReceiptNumberCodec::read(none));
    EXPECT_FALSE(VoucherNumberCodec::read(none));
    EXPECT_FALSE(InvoiceKeyCodec::read(none));
  }
  // A closing's number reads only as it is written: "055" or " 55" would be handed on as 55, a closing that its job's
  // row does not name.
  for (const QString& closing : {"", "0", "-3", "055", " 55", "55 ", "+55", "5x", "99999999999999999999"})
    EXPECT_FALSE(ClosingNumberCodec::read(closing)) << closing.toStdString();
}

// The report is printed, and then the line breaks as the report is to be forgotten and the hand-over claimed: the user
// reads that the report is printed and that the hand-over is still to come, and the register's next start asks about
// the report and hands the closing over, once.
TEST_F(DailyClosing, AClosingWhoseReportCannotBeRecordedAsPrintedTellsThatItsHandOverIsStillToCome) {
  const QString calls = fiscalProgram();
  Connection& connection = session.database().connection();
  connection.listenToStatements([](const QString& statement) {
    if (statement.startsWith(R"(UPDATE "outbox" SET "state")"))
      throw DataError("Die Verbindung zur Datenbank ist unterbrochen. Bitte versuchen Sie es erneut.");
  });
  sell("Bar", 45);
  pressEnter();
  connection.listenToStatements({});
  EXPECT_THAT(printed(), HasText("Abschluss Nr. 55"));
  EXPECT_THAT(user.told(),
              AllOf(HasText("Der Bericht des Tagesabschlusses Nr. 55 ist gedruckt."),
                    HasText("noch nicht an das Fiskalprogramm übergeben"), testing::Not(HasText("erneut"))));
  EXPECT_FALSE(QFile::exists(calls));
  takeErrorLog();
  user.willAnswer("Nicht drucken");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), HasText("Ob sein Bericht gedruckt wurde, ist nicht bekannt"));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(readFile(calls), "55 2603K0001\n");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
}

// The fiscal program is missing, or cannot be started, when a cash-book entry is stored, and the user gives its
// hand-over up: the register's next start hands the entry over, once.
TEST_F(DailyClosing, ACashBookEntryWhoseHandOverFailedIsHandedOverByTheRegistersNextStart) {
  const QString calls = fiscalProgram();
  const QString failing = shop.path("failing.sh");
  writeFileWhole(failing, "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(failing, QFile::ReadOwner);
  int entries = 0;
  for (const QString& receiver : {shop.path("missing.sh"), failing}) {
    const QString program = std::exchange(oSettings.DsFinVkProg, receiver);
    user.willAnswer("Überspringen");
    user.inDialog("ausgabe", [](Screen entry) {
      entry.type("txtBetrag", "50");
      entry.choose("comboText", "Einlage");
      entry.click("speichern und zurück");
    });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
    const QString voucher = QString("2603K%1").arg(++entries, 4, 10, QChar('0'));
    EXPECT_THAT(user.told(),
                AllOf(HasText("Die Buchung " + voucher + " ist gespeichert, wurde aber nicht an das Fiskalprogramm"),
                      testing::Not(HasText("erneut"))))
        << receiver;
    takeErrorLog();
    oSettings.DsFinVkProg = program;
    for (int start = 0; start < 2; ++start) open(windows::dIzaraZiDuviz).close();
    EXPECT_EQ(QString::fromLatin1(readFile(calls)).split('\n', Qt::SkipEmptyParts).last(), voucher) << receiver;
  }
  EXPECT_EQ(readFile(calls), "2603K0001\n2603K0002\n");
}

// The fiscal program has the entry, and then the line breaks as its hand-over is to be forgotten: the user reads that
// it is handed over, and the next start hands it over again only if the user says so.
TEST_F(DailyClosing, AnEntryHandedOverWhoseDoneCannotBeRecordedIsToldAsHandedOver) {
  const QString calls = fiscalProgram();
  Connection& connection = session.database().connection();
  connection.listenToStatements([](const QString& statement) {
    if (statement.startsWith(R"(UPDATE "outbox" SET "state")"))
      throw DataError("Die Verbindung zur Datenbank ist unterbrochen. Bitte versuchen Sie es erneut.");
  });
  user.inDialog("ausgabe", [](Screen entry) {
    entry.type("txtBetrag", "50");
    entry.choose("comboText", "Einlage");
    entry.click("speichern und zurück");
  });
  DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
  connection.listenToStatements({});
  EXPECT_EQ(readFile(calls), "2603K0001\n");
  EXPECT_THAT(user.told(),
              AllOf(HasText("Die Buchung 2603K0001 ist an das Fiskalprogramm übergeben. Das konnte"),
                    testing::Not(HasText("erneut")), testing::Not(HasText("nicht an das Fiskalprogramm"))));
  takeErrorLog();
  user.willAnswer("Ist übergeben");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), HasText("Die Buchung 2603K0001 wurde vielleicht schon an das Fiskalprogramm übergeben"));
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(readFile(calls), "2603K0001\n");
}

// The fiscal program takes the entry and then crashes, or ends with a code that says nothing about it: whether it has
// the entry is not known, so the user is asked by name, and the entry goes to it again only when the user says so.
TEST_F(DailyClosing, AnEntryWhoseFiscalProgramCrashedOrEndedWithAnyCodeButZeroGoesAgainOnlyWhenTheUserSaysSo) {
  const QString calls = fiscalProgram();
  const QString program = oSettings.DsFinVkProg;
  const QString taking = shop.path("taking.sh");
  const struct {
    const char* end;
    const char* told;
    const char* answer;
  } cases[] = {
      {"kill -9 $$", "ist abgestürzt.", "Jetzt übergeben"},
      {"exit 1", "mit dem Code 1 geendet", "Ist übergeben"},
      {"exit 2", "mit dem Code 2 geendet", "Jetzt übergeben"},
      {"exit 254", "mit dem Code 254 geendet", "Ist übergeben"},
      {"exit 255", "mit dem Code 255 geendet", "Ist übergeben"},
  };
  QByteArray handedOver;
  int entries = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    writeFileWhole(taking, QString("#!/bin/sh\necho \"$@\" >> '%1'\n%2\n").arg(calls, c.end).toUtf8());
    QFile::setPermissions(taking, QFile::ReadOwner | QFile::ExeOwner);
    oSettings.DsFinVkProg = taking;
    user.willAnswer("Später");
    user.inDialog("ausgabe", [](Screen entry) {
      entry.type("txtBetrag", "50");
      entry.choose("comboText", "Einlage");
      entry.click("speichern und zurück");
    });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
    const QString voucher = QString("2603K%1").arg(++entries, 4, 10, QChar('0'));
    handedOver += voucher.toUtf8() + "\n";
    EXPECT_THAT(user.told(), AllOf(HasText("Die Buchung " + voucher +
                                           " wurde vielleicht schon an das Fiskalprogramm übergeben: Das "
                                           "Fiskalprogramm"),
                                   HasText(c.told), Not(HasText("nicht an das Fiskalprogramm"))));
    takeErrorLog();
    oSettings.DsFinVkProg = program;
    user.willAnswer(c.answer);
    open(windows::dIzaraZiDuviz).close();
    EXPECT_THAT(user.told(), AllOf(HasText("Die Buchung " + voucher + " wurde vielleicht schon"),
                                   Not(HasText("Programm wurde beendet"))));
    if (QString(c.answer) == "Jetzt übergeben") handedOver += voucher.toUtf8() + "\n";
    open(windows::dIzaraZiDuviz).close();
    EXPECT_EQ(user.told(), "");
    EXPECT_EQ(readFile(calls), handedOver);
  }
}

// The same for a closing: the fiscal program that took it and ended with 1 is asked about by name at the register's
// next start, and gets it no second time unless the user says so.
TEST_F(DailyClosing, AClosingWhoseFiscalProgramEndedWithAnyCodeButZeroGoesAgainOnlyWhenTheUserSaysSo) {
  const QString calls = fiscalProgram();
  const QString program = std::exchange(oSettings.DsFinVkProg, shop.path("taking.sh"));
  writeFileWhole(oSettings.DsFinVkProg, QString("#!/bin/sh\necho \"$@\" >> '%1'\nexit 1\n").arg(calls).toUtf8());
  QFile::setPermissions(oSettings.DsFinVkProg, QFile::ReadOwner | QFile::ExeOwner);
  sell("Bar", 45);
  user.willAnswer("Später");
  pressEnter();
  EXPECT_THAT(user.told(), AllOf(HasText("Nr. 55 wurde vielleicht schon an das Fiskalprogramm übergeben"),
                                 HasText("mit dem Code 1 geendet"), Not(HasText("nicht an das Fiskalprogramm"))));
  takeErrorLog();
  EXPECT_EQ(readFile(calls), "55 2603K0001\n");
  oSettings.DsFinVkProg = program;
  user.willAnswer("Ist übergeben");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), HasText("Nr. 55 wurde vielleicht schon an das Fiskalprogramm übergeben"));
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(readFile(calls), "55 2603K0001\n");
}

// An entry's hand-over is left in doubt and the user puts it off: the next entries of this run leave it be. A
// workstation without a register, where no register's start comes, asks about it before the first entry of its next
// opening; a register asks at its start. Either hands it over once the user says so.
TEST_F(DailyClosing, AnEntryInDoubtThatTheUserPutsOffIsAskedOnceARunOrAtTheRegistersStart) {
  const QString calls = fiscalProgram();
  const QString program = oSettings.DsFinVkProg;
  const QString crashing = shop.path("crashing.sh");
  writeFileWhole(crashing, "#!/bin/sh\nkill -9 $$\n");
  QFile::setPermissions(crashing, QFile::ReadOwner | QFile::ExeOwner);
  const auto enter = [&] {
    user.inDialog("ausgabe", [](Screen entry) {
      entry.type("txtBetrag", "50");
      entry.choose("comboText", "Einlage");
      entry.click("speichern und zurück");
    });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt, .kassier = "AB"});
  };
  const QString asked = "wurde vielleicht schon an das Fiskalprogramm übergeben";
  int entries = 0;
  const auto voucher = [&](int entry) { return QString("2603K%1").arg(entry, 4, 10, QChar('0')); };
  for (const bool atRegister : {false, true}) {
    SCOPED_TRACE(atRegister ? "register" : "without a register");
    oSettings.CashNumber = atRegister ? 1 : 0;
    QFile::remove(calls);
    oSettings.DsFinVkProg = crashing;
    user.willAnswer("Später");
    enter();
    const QString inDoubt = voucher(++entries);
    EXPECT_THAT(user.told(), HasText("Die Buchung " + inDoubt + " " + asked));
    oSettings.DsFinVkProg = program;
    enter();
    const QString next = voucher(++entries);
    EXPECT_THAT(user.told(), testing::Not(HasText(asked))) << "put off for this run";
    user.willAnswer("Jetzt übergeben");
    QString expected = next + "\n" + inDoubt + "\n";
    if (atRegister) {
      open(windows::dIzaraZiDuviz).close();
    } else {
      outbox::forgetPutOff();
      enter();
      expected += voucher(++entries) + "\n";
    }
    EXPECT_THAT(user.told(), HasText("Die Buchung " + inDoubt + " " + asked));
    EXPECT_EQ(readFile(calls), expected.toUtf8());
  }
}

// The register's computer was replaced by one set up as the same register: while the old workstation's lock names the
// old computer, the new register's start says so by name and whom to ask, and once the lock is gone says nothing.
TEST_F(DailyClosing, ARegisterTellsOfTheRegisterOfItsNumberWhoseLockNamesAnotherComputer) {
  addWorkstationRow(session, "PC2");
  shop.switchTo("PC2");
  oSettings.store(&Settings::CashNumber, 1);
  oSettings.store(&Settings::PcKassaStatus, QString("ON"));
  shop.switchTo("PC1");
  oSettings.CashNumber = 1;
  ProgramMark old = thisProgram();
  old.computer = "KASSE-ALT";
  const QString lock = pathWithin(workstationsFolder(), "PC2/yolzelto.lock");
  writeFileWhole(lock, markLines(old));
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), AllOf(HasText("Die Kasse 1 ist auch am Arbeitsplatz PC2 eingerichtet"),
                                 HasText("Seine Sperrdatei nennt den Computer KASSE-ALT"),
                                 HasText("Bitte fragen Sie dort nach"), Not(HasText("löschen"))));
  QFile::remove(lock);
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
}

// Two workstations are set up as register 1. The first hands its closing over and the fiscal program ends without
// saying whether it has it; while the first still runs, its lock file is removed, then emptied: the second register
// leaves the hand-over to it and says whom to ask, and asks about it only once the first has ended.
TEST_F(DailyClosing, ARegisterThatStillRunsKeepsItsHandOverWhateverBecomesOfItsLockFile) {
  addWorkstationRow(session, "PC2");
  const QString calls = fiscalProgram();
  const QString taking = shop.path("taking.sh");
  writeFileWhole(taking, QString("#!/bin/sh\necho \"$@\" >> '%1'\nexit 1\n").arg(calls).toUtf8());
  QFile::setPermissions(taking, QFile::ReadOwner | QFile::ExeOwner);
  const auto asRegister = [&](const QString& workstation, const QString& program) {
    shop.switchTo(workstation);
    oSettings.store(&Settings::CashNumber, 1);
    oSettings.store(&Settings::PcKassaStatus, QString("ON"));
    fiscalProgram();
    oSettings.DsFinVkProg = program;
  };
  asRegister("PC2", taking);
  auto running = holdWorkstation();
  sell("Bar", 45);
  user.willAnswer("Später");
  pressEnter();
  EXPECT_THAT(user.told(), HasText("Nr. 55 wurde vielleicht schon an das Fiskalprogramm übergeben"));
  takeErrorLog();
  asRegister("PC1", fiscalProgram());
  const QString lock = pathWithin(workstationsFolder(), "PC2/yolzelto.lock");
  for (const auto& change : {std::function<void()>([&] { QFile::remove(lock); }),
                             std::function<void()>([&] { writeFileWhole(lock, ""); })}) {
    change();
    open(windows::dIzaraZiDuviz).close();
    EXPECT_THAT(user.told(), AllOf(Not(HasText("Nr. 55 wurde vielleicht schon")),
                                   HasText("Die Kasse 1 ist auch am Arbeitsplatz PC2 eingerichtet"),
                                   HasText("Bitte fragen Sie an den Computern nach"), Not(HasText("löschen"))));
  }
  EXPECT_EQ(readFile(calls), "55 2603K0001\n");
  running.reset();
  user.willAnswer("Ist übergeben");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), HasText("Nr. 55 wurde vielleicht schon an das Fiskalprogramm übergeben"));
  EXPECT_EQ(readFile(calls), "55 2603K0001\n");
}

TEST_F(DailyClosing, StoresNothingWithoutItsReport) {
  sell("Bar", 45);
  session.rows<Repolist>(Repolist::printtype == "LOS").update({Repolist::cdosname.to("gone")});
  user.inDialog("losung", [&](Screen closing) {
    closing.click("Enter");
    EXPECT_THAT(user.told(), HasText(REPORTNOTFOUND_LOC));
    closing.click("cmdAbbrechen");
  });
  DoForm(windows::losung, {.ckassier = "AB"});
  EXPECT_THAT(todaysPostings(), ElementsAre());
  EXPECT_EQ(stillOpen(), 1);
}

// A closing's hand-over that is still owed needs no report: a layout gone missing meanwhile keeps it back no longer.
TEST_F(DailyClosing, AnOwedHandOverOfAClosingIsMadeWithoutTheReportsLayout) {
  const QString calls = fiscalProgram();
  const QString program = std::exchange(oSettings.DsFinVkProg, shop.path("missing.sh"));
  sell("Bar", 45);
  user.willAnswer("Überspringen");
  pressEnter();
  EXPECT_THAT(user.told(), HasText("Er wurde nicht an das Fiskalprogramm übergeben."));
  takeErrorLog();
  EXPECT_THAT(printed(), HasText("Abschluss Nr. 55"));
  oSettings.DsFinVkProg = program;
  session.rows<Repolist>(Repolist::printtype == "LOS").update({Repolist::cdosname.to("gone")});
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(readFile(calls), "55 2603K0001\n");
}

TEST_F(DailyClosing, AFailedPostingTakesAllDaysBack) {
  sell("Bar", 45, {B::datum.to(today().addDays(-2))});
  sell("Bar", 999'999'999);
  EXPECT_ANY_THROW(closeDays(session, {}, {}));
  EXPECT_THAT(todaysPostings(), ElementsAre());
  EXPECT_EQ(stillOpen(), 2);
  EXPECT_EQ(closeDays(session, {}, {.days = B::datum < today()}).days.at(0).number, 55);
}

TEST_F(DailyClosing, AFailedPrintIsOfferedAgainAndPostsNothingTwice) {
  sell("Bar", 45);
  user.printers.broken = true;
  user.willAnswer("Wiederholen");
  user.willAnswer("Überspringen");
  pressEnter();
  takeErrorLog();
  EXPECT_THAT(user.told(), HasText("Nr. 55 ist gespeichert"));
  EXPECT_THAT(todaysPostings(), ElementsAre("Losung|345|2790|55"));
}

TEST_F(DailyClosing, AReportSavedFromTheScreenOfAWorkstationWithoutAPrinterIsHandedOut) {
  sell("Bar", 45);
  user.printers.installed.clear();
  const QString saved = programPath("Pdf\\Losung.pdf");
  QDir().mkpath(QFileInfo(saved).path());
  user.inDialog("losung", [&](Screen closing) {
    user.willAnswer("Ja");  // show it on the screen
    user.willChooseFile(saved);
    user.inDialog("wVorschau", [](Screen preview) {
      preview.click("als PDF");
      preview.close();
    });
    closing.click("Enter");
  });
  DoForm(windows::losung, {.ckassier = "AB"});
  EXPECT_THAT(user.told(), testing::Not(HasText("nicht gedruckt")));
  EXPECT_THAT(pdfText(saved), HasText("Abschluss Nr. 55"));

  // Only shown, a reprint was not handed out.
  user.inDialog("losung", [&](Screen closing) {
    user.willAnswer("Ja");
    user.inDialog("wVorschau", [](Screen preview) { preview.close(); });
    user.willAnswer("Überspringen");
    closing.click("Enter");
  });
  DoForm(windows::losung, {.nachdruck = Period{today(), today()}});
  EXPECT_THAT(user.told(), HasText("Der Bericht wurde nicht gedruckt."));
}

// Without a printer the closing's report that was only looked at, or that the user did not want on the screen, is
// left as the user decided: neither the closing nor the register asks for it again.
TEST_F(DailyClosing, AReportOnlyShownOrDeclinedWithoutAPrinterIsNotAskedForAgain) {
  user.printers.installed.clear();
  for (const bool shown : {true, false}) {
    sell("Bar", 45);
    user.inDialog("losung", [&](Screen closing) {
      user.willAnswer(shown ? "Ja" : "Nein");  // show it on the screen
      if (shown) user.inDialog("wVorschau", [](Screen preview) { preview.close(); });
      closing.click("Enter");
    });
    DoForm(windows::losung, {.ckassier = "AB"});
    EXPECT_THAT(user.told(), testing::Not(HasText("nicht gedruckt"))) << shown;
    user.inDialog("losung", [](Screen closing) { closing.click("cmdAbbrechen"); });
    DoForm(windows::losung, {.ckassier = "AB"});
    open(windows::dIzaraZiDuviz).close();
    EXPECT_EQ(user.told(), "") << shown;
  }
}

TEST_F(DailyClosing, OnlyNumbersWhereTheWorkstationDoesNotPost) {
  oSettings.store(&Settings::Ubertrag, Decimal(1));
  sell("Bar", 45);
  pressEnter();
  EXPECT_THAT(todaysPostings(), ElementsAre());
  EXPECT_EQ(stillOpen(), 0);
}

// The end of the period is still being typed when "exportieren", which only the closings of that period enable, is
// clicked: the click is taken.
TEST_F(DailyClosing, TheFirstClickOnACommandThatTheTypingEnablesIsTaken) {
  oSettings.FibuExportType = "RZL";
  sell("Bar", 45);
  pressEnter();
  user.told();
  user.inDialog("rzldatei", [](Screen exports) {
    exports.typeOnly("txtDateTo", formatDate(today()));
    QWidget* command = exports.control("exportieren");
    EXPECT_FALSE(command->isEnabled());
    sendClick(command, command->rect().center());
    exports.click("Schließen");
  });
  DoForm(windows::rzldatei, Period{today().addDays(-400), today().addDays(-399)});
  EXPECT_THAT(user.told(), HasText("Die Tagesabschlüsse wurden verarbeitet"));
}

TEST_F(DailyClosing, AReprintWritesNothingAndAnExportCanBeRepeated) {
  oSettings.ClientToCode = "DORVANT";
  oSettings.FibuExportType = "RZL";
  sell("Zahlschein", 120, {B::kd_nr.to(100001), B::rechnum.to("26ZS0001"), B::rechnung.to(true)});
  const windows::ClosingArguments reprint{.nachdruck = Period{today().addDays(-1), today()}};
  pressEnter(reprint);
  EXPECT_THAT(printed(), AllOf(HasText("Nachdruck"), HasText("Abschluss Nr. 53"), HasText("noch nicht abgeschlossen")));
  EXPECT_EQ((*session.find<B>(B::losung == 0))[B::zusatzc1], "");
  EXPECT_THAT(todaysPostings(), ElementsAre());

  pressEnter();
  const QString file = pathWithin(rzlFolder(), "yol_to_rzl_bu_55_fil1.txt");
  const QByteArray bookings = readFile(file);
  QFile::remove(file);
  oSettings.FibuExportType = "RZL, BMD";
  user.inDialog("rzldatei", [](Screen exports) {
    exports.click("exportieren");
    exports.click("Schließen");
  });
  DoForm(windows::rzldatei);
  EXPECT_EQ(readFile(file), bookings);
  EXPECT_THAT(QString(readFile(pathWithin(resolveFolder(oSettings.FibuExportSavepfad), "bmdbu55.txt"))),
              HasText("26ZS0001"));
}

}  // namespace
}  // namespace money
