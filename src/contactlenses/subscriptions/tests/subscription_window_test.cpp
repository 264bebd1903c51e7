/*
 * Drives the subscription window, its side panels and the related overview, calculator, comparison
 * and concept windows through named controls, and checks both what they show and what the database
 * holds. Tests mostly start from a stored package, open a window on it, act, and then read the
 * rows again through the session. Answers to questions, menus and modal dialogs are handed to the
 * user object before the click that needs them, because that click runs the dialog to its end.
 * Expected texts are in German number and date format, and fixed dates count from the day that
 * today() gives in the tests.
 */
#include <QTabBar>
#include <QWheelEvent>
#include "data/installation/open_shop.h"

#include "contactlenses/subscriptions/windows/payment_terms_panel.h"
#include "contactlenses/subscriptions/windows/service_panels.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "data/tables/subscriptions/abopos.h"
#include "data/tables/subscriptions/mkonzept.h"
#include "data/tables/suppliers/cfax.h"
#include "driver/window_test.h"
#include "frame/contracts/subscriptions.h"
#include "frame/controls/grid.h"

namespace contactlenses {
namespace {

// Customer and contact lens order that the fixture's packages belong to. The customer is only
// updated here and never inserted, so the test data has to hold that record already.
constexpr qint64 huber = 100001;
constexpr qint64 lensOrder = 1000001;

// Shared ground for the tests below: one helper stores a package, one opens the window on it, and
// one reads it back from the database.
class Subscription : public WindowTest {
 protected:
  // Reads the package afresh on each call, so a check sees what is stored and not what a window
  // still holds. The result is dereferenced unchecked, so a package for the lens order must exist,
  // and a test that stores two for that order should search by number instead.
  Row<Abo> package() const { return *session.find<Abo>(Abo::lf_nr == lensOrder); }

  /// A package of the customer with 2 × 30.00 (40.00) and 1 × 10.00 (10.00) and two empty slots.
  qint64 packageWithPositions() {
    // The row handed in carries no package number. The number is taken from the row that insert()
    // gives back, and the positions need it as their key.
    const Row<Abo> stored = session.insert(
        Row<Abo>({Abo::kd_nr.to(huber), Abo::lf_nr.to(lensOrder), Abo::art.to(2), Abo::name.to("Huber Franz"),
                  Abo::datum.to(today()), Abo::abotrue.to(1), Abo::beliefer.to(1), Abo::filiale.to(1)}));
    const qint64 number = stored[Abo::abo_nr];
    // The amounts that later tests expect come from here: 2 × 30 + 1 × 10 = 70 to pay, 2 × 40 + 1
    // × 10 = 90 at normal prices, hence a saving of 20. The two "no data" rows add nothing, as
    // their prices are zero.
    for (const auto& [name, pieces, price, normal] : {std::tuple{"Tageslinsen", 2, Decimal(30), Decimal(40)},
                                                      {"Pflegemittel", 1, Decimal(10), Decimal(10)},
                                                      {"no data", 1, Decimal(), Decimal()},
                                                      {"no data", 1, Decimal(), Decimal()}}) {
      session.insert(Row<Abopos>({Abopos::abo_nr.to(number), Abopos::kd_nr.to(huber), Abopos::bez.to(name),
                                  Abopos::menge.to(pieces), Abopos::preis.to(price), Abopos::preisn.to(normal)}));
    }
    return number;
  }

