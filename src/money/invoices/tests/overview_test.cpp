/*
 * Drives the invoice overview window through its named controls and checks both what it shows and
 * what ends up in the database. A typical test prepares rows, opens the window with show(), acts
 * on it and reads the rows back through the session, so a value that is shown but not stored
 * fails. Answers, file choices and dialog handlers are queued on user before the click that needs
 * them. Control names, captions and formatted German amounts are compared literally, so renaming
 * one in a window breaks tests here.
 */
#include "core/dates.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/money/sammelkonto.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/hggeraet.h"
#include "money/invoices/rules/insurer_invoices.h"
#include "money/invoices/rules/payments.h"
#include "money/invoices/tests/invoice_test.h"

namespace money {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

// The grid is looked up anew in each call of list() and numbers(), so they see the state after the
// last action. Both need show() first, as overview is empty until then.
class InvoiceOverview : public InvoiceTest {
 protected:
  // Zero opens the list over all customers with its filters; a customer number opens that
  // customer's documents instead.
  void show(qint64 kd_nr = 0) { overview = open(windows::rechall, {kd_nr}); }
  GridDriver list() { return overview.grid("grdRechnung"); }
  QStringList numbers() { return list().column("Rech.Nr."); }
  // Claims with the same number, insurer and branch make up one invoice: K1 added with 300 and
  // with 200 is one invoice over 500. The name is built from the number, so a test can tell whose
  // claims the lower grid shows.
  void addClaim(const char* kasse, const char* rechnr, Decimal amount, const char* monat = "02_FEBRUAR",
                int filiale = 0) {
    session.insert<KaAb>({KaAb::kasse.to(kasse), KaAb::rechnr.to(rechnr), KaAb::za_betrag.to(amount),
                          KaAb::status.to("ABG"), KaAb::monat.to(monat), KaAb::jahr.to(2026), KaAb::filiale.to(filiale),
                          KaAb::kaname.to(QString("Zu ") + rechnr)});
  }

