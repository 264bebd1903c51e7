/*
 * Tests how invoices, credit notes, estimates, forms and collective invoices come about, on paper
 * and in the database. Some tests drive the windows as a user would; others call the rules through
 * `draft` and `issue` and read the printout with `shown`. Most amounts come from the order
 * `withDeposit`: 950.00 after the discount, 650.00 after the deposit. Answers for a dialog are
 * queued on `user` before the click that opens it, and what the program said is read from
 * `user.told()` afterwards.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/customers/vorlagentab.h"
#include "data/tables/insurers/tarif_d.h"
#include "frame/contracts/invoice_form.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/collective_invoices.h"
#include "money/invoices/rules/dunning.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/invoices/tests/invoice_test.h"
#include "support/folders.h"

namespace money {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

// Adds to the fixture a printout as text and a register receipt for `withDeposit`. Each test sets
// up its own receipts, since the invoice drawn afterwards depends on them.
class Issuing : public InvoiceTest {
 protected:
  // Takes a draft as well as an issued invoice, so a test can check the paper without using up a
  // number.
  QString shown(const Invoice& document) {
    print(invoiceReport(session, document), Destination::screen());
    return printed();
  }
  // The 650 is what `withDeposit` still owes: 1012 less 62 less 300. The payment kind decides
  // whether the later invoice counts as paid ("Maestro") or stays open ("Zahlschein"). It has to
  // be called before the invoice is issued.
  void ringUp(const QString& zahlart) {
    session.insert<Bonstati>({Bonstati::bonnum.to("B1"), Bonstati::lf_nr.to(withDeposit.lf_nr),
                              Bonstati::kurznam.to("BF"), Bonstati::betrag.to(650), Bonstati::zahlart.to(zahlart)});
  }
};

// Follows one invoice through preview, printing, reprinting and the attempt to make a second one.
TEST_F(Issuing, PrintsAnOrdersInvoiceOnce) {
  const Screen templates = open(windows::vorlagenrechnungen, {100001, withDeposit});
  templates.grid("grdVorlagen").doubleClick("Rechnung mit Zahlschein");
  const Screen form = window("rechnunga");
  // The exports read the register's receipts, which the order has none of yet.
  EXPECT_THAT(form.text("lblHinweis"), HasText("sobald ihr Auftrag an der Kassa mit „Zahlschein“ kassiert ist"));
  form.picture("rechnung_zahlschein");
  form.click("Vorschau");
  EXPECT_THAT(printed(), HasText("Rechnung (Entwurf)"));
  // The preview has stored nothing as the order's invoice.
  EXPECT_FALSE(invoiceOfOrder(session, withDeposit));

  form.click("Drucken");
  // The sums on the paper belong together: 791.67 net and 158.33 VAT make 950.00, and less the
  // deposit of 300.00 that leaves 650.00.
  const QString paper = printed();
  for (const char* text : {"Rechnung 26ZS010001", "Franz Huber", "UID-Nr.", "IBAN", "791,67", "158,33", "950,00",
                           "-300,00", "650,00", "31.03.2026"})
    EXPECT_THAT(paper, HasText(text));
  const Invoice stored = loadInvoice(session, invoice("26ZS010001")[R::rech_id]);
  // The stored total is what remains after the deposit, not the 950.00 of the goods.
  EXPECT_EQ(stored.head[R::btto], 650);
  EXPECT_EQ(InvoiceAmounts(stored).due, 650);
  // An open invoice starts at level 1, ready for the first letter; one paid at once gets 0, as
  // `AnOrderPaidAtTheRegisterGetsAPaidInvoice` shows.
  EXPECT_EQ(stored.head[R::mstufe], 1);
  EXPECT_TRUE(stored.head[R::ordmark] && !stored.head[R::bezdat].isValid());
  EXPECT_EQ(stored.lines.size(), 6);
  EXPECT_EQ(session.rows<Konto>(Konto::rechnum == "26ZS010001").count(), 6);

  // The customer is renamed between the two printouts. The reprint must still equal the first
  // paper to the letter, so it has to draw on what was stored with the invoice and not on the
  // customer's present data.
  session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::name.to("Anders")});
  templates.click("nachdrucken");
  EXPECT_EQ(printed(), paper);
  // Declines a second invoice for the order when the program points out the first.
  user.willAnswer("Nein");
  templates.click("erstellen");
  EXPECT_THAT(user.told(), HasText("bereits die Rechnung 26ZS010001"));
}

// A number may be used up by a stored invoice alone. The transaction left without a commit and the
// refused invoice without an order must both leave the count as it was.
TEST_F(Issuing, NumbersHaveNoGap) {
  EXPECT_EQ(issue("BARRECHNUNG").number(), "26BR010001");
  {
    Transaction abandoned{session};
    issue("ZAHLSCHEIN");
  }
  EXPECT_THROW(issue("ZAHLSCHEIN", {}), Refusal);
  EXPECT_EQ(issue("KVKUNDE").number(), "26KV010001");
  // The cash invoice took 1 and this one takes 2, although their letters differ: both draw on one
  // count. The estimate between them got 1 from a count of its own.
  const Invoice second = issue("ABBUCHER");
  EXPECT_EQ(second.number(), "26BU010002");
  // The order has its own invoice already, so a further one is not marked as such.
  EXPECT_FALSE(second.head[R::ordmark]);
}

// Issues each stored template for a spectacles, a contact-lens and a hearing-aid order, which
// catches a template that cannot cope with one of the kinds.
TEST_F(Issuing, EveryTemplateServesEveryOrderKind) {
  // Counted beforehand, since the sample shop may hold invoices to dun already.
  const size_t dunned = dunnableInvoices(session).size();
  for (const auto& form : session.rows<Repofile>().all()) {
    for (const OrderRef order : {withDeposit, {OrderKind::ContactLenses, 1000005}, {OrderKind::HearingAids, 10004}}) {
      const Invoice document = issue(form[Repofile::rechkurz], order);
      EXPECT_THAT(shown(document), HasText(titleOf(document.head) + " " + document.number()));
    }
  }
  // Four kinds of invoice times three orders make the 12.
  EXPECT_EQ(dunnableInvoices(session).size(), dunned + 12) << "cash, transfer, direct-debit and repair invoices only";
  // The credit note is negative and covers the full 950, without taking off the deposit.
  EXPECT_EQ(invoice("26GS010001")[R::btto], -950);
  // A delivery note names the goods but gives neither price nor discount.
  EXPECT_THAT(shown(draft("LIEFERSCHEIN")), AllOf(HasText("Panorama"), Not(HasText("329")), Not(HasText("Nachlass"))));
  // The same hearing-aid order on two templates: the customer's invoice shows the insurer's share,
  // the insurer's own document does not.
  EXPECT_THAT(shown(draft("ZAHLSCHEIN", {OrderKind::HearingAids, 10004})), HasText("Anteil der Krankenkasse"));
  EXPECT_THAT(shown(draft("KVKASSE", {OrderKind::HearingAids, 10004})), Not(HasText("Anteil der Krankenkasse")));
}

TEST_F(Issuing, ACostEstimateAddressesTheInsurerInFullWithTheWholeInsuranceNumber) {
  const Invoice estimate = draft("KVKASSE", {OrderKind::HearingAids, 10004});  // Eder Maria, 8838, 27.10.1938
  // The four digits of the customer's number are followed by the birthday as ddMMyy: 27.10.1938
  // gives 271038.
  EXPECT_EQ(estimate.head[R::vers_nr], "8838 271038");
  const QString paper = shown(estimate);
  // Writes the estimate as a PDF as well, for looking at, when the environment variable names a
  // folder. Without it the test checks the same things.
  if (const QString folder = qEnvironmentVariable("ZELTO_PICTURES"); !folder.isEmpty())
    print(invoiceReport(session, estimate), Destination::chosenDocument(folder + "/kostenvoranschlag-kasse.pdf"))
        .printed();
  // The address stands beside the document's numbers, line by line.
  const qsizetype name = paper.indexOf("\nÖsterreichische Gesundheitskasse Kundennummer");
  const qsizetype street = paper.indexOf("\nKassenplatz 1 Auftrag");
  // `indexOf` gives -1 for a missing line, which fails one of the comparisons; so this checks that
  // all three lines are there as well as their order.
  EXPECT_TRUE(name > 0 && street > name && paper.indexOf("\n4020 Linz Unsere UID-Nr.") > street) << paper.toStdString();
  EXPECT_THAT(paper, Not(HasText("ÖGK")));
  EXPECT_THAT(paper, HasText("Versicherungsnummer: 8838 271038"));
}

// With no invoice to correct, the first credit note names none. Then two invoices are issued, that
// of the other order last: the second credit note must find the one of its own order, not simply
// the latest.
TEST_F(Issuing, ACreditNoteNamesTheInvoiceThatItCorrects) {
  EXPECT_THAT(shown(issue("GUTSCHRIFT")), Not(HasText("berichtigt")));
  const Invoice invoice = issue("ZAHLSCHEIN");
  issue("ZAHLSCHEIN", {OrderKind::HearingAids, 10004});
  EXPECT_THAT(shown(issue("GUTSCHRIFT")),
              HasText("berichtigt unsere Rechnung " + invoice.number() + " vom " + formatDate(today())));
}

// The receipt comes first, so the invoice is born paid: amount and receipt number are taken from
// it, and it has no dunning level.
TEST_F(Issuing, AnOrderPaidAtTheRegisterGetsAPaidInvoice) {
  ringUp("Maestro");
  const Row<R> head = issue("ZAHLSCHEIN").head;
  EXPECT_EQ(head[R::bezahlt], 650);
  EXPECT_EQ(head[R::mstufe], 0);
  EXPECT_EQ(head[R::bonorgut], "B1");
  EXPECT_EQ(order(100009)[Auftrag::datumrech], today());
  EXPECT_FALSE(session.find<Bonstati>(Bonstati::rechnum == head[R::rechnum])) << "it would be exported as a receivable";
}

// The counterpart to the paid order: a receipt on account leaves the invoice without a payment
// date, and the receipt is given the invoice's number.
TEST_F(Issuing, AnOrderRungUpOnAccountGetsItsNumberForTheExport) {
  ringUp("Zahlschein");
  const Row<R> head = issue("ZAHLSCHEIN").head;
  EXPECT_FALSE(head[R::bezdat].isValid());
  EXPECT_TRUE(session.find<Bonstati>(Bonstati::rechnum == head[R::rechnum]));
}

TEST_F(Issuing, AGermanInvoiceWithoutOrderAndWithTwoRates) {
  // Set before the form is opened, because `windows::invoiceForm()` picks the window by the
  // country.
  oSettings.CountryCode = "D";
  EXPECT_STREQ(windows::invoiceForm().name, "rechnungde");
  const Screen form = open(windows::invoiceForm(), {.kd_nr = 100019, .rechkurz = "ZAHLSCHEIN"});
  form.click("neue Position");
  // No rate is typed here, so the line has the 20 % that the printout shows: 2 × 60 = 120.00, of
  // which 20/120 is 20.00. The book's 10.70 contains 7/107, which is 0.70. Together they make
  // 130.70.
  form.grid("grdRechpos").type("Bezeichnung", "Schutzbrille").type("Menge", "2").type("Preis", "60");
  form.click("neue Position");
  form.grid("grdRechpos").type("Bezeichnung", "Buch").type("Preis", "10,70").type("MwSt. %", "7");
  const QString file = tempPath("invoice.pdf");
  user.willChooseFile(file);
  form.click("PDF");
  EXPECT_TRUE(QFileInfo::exists(file));
  // Saving the PDF has issued the invoice, and its fields are locked from then on. Printing
  // afterwards must give out the same invoice again, hence no 26ZS010002 below.
  EXPECT_FALSE(form.isEditable("name"));
  form.click("Drucken");
  EXPECT_THAT(printed(), AllOf(HasText("20 % MwSt. aus 120,00 20,00"), HasText("7 % MwSt. aus 10,70 0,70"),
                               HasText("USt-IdNr."), HasText("IBAN AT62 1999 0000 0020 4711")));
  EXPECT_EQ(invoice("26ZS010001")[R::btto], 130.70_dec);
  EXPECT_FALSE(session.find<R>(R::rechnum == "26ZS010002"));
}

// Each rate's VAT is its share of what the lines at that rate sum to, rounded once, not the lines' VAT summed.
TEST_F(Issuing, AnInvoiceStatesEachRatesShareOfItsSum) {
  oSettings.CountryCode = "D";
  const Screen form = open(windows::invoiceForm(), {.kd_nr = 100019, .rechkurz = "ZAHLSCHEIN"});
  for (const char* text : {"Brille", "Etui"}) {
    form.click("neue Position");
    form.grid("grdRechpos").type("Bezeichnung", text).type("Preis", "45").type("MwSt. %", "19");
  }
  // 90.00 × 19 / 119 is 14.37. Rounded line by line it would be 7.18 twice, 14.36, a cent less;
  // net is 90.00 − 14.37 = 75.63.
  EXPECT_EQ(form.text("txtMwst"), "14,37");
  form.click("Drucken");
  EXPECT_THAT(printed(), AllOf(HasText("Nettobetrag 75,63"), HasText("19 % MwSt. aus 90,00 14,37"),
                               HasText("Gesamtbetrag € 90,00")));
  form.picture("invoice_of_two_lines");
}

TEST_F(Issuing, TheGermanInsurerFormTakesTariffPositionsFromThePicker) {
  oSettings.CountryCode = "D";
  oSettings.trebeis = "1";
  // Builds one tariff position of the group REP7; work and material are kept apart, and the form
  // is to add them up.
  const auto tariff = [](const char* number, int work, int material) {
    return Row<TarifD>{TarifD::v_nummer.to("REP7"),
                       TarifD::pos_nr.to(number),
                       TarifD::text.to("Reparatur"),
                       TarifD::arbeit_b.to(Decimal(work)),
                       TarifD::material_b.to(Decimal(material)),
                       TarifD::mwstsatz.to(Decimal(19))};
  };
  // The table has to be on disk before the button below opens the picker.
  writeDbase(fileAt(dataPath("tarif_d.dbf")), Rows<TarifD>{tariff("13.99.1", 30, 5), tariff("13.99.2", 10, 2)});
  const Screen form = open(windows::invoiceForm(), {.kd_nr = 100019, .rechkurz = "ZAHLSCHEIN"});
  user.willChoose({"REP7"});
  // Rows count from 0, so `choose(1)` marks 13.99.2, and its 10 + 2 give the 12.00 on the invoice.
  user.inDialog("positiond", [](Screen picker) {
    picker.grid("grdPosition").choose(1).click("");
    picker.click("Markierte Positionen anfügen");
  });
  form.click("KK-Positionen");
  EXPECT_EQ(form.grid("grdRechpos").column("Betrag").value(0), "12,00") << "Work and material of 13.99.2.";
  form.click("Drucken");
  EXPECT_EQ(invoice("26ZS010001")[R::btto], 12.00_dec);
}

// A form is filed with the customer both when it is printed and when it is made a PDF, which makes
// two entries in `Vorlagentab`.
TEST_F(Issuing, FormsAreKeptAmongTheCustomersDocuments) {
  const Screen forms = open(windows::vorlagenformulare, {100001, withDeposit});
  forms.click("drucken");
  EXPECT_THAT(printed(), AllOf(HasText("Abholschein"), HasText("650,00")));
  EXPECT_TRUE(QFileInfo::exists(resolvePath(session.rows<Vorlagentab>().last().value()[Vorlagentab::filename])));
  forms.click("PDF");
  const QString kept = session.rows<Vorlagentab>().last().value()[Vorlagentab::filename];
  EXPECT_EQ(session.rows<Vorlagentab>().count(), 2);
  EXPECT_THAT(pdfText(resolvePath(kept)), HasText("Abholschein"));
  window("wPDFAnzeige").picture("kept-form");

  const std::pair<OrderRef, const char*> passes[]{{{OrderKind::Spectacles, 100001}, "Brillenpass"},
                                                  {{OrderKind::ContactLenses, 1000001}, "Kontaktlinsenpass"},
                                                  {{OrderKind::HearingAids, 10002}, "Hörgerätepass"}};
  for (const auto& [order, pass] : passes) {
    // Moves the open window on to another order, as happens when the user changes orders beside
    // it. The cast to a reference throws if the window is no `OrderCompanion`.
    dynamic_cast<OrderCompanion&>(*forms.widget()).reshow({100001, order});
    forms.grid("grdVorlagen").doubleClick(pass);
    const QString text = printed();
    EXPECT_THAT(text, HasText(pass));
    // The pass for contact lenses must also carry the lens values of the order.
    if (order.kind == OrderKind::ContactLenses) {
      EXPECT_THAT(text, AllOf(HasText("+1,25"), HasText("8,60")));
    }
  }
}

TEST_F(Issuing, ACollectiveInvoiceTakesAnOrderOnce) {
  // Opened for customer 100019, while the window below is that of customer 100001, whose order
  // goes onto it.
  const Row<Sammelkonto> account = openCollectiveInvoice(session, 100019);
  const Screen collective = open(windows::sammelrech, {100001, withDeposit});
  collective.click("Auftrag übernehmen");
  // The second click must be refused and add no line: the total stays at the order's 650.00 plus
  // the 190.00 typed for the next person, 840.00.
  collective.click("Auftrag übernehmen");
  EXPECT_THAT(user.told(), HasText("bereits auf einer Sammelrechnung"));
  collective.click("neue Person");
  collective.grid("grdsammelposdata").type("Name", "Kainz Robert").type("Setpreis", "190");
  user.willAnswer("Ja");
  collective.click("drucken");
  const QString paper = printed();
  for (const char* text : {"Sammelrechnung 26SR010001", "Huber Franz", "840,00", "Brillenfassung: DANUTita T 44 Gold",
                           "2 × Brillenglas: Panorama 1.6", "Lieferdatum 17.03.2026"})
    EXPECT_THAT(paper, HasText(text));
  // Read again by its record number, as `account` was fetched before the lines existed.
  EXPECT_EQ(session.findRecno<Sammelkonto>(account.recno()).value()[Sammelkonto::nochoffen], 840);
  // Once printed, the collective invoice takes no further person.
  EXPECT_FALSE(collective.isEnabled("neue Person"));

  // An order on a collective invoice gets no invoice of its own without a question, which is
  // answered with no here.
  user.willAnswer("Nein");
  DoForm(windows::invoiceForm(), {100001, withDeposit});
  EXPECT_THAT(user.told(), HasText("bereits eine Sammelrechnung"));
}

TEST_F(Issuing, AnOrdersInvoiceBegunBeforeAnotherDeskTookTheOrderOntoACollectiveInvoiceIsBegunAnew) {
  // A query and not a result: `exists()` and `count()` below each ask the database anew.
  const auto invoices = session.rows<R>(R::lf_nr == withDeposit.lf_nr);
  const Screen begun = open(windows::invoiceForm(), {100001, withDeposit, "ZAHLSCHEIN"});
  // Happens while the form is open, so the form still believes that the order is free. Printing
  // must notice and store nothing.
  takeOrder(session, openCollectiveInvoice(session, 100019), withDeposit);
  begun.click("Drucken");
  EXPECT_THAT(user.told(), HasText("Bitte beginnen Sie die Rechnung neu"));
  EXPECT_FALSE(invoices.exists());

  // Begun anew, the form asks first; with yes the invoice is stored.
  user.willAnswer("Ja");
  open(windows::invoiceForm(), {100001, withDeposit, "ZAHLSCHEIN"}).click("Drucken");
  EXPECT_EQ(invoices.count(), 1);
  EXPECT_FALSE(invoiceOfOrder(session, withDeposit)) << "a further one, not the order's own";
}

TEST_F(Issuing, ACollectiveInvoiceStoresNoSetPriceOverOneTypedElsewhereMeanwhile) {
  openCollectiveInvoice(session, 100019);
  const Screen collective = open(windows::sammelrech, {100001, withDeposit});
  collective.click("Auftrag übernehmen");
  const auto line = session.rows<Sammelrech>(Sammelrech::lf_nr == withDeposit.lf_nr);
  // Plays the other desk: the window still shows the price it read before, and the user types over
  // that.
  line.update({Sammelrech::setpreis.to(600)});
  collective.grid("grdsammelposdata").type("Setpreis", "700");
  collective.click("speichern");
  EXPECT_THAT(user.told(), HasText("inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts gespeichert"));
  // The other desk's 600 stands, and the window shows it in its total instead of the refused 700.
  EXPECT_EQ(line.first().value()[Sammelrech::setpreis], 600);
  EXPECT_EQ(collective.text("txtSumme"), "600,00");
}

TEST_F(Issuing, ACollectiveInvoiceGivesItsDeliveryPeriod) {
  const Row<Sammelkonto> account = openCollectiveInvoice(session, 100019);
  // One line belongs to an order, the other, with 0, to none. The report must cope with both and
  // still state one period, from 23 days ago to today.
  for (const qint64 lf_nr : {100006, 0}) {
    session.insert<Sammelrech>(
        {Sammelrech::samkd_nr.to(100019), Sammelrech::samkontoid.to(account[Sammelkonto::samkontoid]),
         Sammelrech::lf_nr.to(lf_nr), Sammelrech::empname.to("Pichler Stefan"), Sammelrech::setpreis.to(100)});
  }
  print(collectiveReport(session, account, {.normal = 20}), Destination::screen());
  EXPECT_THAT(printed(),
              AllOf(HasText("Lieferzeitraum " + formatDate(today().addDays(-23)) + " – " + formatDate(today())),
                    HasText("DANUWach W 305")));
}

// The estimate is issued like an invoice but is no claim, so it is missing from the list. What is
// still open is the 650.00 of the new invoice alone; 25BR9002 adds nothing to it.
TEST_F(Issuing, TheListingLeavesOutEstimates) {
  issue("KVKUNDE");
  issue("ZAHLSCHEIN");
  const Screen listing = open(windows::aufstellung, {100001});
  EXPECT_THAT(listing.grid("grdRechnung").column("Nummer"), ElementsAre("25BR9002", "26ZS010001"));
  user.willAnswer("Anzeigen");
  listing.click("drucken");
  EXPECT_THAT(printed(), AllOf(HasText("2.588,00"), HasText("Noch offen: € 650,00")));
}

}  // namespace
}  // namespace money