  // Opens the window for the fixture's customer and order. The number 0 opens it without a
  // package, which the calculator test further down relies on.
  Screen openPackage(qint64 number) {
    return open(windows::abogoodsql, {.abo_nr = number, .kd_nr = huber, .lf_nr = lensOrder});
  }
};

TEST_F(Subscription, TheOverviewExportsTheOrderIntoAPackageAndOpensIt) {
  // The bank details must be on the customer before the export, since the package made by the
  // export is expected to carry this account number.
  session.rows<Stamm>(Stamm::kd_nr == huber)
      .update({Stamm::ktonr.to("AT611904300234573201"), Stamm::blz.to("RZOOAT2L")});
  // An order line with status "O" and no package yet: the package grid is empty, while the order
  // grid reports the line as not delivered.
  session.insert(Row<Cfax>({Cfax::kd_nr.to(huber), Cfax::lf_nr.to(lensOrder), Cfax::status.to("O"),
                            Cfax::bez.to("Lentica Day"), Cfax::seite.to("R")}));
  const Screen overview = open(windows::WQAVOSYSTEM, {.kd_nr = huber, .order = {OrderKind::ContactLenses, lensOrder}});
  EXPECT_THAT(overview.grid("contallinpreshow").rows(), testing::IsEmpty());
  EXPECT_THAT(overview.grid("grdCfax").rows().join(' ').toStdString(), testing::HasSubstr("noch nicht geliefert"));

  // The first export creates the package and the second only raises the counter from 01 to 02. The
  // row count of 1 at the end proves that no second package was made.
  overview.click("cmdExport");
  EXPECT_EQ(overview.text("txtEditAnzeige"), "Datenblock wurde 01 mal exportiert");
  // Copied after the first export, so the counter checked here is "01". The copy's package number
  // is still good after the second export, because the same package is exported again.
  Row<Abo> made = package();
  EXPECT_EQ(made[Abo::editnr], "01");
  EXPECT_EQ(made[Abo::beliefer], 1);
  EXPECT_TRUE(made[Abo::abbucher]);
  EXPECT_EQ(made[Abo::ktnr], "AT611904300234573201") << "The IBAN is kept whole.";
  EXPECT_EQ(made[Abo::filiale], oSettings.ShopNumber);
  overview.click("cmdExport");
  EXPECT_EQ(overview.text("txtEditAnzeige"), "Datenblock wurde 02 mal exportiert");
  EXPECT_EQ(session.rows<Abo>(Abo::lf_nr == lensOrder).count(), 1);

  overview.grid("contallinpreshow").choose(0).click("");
  const Screen packages = window("abogoodsql");
  ASSERT_TRUE(packages.isOpen());
  EXPECT_EQ(packages.text("txtStatus"), "NOCH NICHT AKTIV");
  EXPECT_EQ(packages.text("txtabonum"), QString::number(made[Abo::abo_nr]));
  // Clicking again while the window is open must lead back to it. Comparing the top-level widgets
  // shows that no second window was opened.
  overview.grid("contallinpreshow").click("");
  EXPECT_EQ(packages.widget()->window(), window("abogoodsql").widget()->window()) << "The same window again.";
}

TEST_F(Subscription, PositionsDeductionsAndAMonthlyTermMakeTheDebits) {
  const Screen packages = openPackage(packageWithPositions());
  // The entry names only day and month. The window completes it with the year, giving 15.05.2026,
  // and keeps it to itself until the package is saved.
  packages.choose("comboBeginnMonat", "15.Mai");
  EXPECT_EQ(package()[Abo::erstdat], QDate()) << "Nothing is stored before saving.";
  EXPECT_EQ(packages.text("txtErstDat"), "15.05.2026");
  // Three deductions are typed in turn: 70 − 20 − 5 − 5 leaves a rest of 40. The amount itself
  // stays at 70 and the saving at 20, as deductions touch only the rest.
  packages.type("txtAnzahlung", "20");
  packages.type("txtkkzahlg", "5");
  packages.type("txtNL", "5");
  EXPECT_EQ(packages.text("txtBetrag"), "70,00");
  EXPECT_EQ(packages.text("txtErsparnis"), "20,00");
  EXPECT_EQ(packages.text("txtRest"), "40,00");
  packages.type("txtDepot", "15");
  EXPECT_EQ(packages.text("txtRest"), "40,00") << "The deposit is no part of the rest.";
  // Clicking the position marks it as handed out. The last check of this test finds today's date
  // in its abgabe field once the package is saved.
  packages.grid("grdAboPos").choose("Tageslinsen").click("");

  // One year paid monthly makes 12 debits, the first on 15.05.2026 and the last eleven months
  // later, on 15.04.2027.
  packages.choose("comboAnzJahr", "1 Jahr");
  packages.choose("comboZahlBed", "monatlich");
  packages.click("speichern");
  const auto debits =
      session.rows<Abobzhlg>(Abobzhlg::abo_nr == package()[Abo::abo_nr]).orderBy({Abobzhlg::amdat}).all();
  ASSERT_EQ(debits.size(), 12u);
  EXPECT_EQ(debits.front()[Abobzhlg::amdat], QDate(2026, 5, 15));
  EXPECT_EQ(debits.back()[Abobzhlg::amdat], QDate(2027, 4, 15));
  // 40 does not divide evenly by 12: twelve rates of 3.33 come to 39.96. Adding up the stored
  // rates shows that the missing 0.04 is not lost.
  Decimal sum;
  for (const auto& debit : debits) sum += debit[Abobzhlg::abpreis];
  EXPECT_EQ(sum, Decimal(40));
  EXPECT_EQ(package()[Abo::zahlanz], 12);
  EXPECT_EQ(debits.front()[Abobzhlg::filiale], oSettings.ShopNumber);
  EXPECT_EQ(session.find<Abopos>(Abopos::bez == "Tageslinsen")->value(Abopos::abgabe).toDate(), today());
}

TEST_F(Subscription, TheAssistantsTermSpreadsTheDebitsAsTheHeadsDoes) {
  const Screen packages = openPackage(packageWithPositions());
  packages.choose("comboBeginnMonat", "15.Mai");
  packages.choose("comboAnzJahr", "1 Jahr");
  packages.choose("comboZahlBed", "monatlich");
  // The handler has to be in place before cmdEingabe is clicked, because the click opens the
  // dialog and returns only when it is closed.
  user.inDialog("containershow", [](Screen panel) {
    panel.choose("comboAnzJahr", "2 Jahre");
    panel.click("schließen");
  });
  packages.click("cmdEingabe");
  // The term chosen in the assistant must reach the head's own list. Saving then spreads two years
  // of monthly rates, 2 × 12 = 24, in place of the 12 that the head had asked for.
  EXPECT_EQ(packages.text("comboAnzJahr"), "2 Jahre");
  packages.click("speichern");
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == package()[Abo::abo_nr]).count(), 24);
}