  Screen overview;
};

// The steps build on each other: a filter stays set until it is changed, so each expected list is
// the result of all filters so far.
TEST_F(InvoiceOverview, ListsAndNarrows) {
  show();
  EXPECT_THAT(numbers(), ElementsAre("26ZS9006", "26ZS9005", "26ZS9004"));
  list().choose("26ZS9005");
  EXPECT_EQ(overview.text("tstextbox3"), "Emre Yilmaz");
  EXPECT_EQ(overview.text("txtOffenBetrag"), "414,00");
  EXPECT_EQ(overview.grid("grdRechpos").rows().size(), 4);

  // The search takes letters of a name as well as digits from the middle of the invoice number.
  overview.type("txtSuchname", "leit");
  EXPECT_THAT(numbers(), ElementsAre("26ZS9004"));
  overview.type("txtSuchname", "9005");
  EXPECT_THAT(numbers(), ElementsAre("26ZS9005"));
  // Emptied first, or the search for 9005 would still narrow the month's list.
  overview.type("txtSuchname", "");
  overview.choose("combomonat", "03/2026");
  EXPECT_THAT(numbers(), ElementsAre("26ZS9006"));
  // The window starts with one kind of invoice; all kinds add the KV one, while the month still
  // keeps 26ZS9005 and 26ZS9004 out.
  overview.choose("comboRechart", "Alle");
  EXPECT_THAT(numbers(), ElementsAre("26KV9001", "26ZS9006"));
  overview.choose("comboFiliale", "Wels");
  EXPECT_THAT(numbers(), IsEmpty());
  // With an empty list there is nothing to pay, so a message comes and no dialog; no handler is
  // queued for one.
  overview.click("Bezahlen");
  EXPECT_THAT(user.told(), HasText("Keine Daten ausgewählt"));
}

TEST_F(InvoiceOverview, ACustomersDocumentsIgnoreTheFilters) {
  issue("KVKASSE");
  show(100001);
  // A document from another year and of another kind is listed too, which the filters of the full
  // list would hide.
  EXPECT_THAT(numbers(), ElementsAre("26KV010001", "25BR9002"));
  EXPECT_EQ(overview.text("tstextbox10"), "Ing. Franz Huber");
  overview.picture("rechall_insurer_document");
  overview.click("alle Kunden");
  // Back among all customers the filters hold again, so the newly issued KV invoice is not
  // counted.
  EXPECT_EQ(numbers().size(), 3);
}

// Follows one payment from the dialog to the order and the account records, then a date typed in
// the window and taken back.
TEST_F(InvoiceOverview, APaymentReachesOrderAndAccount) {
  show();
  list().choose("26ZS9005");
  user.inDialog("bezfromall", [](Screen dialog) {
    dialog.type("txtBezDat", "16.03.2026");
    dialog.click("übernehmen");
  });
  // Answers the question that comes once the payment is stored.
  user.willAnswer("Nein");
  overview.click("Bezahlen");
  // The paid invoice leaves the list, and the details must move on to a row that is still there.
  EXPECT_THAT(numbers(), ElementsAre("26ZS9006", "26ZS9004"));
  EXPECT_EQ(overview.text("txtrechnum"), "26ZS9004");

  const QDate paid(2026, 3, 16);
  EXPECT_EQ(order(100016)[Auftrag::datumrech], paid);
  EXPECT_EQ(order(100016)[Auftrag::mahnstufe], 0);
  EXPECT_EQ(order(100016)[Auftrag::zszahlart], "Bank");
  // Each of the four account records carries the whole 414, not a share of it.
  EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == 100016 && Konto::bezdat == paid && Konto::zahlsum == 414).count(), 4);

  // A date typed in the window closes the invoice as the dialog does, so its dunning level falls
  // to 0.
  overview.type("txtBezDat", "17.03.2026");
  EXPECT_EQ(invoice("26ZS9004")[R::mstufe], 0);
  // Emptying the date opens the invoice again. The order must get back the level that fits its
  // dunning, not stay at 0.
  overview.type("txtBezDat", "");
  EXPECT_EQ(order(100015)[Auftrag::mahnstufe], 2) << "it was dunned once";
}

TEST_F(InvoiceOverview, TwoPartPaymentsFromDialogsOpenAtOnceAreBothAdded) {
  // Read before either payment, so both start from the same row with nothing paid.
  const Row<R> shown = invoice("26ZS9005");
  show();
  list().choose("26ZS9005");
  user.inDialog("bezfromall", [&](Screen dialog) {
    dialog.type("txtZahlung", "10");
    // Without a payment date the 10 is a part payment and the invoice stays open.
    dialog.type("txtBezDat", "");
    EXPECT_EQ(dialog.text("comboZsZahlart"), "Bank") << "proposed for a payment slip";
    // A dialog on another desk, opened on the same invoice, stores the same part payment first.
    changePayment(session, shown,
                  {.added = 10,
                   .typed = {R::bezdat.to(QDate()), R::zahlart.to(dialog.text("comboZahlArt")),
                             R::zszahlart.to(dialog.text("comboZsZahlart"))}},
                  PaidIn::Dialog);
    dialog.click("übernehmen");
  });
  user.willAnswer("Nein");
  overview.click("Bezahlen");
  // An amount handed over as added goes on top of what is stored, so the two do not conflict: 0 +
  // 10 + 10 = 20. Had each written its own total, 10 would be left.
  EXPECT_THAT(user.told(), testing::Not(HasText("inzwischen")));
  const Row<R> stored = invoice("26ZS9005");
  EXPECT_EQ(stored[R::bezahlt], 20);
  EXPECT_FALSE(stored[R::bezdat].isValid());
  EXPECT_EQ(stored[R::zszahlart], "Bank");
}