TEST_F(Subscription, LeavingTheFirstDateOfASpectaclePackageKeepsItsDebitsUnlessTheDateChanged) {
  const qint64 number = packageWithPositions();
  // Turns the fixture's package into one of kind 1 with a first date and a payment rhythm already
  // stored, so that the window opens with terms and need not be given any.
  session.rows<Abo>(Abo::abo_nr == number)
      .update({Abo::art.to(1), Abo::zahlbed.to("112"), Abo::erstdat.to(QDate(2026, 4, 1))});
  // Three monthly rates of a third of 70, of which only April's has a collection date. That one is
  // the rate that must survive each of the following steps.
  for (const int month : {4, 5, 6}) {
    session.insert(Row<Abobzhlg>({Abobzhlg::abo_nr.to(number), Abobzhlg::amdat.to(QDate(2026, month, 1)),
                                  Abobzhlg::abpreis.to(Decimal(70) / Decimal(3)),
                                  Abobzhlg::abdat.to(month == 4 ? QDate(2026, 4, 1) : QDate())}));
  }
  const Screen packages = openPackage(number);
  // The same date is typed again and the field is left. Nothing has changed, so all three rates
  // stay and April's keeps its collection date.
  packages.type("txtErstDat", "01.04.2026");
  packages.click("übernehmen");
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number && Abobzhlg::abdat.isFilled()).count(), 1);
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 3);
  // Now the date does change. The collected rate counts as the first of the three, so the next
  // open one falls on 1 June and not on 1 May.
  packages.type("txtErstDat", "01.05.2026");
  packages.click("übernehmen");
  const auto debits = session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).orderBy({Abobzhlg::amdat}).all();
  ASSERT_EQ(debits.size(), 3u) << "A new date builds the rhythm's three rates anew.";
  EXPECT_EQ(debits.front()[Abobzhlg::abdat], QDate(2026, 4, 1)) << "The rate collected stays.";
  EXPECT_EQ(debits[1][Abobzhlg::amdat], QDate(2026, 6, 1));
  // 70 / 3 has no exact decimal value, so the rest is worked out from the amount that was really
  // stored for the first rate, not from a rounded literal.
  EXPECT_EQ(debits[1][Abobzhlg::abpreis] + debits[2][Abobzhlg::abpreis], Decimal(70) - debits[0][Abobzhlg::abpreis]);
}

TEST_F(Subscription, ANewTermDeletesNoRateThatAnotherDeskCollectedMeanwhile) {
  const qint64 number = packageWithPositions();
  // First date and term are written before the window opens, so that choosing the rhythm alone is
  // enough to build the 12 monthly rates.
  session.rows<Abo>(Abo::abo_nr == number).update({Abo::erstdat.to(QDate(2026, 4, 1)), Abo::anzjahr.to("1")});
  const Screen packages = openPackage(number);
  packages.choose("comboZahlBed", "monatlich");
  packages.click("übernehmen");
  ASSERT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 12);
  // The quarterly rates exist only in this window for now. The twelve monthly ones are still in
  // the database, where another desk can change them before this window saves.
  packages.choose("comboZahlBed", "vierteljährlich");
  // Meanwhile the start panel of another desk marks April's rate as collected.
  {
    // A second connection stands in for the other desk, since a change made through the test's own
    // session might already be known to the window. The block ends the connection before the
    // window saves.
    const auto database = openShopDatabase();
    Session(*database)
        .rows<Abobzhlg>(Abobzhlg::abo_nr == number && Abobzhlg::amdat == QDate(2026, 4, 1))
        .update({Abobzhlg::abdat.to(QDate(2026, 4, 1))});
  }
  packages.click("übernehmen");
  // Saving must notice that a rate it is about to replace has been collected. It names the rate's
  // date, stores nothing and leaves all 12 monthly rates as they were.
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("01.04.2026 wurde inzwischen"));
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number && Abobzhlg::abdat.isFilled()).count(), 1)
      << "The rate collected stays.";
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 12) << "Nothing was stored.";
  // The rhythm is chosen once more so that the rates are built from what is stored now. One year
  // paid quarterly gives 4 rates, and the collected April rate is one of them.
  packages.choose("comboZahlBed", "vierteljährlich");
  packages.click("übernehmen");
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 4) << "Built anew, it keeps the rate.";
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number && Abobzhlg::abdat.isFilled()).count(), 1);
}