// 414 are open, so 500 is 86 too much. Enter must pick the answer that stores nothing and leaves
// the dialog open with the typed amount.
TEST_F(InvoiceOverview, AsksBeforeTakingMoreThanTheInvoiceAsks) {
  show();
  list().choose("26ZS9005");
  user.inDialog("bezfromall", [this](Screen dialog) {
    dialog.type("txtZahlung", "500");
    user.willPressEnter();
    dialog.click("übernehmen");
    EXPECT_THAT(user.told(), HasText("Bezahlt sind 86,00 mehr"));
    EXPECT_EQ(dialog.text("txtZahlung"), "500,00");
    dialog.click("abbrechen");
  });
  overview.click("Bezahlen");
  EXPECT_EQ(invoice("26ZS9005")[R::bezahlt], 0);
}

TEST_F(InvoiceOverview, APartPaymentIsAddedAndEnterKeepsItOpen) {
  // 100 of 414 are already paid, so the dialog proposes 314; typing 200 makes 300 in all and
  // leaves 114.
  change("26ZS9005", {R::bezahlt.to(100)});
  show();
  list().choose("26ZS9005");
  user.inDialog("bezfromall", [this](Screen dialog) {
    EXPECT_EQ(dialog.text("txtZahlung"), "314,00");
    dialog.picture("bezfromall");
    dialog.type("txtZahlung", "200");
    EXPECT_EQ(dialog.text("txtBezahlt"), "300,00");
    dialog.picture("bezfromall_part");
    // The proposed date would close the invoice although 114 are missing, hence the question;
    // Enter declines it.
    user.willPressEnter();
    dialog.click("übernehmen");
    EXPECT_THAT(user.told(), HasText("Es bleiben 114,00 offen. Soll die Rechnung trotzdem als bezahlt gelten?"));
    // Stops here if the dialog has closed, since the next steps type into it.
    ASSERT_TRUE(dialog.isOpen());
    // Without a date nothing claims the invoice is paid, so the same amount is taken without a
    // question.
    dialog.type("txtBezDat", "");
    dialog.click("übernehmen");
  });
  user.willAnswer("Nein");
  overview.click("Bezahlen");
  EXPECT_EQ(invoice("26ZS9005")[R::bezahlt], 300);

  // Meanwhile the register takes the rest at the counter: the same payment would now pay it twice, and is asked again
  // over what is stored.
  user.inDialog("bezfromall", [this](Screen dialog) {
    settleInvoice(session, invoice("26ZS9005"), today(), 114, "Bar");
    dialog.click("übernehmen");
  });
  user.inDialog("bezfromall", [](Screen dialog) {
    // The second dialog starts from the stored row: 300 + 114 = 414 are paid and nothing is left
    // to propose.
    EXPECT_EQ(dialog.text("txtBisher"), "414,00");
    EXPECT_EQ(dialog.text("txtZahlung"), "0,00");
    dialog.click("abbrechen");
  });
  overview.click("Bezahlen");
  EXPECT_THAT(user.told(), HasText("bezahlt sind jetzt 414,00, am " + formatDate(today()) + ". Es wurde nichts"));
  const Row<R> stored = invoice("26ZS9005");
  EXPECT_EQ(stored[R::bezahlt], 414);
  EXPECT_EQ(stored[R::bezdat], today()) << "the register closed it";
  // The refused payment must not leave its own way of paying behind either.
  EXPECT_EQ(stored[R::zszahlart], "Bar");
}

TEST_F(InvoiceOverview, WhatIsTypedOverAValueStoredMeanwhileIsRefusedAndTheStoredOneShown) {
  show();
  list().choose("26ZS9005");
  // Changed behind the window's back, which still shows the row without this note.
  change("26ZS9005", {R::bemerk.to("Anruf")});
  // A note is stored with every key; the first one is refused.
  overview.typeOnly("edtBemerk", "M");
  EXPECT_THAT(user.told(), HasText("inzwischen an anderer Stelle geändert"));
  EXPECT_EQ(overview.text("edtBemerk"), "Anruf");
  // The window still shows nothing paid, so a typed total of 50 would wipe out the 100 stored
  // meanwhile.
  change("26ZS9005", {R::bezahlt.to(100)});
  overview.type("txtBezahlt", "50");
  EXPECT_THAT(user.told(), HasText("bezahlt sind jetzt 100,00, die Rechnung ist offen. Es wurde nichts gespeichert"));
  EXPECT_EQ(overview.text("txtBezahlt"), "100,00");
  const Row<R> stored = invoice("26ZS9005");
  EXPECT_EQ(stored[R::bezahlt], 100);
  EXPECT_EQ(stored[R::bemerk], "Anruf");
  // The refusal brought the stored 100 on screen, so the next entry compares equal and is stored.
  overview.type("txtBezahlt", "150");
  EXPECT_EQ(invoice("26ZS9005")[R::bezahlt], 150) << "over the stored one now shown";
  // Typed as another desk stored it meanwhile: its payment too would be lost unseen.
  const Row<R> shown = invoice("26ZS9005");
  change("26ZS9005", {R::bezahlt.to(200)});
  // A typed value replaces the stored total, unlike an added one, so the rule itself throws when
  // the row passed in is outdated: it says 150, the table 200.
  EXPECT_THAT([&] { changePayment(session, shown, {.typed = {R::bezahlt.to(Decimal(200))}}); },
              testing::ThrowsMessage<ConflictError>(testing::HasSubstr("bezahlt sind jetzt 200,00")));
}

TEST_F(InvoiceOverview, DevicesAreSoldOnceWhenTheInvoiceIsPaidOnItsPaymentDate) {
  issue("ZAHLSCHEIN", {OrderKind::HearingAids, 10005});
  // Counts afresh at each call; the number before the payment is the base, as the table may
  // already hold entries.
  const auto entries = [this] { return session.rows<Hghistorie>().count(); };
  const qint64 before = entries();
  const auto devices = session.rows<Hggeraet>(Hggeraet::lf_nr == 10005);
  show();
  // Merely passing through the empty date field must not count as a payment.
  overview.press("txtBezDat", Qt::Key_Tab);
  overview.type("txtBezahlt", "300");
  EXPECT_EQ(entries(), before) << "a part payment sells nothing";
  EXPECT_EQ(devices.distinct(Hggeraet::hg_retour), QStringList{"zur Probe"});
  // Two days back, so that the sale date can be told apart from today's.
  const QDate paidOn = today().addDays(-2);
  overview.type("txtBezDat", formatDate(paidOn));
  EXPECT_EQ(entries(), before + devices.count()) << "one entry for each device";
  EXPECT_EQ(devices.distinct(Hggeraet::hg_retour), QStringList{"verkauft"});
  EXPECT_EQ(devices.distinct(Hggeraet::hg_vkdat), QList<QDate>{paidOn});
  EXPECT_EQ(session.find<Hgauftr>(Hgauftr::lf_nr == 10005).value()[Hgauftr::hgr_retour], "verkauft");
  // Touching the closed invoice again, by a new total and by a cancelled dialog, must add no
  // entries and not move the sale date.
  overview.type("txtBezahlt", "580");
  user.inDialog("bezfromall", [](Screen dialog) { dialog.click("abbrechen"); });
  overview.click("Bezahlen");
  EXPECT_EQ(entries(), before + devices.count()) << "sold once";
  EXPECT_EQ(devices.distinct(Hggeraet::hg_vkdat), QList<QDate>{paidOn});
}

TEST_F(InvoiceOverview, WithoutItsOrderAnInvoicePaysTheAccountRecordOfItsOwnBranch) {
  // Without its order mark the invoice finds its account record by number and branch. Both
  // branches get a record with the same number, and just that of branch 2 may be paid.
  change("26ZS9005", {R::ordmark.to(false), R::filiale.to(2)});
  for (const int branch : {1, 2}) session.insert<Konto>({Konto::rechnum.to("26ZS9005"), Konto::filiale.to(branch)});
  changePayment(session, invoice("26ZS9005"), {.typed = {R::bezdat.to(today())}});
  EXPECT_THAT(session.rows<Konto>(Konto::rechnum == "26ZS9005" && Konto::bezdat.isFilled()).distinct(Konto::filiale),
              ElementsAre(2));
  // The order that the invoice once belonged to keeps its level, as the payment no longer reaches
  // it.
  EXPECT_EQ(order(100016)[Auftrag::mahnstufe], 1);
}