TEST_F(Subscription, TheSidePanelsWriteIntoThePackage) {
  // The voucher value is a global setting and is set before the window opens. The last check
  // expects it as the normal price of the voucher position.
  oSettings.gutscheinwert = 50;
  const Screen packages = openPackage(packageWithPositions());
  // Each side panel opens as the same dialog name, so a new handler is registered right before
  // each of the four clicks. Nothing is looked up in the database until the final save.
  user.inDialog("containershow", [](Screen panel) {
    panel.click("Tscommandbutton6");
    EXPECT_EQ(panel.text("txtLiefName"), "Huber");
    panel.type("txtLiefStr", "Neue Gasse 1");
    panel.click("schließen");
  });
  packages.click("cmdName");
  user.inDialog("containershow", [](Screen panel) {
    // The delivery ways exclude one another: ticking the third clears the first, which the fixture
    // had set through beliefer 1. The stored value then becomes 3.
    panel.tick("chk03");
    EXPECT_FALSE(panel.isChecked("chk01"));
    panel.click("schließen");
  });
  packages.click("cmdWarenlieferung");
  user.inDialog("containershow", [](Screen panel) {
    panel.tick("chkAbbucher");
    // The IBAN is typed in small letters and shown in capitals with its blanks. The stored form,
    // checked at the end, has capitals and no blanks.
    panel.type("txtiban", "at48 3200 0000 1234 5864");
    EXPECT_EQ(panel.text("txtiban"), "AT48 3200 0000 1234 5864");
    panel.choose("comboZahlart", "Bar");
    panel.click("schließen");
  });
  packages.click("cmdBezahlung");
  EXPECT_EQ(packages.text("txtText2"), "Abbucher, IBAN AT48 3200 0000 1234 5864");
  user.inDialog("containershow", [](Screen panel) {
    panel.tick("chkGutschein");
    // Ticked and then cleared again, to show that the panel falls back to chkAnpassung and that
    // the cleared service is stored as false.
    panel.tick("chkBetreuung");
    panel.tick("chkBetreuung", false);
    EXPECT_TRUE(panel.isChecked("chkAnpassung"));
    panel.click("schließen");
  });
  packages.click("cmdEingabe");
  packages.click("speichern");
  const Row<Abo> stored = *session.find<Abo>(Abo::kd_nr == huber);
  EXPECT_EQ(stored[Abo::liefstr], "Neue Gasse 1");
  EXPECT_EQ(stored[Abo::beliefer], 3);
  EXPECT_EQ(stored[Abo::iban], "AT483200000012345864");
  EXPECT_FALSE(stored[Abo::zahlart].isEmpty());
  EXPECT_FALSE(stored[Abo::betreuung]);
  // A single tick produces two voucher positions, not one, so they are counted before the first
  // one's price is read.
  const auto vouchers = session.rows<Abopos>(Abopos::bez == "Brillengutschein").all();
  ASSERT_EQ(vouchers.size(), 2u);
  EXPECT_EQ(vouchers[0][Abopos::preisn], Decimal(50));
}

TEST_F(Subscription, TheShortLensViewOpensTheFullLensValues) {
  const qint64 number = packageWithPositions();
  // One value is stored with a point and the other with a comma. The window must show both with a
  // comma, so -1.75 appears as -1,75.
  session.rows<Abo>(Abo::abo_nr == number)
      .update({Abo::re_bez.to("Lentica Day"), Abo::re_sta.to("-1.75"), Abo::li_sta.to("-2,25")});
  const Screen packages = openPackage(number);
  EXPECT_EQ(packages.text("txtre_bez"), "Lentica Day");
  EXPECT_EQ(packages.text("txtre_sta"), "-1,75");
  // The short view only displays the lens values. Changing them takes the dialog that a double
  // click on one of these fields opens.
  EXPECT_FALSE(packages.isEditable("txtre_bez"));
  user.inDialog("containershow", [](Screen panel) {
    EXPECT_EQ(panel.text("txtre_sta"), "-1,75");
    EXPECT_TRUE(panel.isEditable("txtli_sta"));
    panel.type("txtli_sta", "-2,50");
    panel.click("schließen");
  });
  packages.doubleClick("txtre_bez");
  // The value typed in the dialog must come back to the short view without the window being opened
  // again.
  EXPECT_EQ(packages.text("txtli_sta"), "-2,50");
}

TEST_F(Subscription, APackageIsActivatedCancelledAndDeleted) {
  const qint64 number = packageWithPositions();
  const Screen packages = openPackage(number);
  // The same button first activates the package and from then on offers to end it, which its new
  // caption shows.
  packages.click("cmdSenden");
  EXPECT_EQ(packages.text("txtStatus"), "AKTIV");
  EXPECT_EQ(packages.text("cmdSenden"), "LSP-beenden");
  // Ending the service asks first. With "Nein" the status has to stay as it was.
  user.willAnswer("Nein");
  packages.click("cmdSenden");
  EXPECT_EQ(packages.text("txtStatus"), "AKTIV");
  user.willAnswer("Ja");
  // The delete button works in two stages, each with its own question: the first click cancels the
  // package and stores "S", and only the second, under the caption "Paket löschen", removes it.
  packages.click("cmdDelete");
  EXPECT_EQ((*session.find<Abo>(Abo::abo_nr == number))[Abo::agreed], "S") << "A cancellation is stored at once.";
  EXPECT_EQ(packages.text("txtStatus"), "STORNO");
  EXPECT_EQ(packages.text("cmdDelete"), "Paket löschen");
  user.willAnswer("Ja");
  packages.click("cmdDelete");
  // Deleting closes the window and takes the positions along, so no Abopos row is left under a
  // number that no longer exists.
  EXPECT_FALSE(packages.isOpen());
  EXPECT_FALSE(session.find<Abo>(Abo::abo_nr == number));
  EXPECT_EQ(session.rows<Abopos>(Abopos::abo_nr == number).count(), 0);
}

/// Counts the layout requests that reach a window.
struct LayoutRequests : QObject {
  int count = 0;
  // Returning false lets the event travel on to the window. Returning true would swallow it, and
  // the window under test would no longer be laid out as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};

TEST_F(Subscription, FinishingSwapsTheMarkAndARefreshWithoutChangeLeavesTheWindowAsItIs) {
  const Screen packages = openPackage(packageWithPositions());
  // Icons offer no comparison of what they show, so the mark is drawn at 16 pixels and compared as
  // an image.
  const auto mark = [&] { return packages.get<QPushButton>("cmdFinish").icon().pixmap(16).toImage(); };
  const QImage open = mark();
  packages.click("cmdFinish");
  EXPECT_NE(mark(), open);
  packages.click("cmdFinish");
  EXPECT_EQ(mark(), open);

  // Every click and key asks for a refresh; one that changes nothing must not lay out and paint the window anew. The
  // last click's change climbs to the window one container a round.
  for (int round = 0; round < 10; ++round) settle();
  // Counting starts only after the rounds above have settled the window. Layout requests still
  // left over from the last click would otherwise be counted as caused by the idle refreshes.
  LayoutRequests requests;
  packages.widget()->window()->installEventFilter(&requests);
  for (int round = 0; round < 3; ++round) settle();
  EXPECT_EQ(requests.count, 0);
}

TEST_F(Subscription, TheRemarkTakesTextModulesOfItsKindHoweverTheKindIsWritten) {
  // The kind is written in small letters and with a trailing blank on purpose. The lookup must
  // find the text module all the same.
  session.insert<Memdat>(
      {Memdat::memart.to("abo "), Memdat::membez.to("Gruß"), Memdat::memtext.to("Viele Grüße"), Memdat::sortnum.to(1)});
  const Screen packages = openPackage(packageWithPositions());
  user.willChoose({"Gruß"});
  packages.click("cmdBemerkung");
  EXPECT_EQ(packages.text("edtAboBem"), "Viele Grüße");
}

TEST_F(Subscription, AWearTimeBelowTheFirstEntryShowsStandard) {
  const qint64 number = packageWithPositions();
  // "0" lies below the first entry of the wear time list, so no entry matches it directly.
  session.rows<Abo>(Abo::abo_nr == number).update({Abo::tragmon.to("0")});
  const Screen packages = openPackage(number);
  EXPECT_EQ(packages.text("comboTrageMon"), "Standard");
  // The test never saves; this check makes sure that showing "Standard" in place of the 0 does not
  // write to the database by itself.
  EXPECT_EQ((*session.find<Abo>(Abo::abo_nr == number))[Abo::tragmon], "0") << "Showing it changes nothing.";
}

TEST_F(Subscription, TheWheelPagesThroughThePackagesAndWideningKeepsTheHead) {
  // Both packages belong to the same customer and order, so the window opened on the first has a
  // second one to turn to.
  const qint64 first = packageWithPositions();
  const qint64 second = packageWithPositions();
  const Screen packages = openPackage(first);
  // 120 is one notch of a usual mouse wheel. A negative value turns towards the next package and a
  // positive one back to the previous.
  const auto wheel = [&](int delta) {
    QWidget* bar = packages.control("pgfswitch");
    QWheelEvent event(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent() delivers at once and does not take over the event, so it can live on the stack
    // and the checks can follow directly.
    QApplication::sendEvent(bar, &event);
  };
  wheel(-120);
  EXPECT_EQ(packages.text("txtabonum"), QString::number(second));
  EXPECT_EQ(packages.get<QTabBar>("pgfswitch").currentIndex(), 1);
  wheel(-120);
  EXPECT_EQ(packages.text("txtabonum"), QString::number(second)) << "There is no package after the last.";
  wheel(120);
  EXPECT_EQ(packages.text("txtabonum"), QString::number(first));

  const Grid& grid = packages.get<Grid>("grdAboPos");
  // Taken while the window is still narrow. Widening is expected to raise the font by exactly one
  // point, and narrowing to bring back this size.
  const int narrowFont = grid.font().pointSize();
  packages.click("cmdexpand");
  EXPECT_EQ(packages.text("cmdexpand"), ">> minimize <<");
  EXPECT_FALSE(packages.isVisible("contabozahlbed1"));
  EXPECT_TRUE(packages.isVisible("contabomain1"));
  EXPECT_EQ(grid.font().pointSize(), narrowFont + 1);
  packages.picture("abogoodsql-widened");
  packages.click("cmdexpand");
  EXPECT_EQ(packages.text("cmdexpand"), "<< maximize >>");
  EXPECT_TRUE(packages.isVisible("contabozahlbed1"));
  EXPECT_EQ(grid.font().pointSize(), narrowFont);

  // From the widened state the first click on cmdZahlBed narrows the positions and shows the
  // payment terms. Only the clicks after that hide and show them in turn.
  packages.click("cmdexpand");
  packages.click("cmdZahlBed");
  EXPECT_EQ(packages.text("cmdexpand"), "<< maximize >>") << "The payment terms narrow the positions first.";
  EXPECT_TRUE(packages.isVisible("contabozahlbed1"));
  packages.click("cmdZahlBed");
  EXPECT_FALSE(packages.isVisible("contabozahlbed1"));
  packages.click("cmdZahlBed");
  EXPECT_TRUE(packages.isVisible("contabozahlbed1"));
}

TEST_F(Subscription, TheOverviewsIndicatorsTellWhichServicesRun) {
  const qint64 number = packageWithPositions();
  session.insert(Row<Cfax>({Cfax::kd_nr.to(huber), Cfax::lf_nr.to(lensOrder), Cfax::status.to("O")}));
  // A second Abo row of the same customer, with abotrue 2. The expected texts still name the first
  // package's number.
  session.insert(Row<Abo>({Abo::kd_nr.to(huber), Abo::abotrue.to(2), Abo::agreed.to("X"), Abo::abonam.to("K1")}));
  const Screen overview = open(windows::WQAVOSYSTEM, {.kd_nr = huber, .order = {OrderKind::ContactLenses, lensOrder}});
  const GridDriver packages = overview.grid("contallinpreshow");
  const QString shown = QString("Paket %1: ").arg(number);
  // Each pair holds the indicator column to click and the text expected after the package number.
  // The indicator is printed on failure, since all four share one check.
  for (const auto& [indicator, told] : {std::pair{"Order", "Orderservice aktiv – ja"},
                                        {"Letter", "Letter Service – ja"},
                                        {"Sepa", "Sepa Lastschrift aktiv – nein"},
                                        {"no Services", "keine Services aktiv – nein"}}) {
    packages.click(indicator);
    EXPECT_EQ(overview.text("txtServiceStatus"), shown + told) << indicator;
  }
}

TEST_F(Subscription, TheCalculatorCountsPacksAndAmounts) {
  const Screen packages = openPackage(packageWithPositions());
  packages.page("Abo-Rechner");
  // The name has to be there before the wear days are chosen, because the pack rule reads the pack
  // size from it, here 30 lenses.
  packages.type("txtRechteLinse", "Lentica Daily 30");
  packages.type("txtpkgprre", "20");
  packages.choose("Optiongroup2", "20 Tage");
  // 20 wear days a month over 6 months need 120 lenses, which is 4 packs of 30.
  EXPECT_EQ(packages.text("txtstkre"), "4,00");
  EXPECT_THAT(packages.text("lblTragetage").toStdString(), testing::HasSubstr("Bei 20 Tragetagen"));
  packages.type("txtNachko", "Jahreskontrolle");
  packages.type("txtNachBetrag", "15");
  packages.type("txtstknach", "2");
  EXPECT_EQ(packages.text("txtgesnach"), "30,00");
  // 4 packs at 20 make 80 for half a year and 160 for the whole; two controls at 15 add 30. The
  // year comes to 190, and 190 / 12 = 15.83 a month.
  EXPECT_EQ(packages.text("txtjahr"), "190,00") << "Lenses 80.00 twice a year and the controls.";
  EXPECT_EQ(packages.text("txtmonat"), "15,83");
  EXPECT_TRUE(packages.isEnabled("cmdReLinse"));
}

TEST_F(Subscription, ChoosingCatalogueLensesStoresThePackageOnce) {
  const qint64 number = packageWithPositions();
  const Screen packages = openPackage(number);
  // Leaves an unsaved change in the package, so that opening the catalogue has something to store.
  packages.type("txtDatum", "01.02.2026");
  packages.page("Abo-Rechner");
  // Done twice because the first pass stores the package and the second meets one already stored.
  // The row count must still be 1, and the typed date must have been stored.
  for (int time = 0; time < 2; ++time) {
    user.inDialog("linsenew2", [](Screen lenses) { lenses.close(); });
    packages.click("cmdLinsenlager");
  }
  EXPECT_EQ(session.rows<Abo>(Abo::abo_nr == number).count(), 1);
  EXPECT_EQ((*session.find<Abo>(Abo::abo_nr == number))[Abo::datum], QDate(2026, 2, 1));
}

TEST_F(Subscription, WithoutAPackageTheCalculatorsChoicesWait) {
  // With number 0 there is no package, so the choices that write to one or need one are disabled.
  // The pack field still shows its start value of 1.
  const Screen packages = openPackage(0);
  packages.page("Abo-Rechner");
  for (const char* choice : {"cmdReLinse", "cmdLiLinse", "cmdReAll", "cmdPflegeAll1", "cmdPflegeAll3"})
    EXPECT_FALSE(packages.isEnabled(choice)) << choice;
  EXPECT_EQ(packages.text("txtstkre"), "1,00");
}

TEST_F(Subscription, AFinancingComparisonBecomesAPackage) {
  const Screen flat = open(windows::flaterate, {.kd_nr = huber, .order = {OrderKind::Spectacles, 100001}});
  flat.click("cmdAbowahl");
  const Screen first = window("brillenabo");
  first.tick("chkBrille1");
  // Two picks are handed over together, first the kind of payment and then the number of rates.
  user.willChoose({"monatliche Zahlung", "12 Raten  monatl. (11 Monate)"});
  first.click("cmdRhythmus");
  EXPECT_EQ(first.text("Text1"), "379,00");
  EXPECT_EQ(first.text("Text40"), "12");
  // 379 / 12 = 31.583…, shown rounded as 31,58.
  EXPECT_EQ(first.text("Text34"), "31,58");
  // A second comparison opens beside the first. The click that follows still goes to the first,
  // which must have kept its own figures.
  flat.click("cmdAbowahl");
  EXPECT_EQ(Form::active()->windowTitle().contains("Abowahl Vergleich 2"), true);
  first.click("cmdNeuesAbo");
  // The new package's number is not known here, so it is found by customer and kind 1, which
  // nothing else in this test creates.
  const auto made = session.find<Abo>(Abo::kd_nr == huber && Abo::art == 1);
  ASSERT_TRUE(made);
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == (*made)[Abo::abo_nr]).count(), 12);
  EXPECT_EQ(session.rows<Abopos>(Abopos::abo_nr == (*made)[Abo::abo_nr]).count(), 1);
}