TEST_F(InvoiceOverview, CancelsAndTakesThatBack) {
  // The receipt number makes the window remind the user that the receipt has to be cancelled as
  // well.
  change("26ZS9006", {R::bonorgut.to("4711")});
  show();
  user.willAnswer("Ja");
  overview.click("Stornieren");
  EXPECT_THAT(user.told(), HasText("dann muß auch der Bon: 4711"));
  EXPECT_TRUE(overview.isVisible("lblStorno") && !overview.isVisible("txtOffenBetrag"));
  overview.picture("rechall_cancelled");
  user.willAnswer("Ja");
  overview.click("Storno aufheben");
  // With cancelled invoices hidden, three rows are left just when 26ZS9006 really counts as valid
  // again.
  overview.tick("chkStornoShow", false);
  EXPECT_EQ(numbers().size(), 3);
  // Lifting the cancellation does not tie the invoice to its order again.
  EXPECT_FALSE(invoice("26ZS9006")[R::ordmark]);
}

TEST_F(InvoiceOverview, PrintsExportsAndReprints) {
  issue("ZAHLSCHEIN");
  // One cancelled invoice is needed for the list to print its line about cancelled amounts.
  change("26ZS9005", {R::storno.to(true)});
  show();
  user.willAnswer("Anzeigen");
  overview.click("Liste drucken");
  EXPECT_THAT(printed(), AllOf(HasText("Huber Franz Ing."), HasText("2.244,00"), HasText("davon storniert")));
  user.willChooseFile(tempPath("list.xls"));
  overview.click("Excel exportieren");
  EXPECT_TRUE(QFileInfo::exists(tempPath("list.xls")));
  // Deposits are listed as a negative amount, ready to be added to the total.
  EXPECT_EQ(listData(session, {invoice("26ZS010001")})[0][CurRechnung::anzahlungen], -300);

  list().choose("26ZS9004");
  user.willAnswer("Drucken");
  overview.click("nachdrucken");
  EXPECT_THAT(printed(), HasText("Rechnung 26ZS9004"));
}

TEST_F(InvoiceOverview, AmountsOfTopUpsAndSeparateDeposits) {
  using P = Rechpos;
  // A deposit is a position with a negative amount: 500 gross less 100 leaves 400 due.
  const Row<P> deposit{P::artikel.to("Anzahlung-Brille"), P::betrag.to(-100)};
  EXPECT_EQ(InvoiceAmounts({{R::btto.to(500)}, {deposit}}).due, 400);
  // For a position with a top-up the customer owes the top-up alone: 30 of the 80, while the gross
  // amount stays whole.
  const InvoiceAmounts topped({{}, {{P::artikel.to("Glas"), P::betrag.to(80), P::aufzahl.to(30)}}});
  EXPECT_EQ(topped.gross, 80);
  EXPECT_EQ(topped.due, 30);

  Invoice own = draft("ZAHLSCHEIN");
  own.lines.back().set(P::artikel, "Anzahlung-Brille");
  EXPECT_EQ(InvoiceAmounts(issueInvoice(session, own)).due, 650);
}