TEST_F(Subscription, TickingTheDeductionsKeepsTheHandTypedFourthDeduction) {
  const Screen flat = open(windows::flaterate, {.kd_nr = huber, .order = {OrderKind::Spectacles, 100001}});
  flat.click("cmdAbowahl");
  const Screen comparison = window("brillenabo");
  // Name and amount of the fourth deduction are typed before any tick. Ticking must leave them
  // alone, and only clearing the tick empties both.
  comparison.type("Text30", "Treuebonus");
  comparison.type("Text14", "10,00");
  comparison.tick("Check4");
  EXPECT_EQ(comparison.text("Text30"), "Treuebonus");
  EXPECT_EQ(comparison.text("Text14"), "10,00");
  comparison.tick("Check4", false);
  EXPECT_EQ(comparison.text("Text30"), "");
  EXPECT_EQ(comparison.text("Text14"), "0,00");
}

TEST_F(Subscription, AConceptLoadsTheChosenPresetAndItsDates) {
  user.inDialog("mailkonzept", [](Screen dialog) {
    dialog.choose("comboWelches", "Neukunde Kontaktlinsen");
    EXPECT_EQ(dialog.text("Text2"), "Begrüßung und Pflegehinweise");
    // Six weeks are 42 days, so the tests' current day is 17 March 2026.
    EXPECT_EQ(dialog.text("Text1"), "28.04.2026") << "1.5: six weeks on.";
    EXPECT_EQ(dialog.text("Text5"), "01.03.2026") << "3.9 in March: the first of March.";
    EXPECT_FALSE(dialog.isChecked("chkloop"));
    dialog.click("cmdNeuesKonzept");
  });
  const auto chosen = DoFormRetVal(windows::mailkonzept, 1);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->position, 2);
  // Steps count from 0, so this is the second one. Its date was worked out by the dialog and
  // reaches the caller in the returned value.
  EXPECT_EQ(chosen->steps[1].date, QDate(2026, 5, 1));
  EXPECT_TRUE(chosen->telma);
}

TEST_F(Subscription, AConceptIsLoadedByItsOwnRecordNotByABeginningLikeIt) {
  // K10 is stored ahead of K1, so a search for numbers that begin with K1 would meet it first. The
  // next record has the very number K1 but another art, so number and art must both match.
  session.insert<Mkonzept>({Mkonzept::art.to(1), Mkonzept::mailnr.to("K10"), Mkonzept::kurztext.to("Zehn"),
                            Mkonzept::langtext.to("Konzept zehn")});
  session.insert<Mkonzept>({Mkonzept::art.to(2), Mkonzept::mailnr.to("K1"), Mkonzept::kurztext.to("Fremd"),
                            Mkonzept::langtext.to("anderer Art")});
  session.insert<Mkonzept>({Mkonzept::art.to(1), Mkonzept::mailnr.to("K1"), Mkonzept::kurztext.to("Eins"),
                            Mkonzept::langtext.to("Konzept eins")});
  user.inDialog("mailkonzept", [](Screen dialog) {
    dialog.choose("comboWelches", "Eins");
    EXPECT_EQ(dialog.text("txtDieses"), "Konzept eins");
    dialog.close();
  });
  // The return value is ignored, since the handler closes the dialog without choosing a concept.
  DoFormRetVal(windows::mailkonzept, 1);
}

TEST_F(Subscription, InConceptModeTheChosenConceptBecomesAConceptPackage) {
  const Screen concepts = open(windows::abogoodsql, {.kd_nr = huber, .konzept = true});
  user.inDialog("mailkonzept", [](Screen dialog) {
    dialog.choose("comboWelches", "Neukunde Kontaktlinsen");
    dialog.click("cmdNeuesKonzept");
  });
  concepts.click("cmdMailkonzept");
  // No save button is clicked: picking the concept stores the package at once. It is recognised by
  // abotrue 2, whereas the fixture's packages have 1.
  const auto kept = session.find<Abo>(Abo::kd_nr == huber && Abo::abotrue == 2);
  ASSERT_TRUE(kept);
  // Sorted by bezug, since the checks below rely on which step comes first.
  const auto steps = session.rows<Abopos>(Abopos::abo_nr == (*kept)[Abo::abo_nr]).orderBy({Abopos::bezug}).all();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps.front()[Abopos::bez], "Frühjahrsangebot Pflegemittel");
  EXPECT_EQ(steps.front()[Abopos::lieferant], "ANGEBOT");
  EXPECT_EQ((*kept)[Abo::abobem], "Erste Erfahrungen mit den Linsen erfragen");
  EXPECT_EQ(concepts.text("cmdSenden"), "CRM-aktivieren");
  EXPECT_FALSE(concepts.isVisible("comboAnzJahr"));
}