TEST_F(InvoiceOverview, FollowsTheInsurersInvoices) {
  addClaim("ÖGK", "K1", 300);
  addClaim("ÖGK", "K1", 200);
  addClaim("FREMD", "K2", 70);
  // Billed for a quarter, so it must not show up among the February invoices.
  addClaim("SVS", "K3", 90, "21_1 QUARTAL");
  show();
  overview.choose("comboBranchenart", "KrKasse");
  const GridDriver invoices = overview.grid("grdkassengrid");
  EXPECT_THAT(invoices.column("Rech.Nr."), ElementsAre("K1", "K2"));
  user.inDialog("bezfromall", [](Screen dialog) {
    dialog.type("txtZahlung", "200");
    dialog.type("txtBezDat", "");
    dialog.click("übernehmen");
  });
  overview.click("Bezahlen");
  // K1 consists of two claims, 300 + 200 = 500, and 200 are paid. With the 70 of K2 that leaves
  // 370 open in all.
  EXPECT_EQ(invoices.cell("offen"), "300,00");
  EXPECT_EQ(overview.text("xlblKassenoffen"), "370,00");
  overview.picture("rechall_insurers");

  invoices.choose("K2");
  EXPECT_THAT(overview.grid("grdkassposdata").column("Name"), ElementsAre("Zu K2"));
  EXPECT_EQ(overview.text("txtKKOffenBetrag"), "70,00");
  overview.type("txtKKBezDat", "17.03.2026");
  EXPECT_THAT(invoices.column("Rech.Nr."), ElementsAre("K1"));
  overview.click("Liste drucken");
  // The printed total is over the billed amounts, 500 + 70 = 570, whatever has been paid on them.
  EXPECT_THAT(printed(), AllOf(HasText("02/2026"), HasText("570,00")));

  // Insurers' invoices need a month with its year, so this choice is turned down; March then has
  // none to list.
  overview.choose("combomonat", "bis heute");
  overview.choose("combomonat", "03/2026");
  EXPECT_THAT(user.told(), AllOf(HasText("nur eine Auswahl mit Monat und Jahr"), HasText("Keine Daten vorhanden!")));
  overview.choose("combomonat", "02/2026");
  // Listing February again must neither register K1 a second time nor reset its open amount to
  // 500.
  EXPECT_EQ(session.rows<Kassenabrech>(Kassenabrech::rechnr == "K1").sum(Kassenabrech::nochoffen), 300);
}

// A quarter's invoice is listed under the quarter's first month, whose own claims may all be billed in another one:
// a month whose list holds an invoice is not called empty.
TEST_F(InvoiceOverview, AMonthWithAnInvoiceIsNotCalledEmpty) {
  using K = Kassenabrech;
  // Registered without a single claim, so the list has to take it from this table.
  session.insert<K>({K::rechnr.to("2601000001"), K::kasse.to("ÖGK"), K::abdatum.to(QDate(2026, 1, 1)),
                     K::za_betrag.to(1200), K::nochoffen.to(1200)});
  show();
  overview.choose("comboBranchenart", "KrKasse");
  EXPECT_THAT(user.told(), HasText("Keine Daten vorhanden!"));  // March has none
  overview.choose("combomonat", "01/2026");
  EXPECT_THAT(overview.grid("grdkassengrid").column("Rech.Nr."), ElementsAre("2601000001"));
  // The March message was taken by the reading above; this one sees what choosing January brought.
  EXPECT_THAT(user.told(), testing::Not(HasText("Keine Daten vorhanden!")));
}