TEST_F(Subscription, TheLetterServiceAndTheCallQuestionnaireHandBackWhatWasChosen) {
  // The callbacks write into local variables by reference. These are declared before the hosted
  // panels so that they outlive them.
  QString stored;
  const Screen letters = host(letterServicePanel(session, [&](const QString& code) { stored = code; }));
  EXPECT_EQ(letters.entries("comboLetterService").value(0), "Bitte wählen");
  // Saved without choosing anything: with the entry "Bitte wählen" still showing, the code handed
  // back is "NOD".
  letters.click("cmdLettersave");
  EXPECT_EQ(stored, "NOD");

  CallAnswers saved;
  bool back = false;
  const Screen call = host(callQuestionnaire(
      {.name = "Huber Franz", .questions = {"Zufrieden?"}, .results = {"gut"}},
      [&](const CallAnswers& answers) { saved = answers; }, [&] { back = true; }));
  call.choose("opgant1", "3");
  call.tick("chkerledigt");
  call.click("Tscommandbutton1");
  EXPECT_TRUE(back);
  EXPECT_EQ(saved.answers, std::vector<int>{3}) << "The answers are saved before going back.";
  EXPECT_TRUE(saved.done);
}

TEST_F(Subscription, TheLinkedPaymentTermsWorkOnTheSubscriptionWindowsPackage) {
  const qint64 number = packageWithPositions();
  // The panel needs a first date and a term to build rates. With both stored, choosing the rhythm
  // alone yields 12.
  session.rows<Abo>(Abo::abo_nr == number).update({Abo::erstdat.to(QDate(2026, 4, 1)), Abo::anzjahr.to("1")});
  // The subscription window's cursors; the linked panel works in the same session on the same package.
  const PackageView subscription(session, {.abo_nr = number, .kd_nr = huber});
  const Screen terms = host(new LinkedPaymentTerms(session, number));
  EXPECT_TRUE(terms.widget()->findChild<QWidget*>("contabozahlbed02"));
  terms.choose("comboZahlBed", "monatlich");
  // The panel was given only the session and the number, yet its rates show up in the cursors of
  // the view created above. The database still has none, so the change can be saved or dropped as
  // a whole.
  EXPECT_EQ(subscription.debits.records().size(), 12u);
  EXPECT_EQ(subscription.abo[Abo::zahlanz], 12);
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 0) << "Pending until the window saves.";
  terms.tick("chkfix");
  EXPECT_TRUE(subscription.abo[Abo::fixchk]);
  // Removing the payment terms must empty the pending rates and also reset the counter in the
  // package, or the two would disagree.
  terms.click("cmdDelZahlBed");
  EXPECT_TRUE(subscription.debits.records().empty());
  EXPECT_EQ(subscription.abo[Abo::zahlanz], 0);
}

TEST_F(Subscription, TheDebitListStoresANewTermAtOnceAndMarksADebit) {
  const qint64 number = packageWithPositions();
  session.rows<Abo>(Abo::abo_nr == number).update({Abo::erstdat.to(QDate(2026, 4, 1)), Abo::anzjahr.to("1")});
  const auto packageCursor = session.newCursor<Abo>(Abo::abo_nr == number);
  const auto debits = session.newCursor<Abobzhlg>(Abobzhlg::abo_nr == number);
  bool closed = false;
  const Screen list = host(debitListPanel(session, packageCursor, debits, [&] { closed = true; }));
  list.choose("comboZahlBed", "monatlich");
  // The total is kept from the first term, to compare with the total after the term changes.
  const Decimal amount = session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).sum(Abobzhlg::abpreis);
  const auto firstRate = session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).orderBy({Abobzhlg::amdat}).first().value();
  // Marks the earliest rate as collected behind the panel's back, so the next choice has to keep
  // it and spread only the remainder.
  session.update(Row<Abobzhlg>(firstRate).set(Abobzhlg::abdat, QDate(2026, 4, 1)));
  list.choose("comboZahlBed", "vierteljährlich");
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 4);
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number && Abobzhlg::abdat.isFilled()).count(), 1)
      << "The rate collected stays.";
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).sum(Abobzhlg::abpreis), amount)
      << "The new rates ask only for the rest.";
  EXPECT_EQ((*session.find<Abo>(Abo::abo_nr == number))[Abo::zahlanz], 4);
  // Rows count from 0. Row 0 is the April rate already collected, so row 1 is the first that can
  // still be given today's date.
  list.grid("grdAboBzhlg").choose(1);
  list.click("cmdSetzeDatum");
  list.click("cmdSpeichern");
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number && Abobzhlg::abdat == today()).count(), 1);
  list.click("cmdClose");
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace contactlenses