// Two billing branches whose numbers leave out the branch give one number in a month to invoices of two insurers, and
// of one insurer: each is an invoice of its own, listed with its claims, paid and cancelled alone. A row registered
// before the billing branch was kept still stands for its number and insurer.
TEST_F(InvoiceOverview, KnowsAnInsurersInvoiceByItsNumberItsInsurerAndItsBillingBranch) {
  using K = Kassenabrech;
  // Makes each of the two branches bill for itself.
  for (const int branch : {1, 2})
    session.rows<Filialen>(Filialen::fil_nr == branch).update({Filialen::abmit_nr.to(branch)});
  addClaim("ÖGK", "2602000001", 300, "02_FEBRUAR", 1);
  addClaim("SVS", "2602000001", 90, "02_FEBRUAR", 2);
  addClaim("ÖGK", "2602000001", 40, "02_FEBRUAR", 2);
  addClaim("BVA", "2602000002", 70, "02_FEBRUAR", 1);
  addClaim("BVA", "2602000002", 20, "02_FEBRUAR", 2);
  // Has no billing branch and covers the claims of both: 70 + 20 = 90.
  session.insert<K>({K::rechnr.to("2602000002"), K::kasse.to("BVA"), K::abdatum.to(QDate(2026, 2, 1)),
                     K::za_betrag.to(90), K::nochoffen.to(90)});
  show();
  overview.choose("comboBranchenart", "KrKasse");
  const GridDriver invoices = overview.grid("grdkassengrid");
  // Chooses each row in turn, because the lower grid shows the claims of the chosen invoice; the
  // claim amounts stand in brackets behind the open one.
  const auto shown = [&] {
    QStringList rows;
    for (int row = 0; row < invoices.rows().size(); ++row) {
      invoices.choose(row);
      rows << invoices.cell("Kasse") + " " + invoices.cell("offen") + " (" +
                  overview.grid("grdkassposdata").column("Betrag").join(" ") + ")";
    }
    return rows;
  };
  EXPECT_THAT(shown(), testing::UnorderedElementsAre("ÖGK 300,00 (300,00)", "ÖGK 40,00 (40,00)", "SVS 90,00 (90,00)",
                                                     "BVA 90,00 (70,00 20,00)"));
  // 300 + 40 + 90 + 90, with the older BVA row counted once and not again for each branch.
  EXPECT_EQ(overview.text("xlblKassensumme"), "520,00");
  overview.picture("rechall_insurers_one_number");

  // Three rows share the number and two of them the insurer, so the row is picked by its open
  // amount.
  invoices.choose("40,00");
  user.inDialog("bezfromall", [](Screen dialog) {
    dialog.type("txtZahlung", "40");
    dialog.click("übernehmen");
  });
  overview.click("Bezahlen");
  invoices.choose("SVS");
  user.willAnswer("Ja");
  overview.click("Stornieren");
  // Leaving the month and coming back lists it anew, which must keep the payment and the
  // cancellation on their own rows.
  overview.choose("combomonat", "bis heute");
  overview.choose("combomonat", "02/2026");

  QStringList stored;
  for (const Row<K>& row : session.rows<K>(K::rechnr.beginsWith("26020000")).orderBy({K::kasse, K::za_betrag}).all())
    stored << QString("%1 %2 %3 %4%5")
                  .arg(row[K::kasse], formatMoney(row[K::za_betrag]), formatMoney(row[K::nochoffen]))
                  .arg(row[K::abmit_nr])
                  .arg(row[K::storno] ? " storniert" : "");
  // Each row reads insurer, amount, open amount, billing branch. The payment reached the ÖGK row
  // of branch 2 alone, and the older BVA row keeps branch 0.
  EXPECT_THAT(stored, ElementsAre("BVA 90,00 90,00 0", "ÖGK 40,00 0,00 2", "ÖGK 300,00 300,00 1",
                                  "SVS 90,00 90,00 2 storniert"));
}

TEST_F(InvoiceOverview, FollowsTheCollectiveInvoices) {
  show();
  overview.choose("comboBranchenart", "Sammel");
  EXPECT_THAT(overview.grid("grdsammelposdata").column("Kundename"), ElementsAre("Kainz Robert", "Ortner Silvia"));
  // Typed as the total paid, which leaves 300 open.
  overview.type("txtSamBezahlt", "78");
  overview.type("edtSamBemerk", "Rest folgt");
  overview.picture("rechall_collective");
  // Amount and note are stored by separate edits; looking for both at once proves that they
  // reached the same row.
  EXPECT_TRUE(session.find<Sammelkonto>(Sammelkonto::nochoffen == 300 && Sammelkonto::bemerk.contains("Rest folgt")));
}

}  // namespace
}  // namespace money
