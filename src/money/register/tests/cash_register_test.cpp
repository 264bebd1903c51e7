/*
 * Works the register window and its dialogs as a cashier would, and checks what is then shown,
 * told, printed and stored. Helpers of one fixture ring up amounts, scan numbers and go through
 * the payment dialog. Answers and dialog handlers are queued before the click that needs them,
 * because the dialog runs inside that click. Reading what was told or printed also empties it, so
 * a test reads once to drop earlier output and again to check the next. Several tests close the
 * register and open it anew, to see what a start makes of a receipt stored before.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <map>
#include <ranges>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/installation/open_shop.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/stock/slager.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"
#include "money/register/rules/receipt.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/windows/checkout.h"
#include "platform/waiting.h"
#include "shop/statement_log.h"

namespace money {
namespace {

using B = Bonstati;

/// Stores the receipt as the register does and answers its number.
QString storedNumber(Session& session, const Receipt& receipt, const VatRates& rates) {
  // The receipt must hold at least one line, since the number is read from the first one stored.
  return storeReceiptLines(session, receipt, rates).lines.front()[B::bonnum];
}
using testing::AllOf;
using testing::Not;

// The register window is a member, so it is open before a test's body runs. A setting that has to
// act while the window opens needs the test to close it and open it again.
class CashRegister : public WindowTest {
 protected:
  // Leaves the amount unconfirmed in the input, because the click on the group is what rings it
  // up; scan confirms with Return instead.
  void ring(const QString& amount, const QString& group = "Handelsware") {
    till.typeOnly("txtEingabe", amount);
    till.click(group);
  }
  void scan(const QString& number) { till.type("txtEingabe", number, Qt::Key_Return); }
  // The question for deposit or remainder comes up during the scan, so its answer has to wait
  // beforehand.
  void takeOrder(const QString& number) {
    user.willAnswer("Restbetrag");
    scan(number);
  }
  /// Chooses cashier and kind, does the rest and prints.
  void pay(
      const QString& kind, const std::function<void(Screen)>& rest = [](Screen) {}) {
    // The extra steps run between the choice of kind and the click that prints. They can therefore
    // queue an answer for a prompt that the printing raises, or change the kind's details. The
    // cashier is AB throughout; a test that needs another one uses inPayment.
    inPayment([=](Screen dialog) {
      dialog.click("cmdChoiceAB");
      dialog.click("cmdChoice" + kind);
      rest(dialog);
      dialog.click("Standardbon");
    });
  }
  // Presses nothing that ends the dialog, so the work handed over must close it itself, by a sale
  // or by going back.
  void inPayment(const std::function<void(Screen)>& work) {
    user.inDialog("wBezahlen", work);
    till.click("cmdBezahlen");
  }
  // Types into whatever has the focus when the prompt opens, so it also requires the prompt to
  // place the focus in its number field.
  void answerNumber(const QString& number) {
    user.inDialog("dnumhol", [number](Screen prompt) {
      sendText(prompt.widget()->focusWidget(), number);
      prompt.press(Qt::Key_Return);
    });
  }
  Query<B> openLines() { return session.rows<B>(B::losung == 0); }
  // Amounts keep their sign, so a sale and its correction under the same kind add up to 0.
  Decimal takenWith(const QString& kind) {
    return session.rows<B>(B::losung == 0 && B::zahlart == kind).sum(B::betrag);
  }

  const Screen till = open(windows::dIzaraZiDuviz);
};

// A pseudoterminal plays the cash drawer: the register opens its far end as the printer port, and
// the test reads here what was sent to it.
TEST_F(CashRegister, SellsByGoodsGroupAndGivesChange) {
  // Without O_NONBLOCK the read at the end would hang, instead of failing, when no pulse was sent.
  const int drawer = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  // Both answer 0 or -1, so the sum is 0 only when both succeed.
  ASSERT_EQ(grantpt(drawer) + unlockpt(drawer), 0);
  oSettings.PrinterPort = ptsname(drawer);
  for (const char* key : {"cmd4", "cmd5"}) till.click(key);
  user.inDialog("wProzWahl", [](Screen picker) { picker.click("Sonstiges"); });
  till.click("cmdGruppeSO");
  EXPECT_EQ(till.text("txtbetrag"), "45,00");
  pay("Bar", [](Screen dialog) {
    for (const char* key : {"cmd5", "cmd0"}) dialog.click(key);
    EXPECT_EQ(dialog.text("txtretour"), "5,00");
    dialog.picture("payment-cash");
  });

  const auto line = openLines().first().value();
  // 45 contains 45 * 20 / 120 = 7,50 VAT, and 50 given leaves 5 to hand back.
  EXPECT_TRUE((B::betrag == 45 && B::b_mwst == 7.5_dec && B::gegeben == 50 && B::retour == 5 && B::kassier == "AB" &&
               B::kurznam == "SO" && B::zahlart == "Bar")
                  .matches(line));
  EXPECT_THAT(printed(), AllOf(HasText("000001"), HasText("€ 45,00"), HasText("€ 50,00"), HasText("€ 5,00"),
                               HasText("Anna Berger")));
  EXPECT_EQ(IniFile(workstationFolder(), "cashdisplay.ini").value("Global", "RestCash"), "5,00");
  // After the sale the field for the sum shows the change.
  EXPECT_EQ(till.text("txtbetrag"), "5,00");
  char pulse[16];
  EXPECT_GT(read(drawer, pulse, sizeof pulse), 0);
  close(drawer);
}

// All registers of the shop draw from one counter, so the next number may go to another register before this one pays.
TEST_F(CashRegister, ShowsAReceiptNumberOnlyOnceItIsDrawn) {
  // The line is rung up before the other register stores its receipt, so a number fixed at the
  // first line would clash with the one taken there.
  ring("20");
  Session otherRegister;
  const QString takenElsewhere = storedNumber(
      otherRegister,
      {.lines = {groupLine(programGroup(session, "HW"), 5, vatRatesOfSettings())}, .payment = {"Bar", "AB", 5}},
      vatRatesOfSettings());
  EXPECT_EQ(takenElsewhere, "000001");
  EXPECT_EQ(till.text("txtBonnum"), "Neuer Bon");
  till.picture("register-new-receipt");
  pay("Bar", [](Screen dialog) {
    EXPECT_EQ(dialog.widget()->findChild<QLabel*>("tsheadlinelabel1")->text(), "Neuer Bon - Bezahlen");
    dialog.picture("payment-new-receipt");
  });
  // The numbers are text; the largest is found rightly because leading zeros give them one width.
  EXPECT_EQ(openLines().max(B::bonnum), "000002");
  EXPECT_EQ(till.text("lblSumme"), "Retourgeld Bon 000002");
}

// One piece costs 14,90, and 10 % off makes 13,41. Two scans and F5 make three pieces, 3 * 13,41 =
// 40,23. The unknown 4711 is told and does not stop the scans after it.
TEST_F(CashRegister, IsWorkedByScannerAndKeyboardAlone) {
  for (const char* number : {"30000001", "4711", "20000001", "30000001"}) scan(number);
  EXPECT_THAT(user.told(), HasText("4711"));
  till.grid("grdBon").choose("Hartschalenetui").type("Rabatt %", "10");
  till.press(Qt::Key_F5);
  EXPECT_EQ(till.grid("grdBon").cell("Betrag"), "40,23");
  till.picture("register");
  // A click into the grid must give the focus back to the input, or the next scan would land in a
  // cell.
  till.grid("grdBon").click("Artikel");
  EXPECT_TRUE(till.hasFocus("txtEingabe"));
  // These two keys take the frame out of the sale: the change below is reckoned from the 40,23 of
  // the cases alone.
  till.press(Qt::Key_Down);
  till.press(Qt::Key_F9);

  // The keys go to whatever has the focus, so this also holds the dialog to its order: two steps
  // on by Return, then the amount given, then two more to finish.
  user.inDialog("wBezahlen", [](Screen dialog) {
    dialog.press(Qt::Key_Return);
    dialog.press(Qt::Key_Return);
    sendText(dialog.widget()->focusWidget(), "50");
    dialog.press(Qt::Key_Return);
    dialog.press(Qt::Key_Return);
  });
  // With nothing typed in the input, Return opens the payment.
  till.press(Qt::Key_Return);
  // 50 given less 40,23.
  EXPECT_EQ(openLines().sum(B::retour), 9.77_dec);
  EXPECT_THAT(printed(), HasText("je 13,41"));
}

/// Counts for each button how often it is styled anew after it was styled: with its own sheet, or by the
/// application's sheet because something measured it. Each time the whole sheet is matched again.
class Restylings : public QObject {
 public:
  // A filter on the application sees the events of all its widgets, also of those built later, so
  // it can be set before the window exists.
  Restylings() { qApp->installEventFilter(this); }
  ~Restylings() override { qApp->removeEventFilter(this); }
  // The maximum of an empty range is undefined, hence the answer 0 when no button was counted.
  int most() const { return counts_.empty() ? 0 : std::ranges::max(counts_ | std::views::values); }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(object);
    // A button's first styling by the application's sheet does not count: it has no sheet of its
    // own and is not yet polished then.
    if (button && event->type() == QEvent::StyleChange &&
        (!button->styleSheet().isEmpty() || button->testAttribute(Qt::WA_WState_Polished)))
      ++counts_[object];
    // The event goes on to its button, so that counting changes nothing in what is measured.
    return false;
  }
  // The buttons serve as keys and are not dereferenced, so an entry may outlive its button.
  std::map<QObject*, int> counts_;
};

// Measures the register and the payment dialog apart from each other, and checks that the large
// fonts are there all the same, since leaving out the styling would also keep the counts low.
TEST_F(CashRegister, BuildsItsLargeButtonsWithoutStylingThemOverAndOver) {
  const auto expectEnlarged = [](const Screen& window, const QString& button, int points) {
    const QFont font = window.control(button)->font();
    EXPECT_EQ(font.pointSize(), points) << button.toStdString();
    EXPECT_GE(font.weight(), QFont::DemiBold) << button.toStdString();
  };
  // The fixture's window was built before anything counted, so it is closed and a second one is
  // built under the counter.
  till.close();
  std::optional<Restylings> restylings(std::in_place);
  const Screen again = open(windows::dIzaraZiDuviz);
  // Each of them once for its own sheet: once for each container around it would make the windows slow to open.
  EXPECT_LE(restylings->most(), 2);
  expectEnlarged(again, "cmdBezahlen", 18);
  expectEnlarged(again, "cmd7", 16);

  again.typeOnly("txtEingabe", "45");
  again.click("Handelsware");
  // Starts again from 0, so that the dialog's figures hold nothing of the register window or of
  // the ringing up.
  restylings.emplace();
  user.inDialog("wBezahlen", [&](Screen dialog) {
    EXPECT_LE(restylings->most(), 2);
    expectEnlarged(dialog, "cmdChoiceAB", 12);
    expectEnlarged(dialog, "cmd7", 18);
    expectEnlarged(dialog, "cmdBon", 16);
    // Ends the count while the dialog is still open; closing it is not part of the measure.
    restylings.reset();
    dialog.click("cmdAbbrechen");
  });
  again.click("cmdBezahlen");
}

// The log starts just before the payment opens and ends before the receipt is stored, because
// ringing up and storing may read the same tables for reasons of their own.
TEST_F(CashRegister, ThePaymentReadsStaffAndKindsOnceHoweverOftenItChanges) {
  ring("45");
  std::optional<StatementLog> log;
  user.inDialog("wBezahlen", [&](Screen dialog) {
    // The kind and the amount change several times here; a dialog that read its lists at each
    // change would exceed the counts below.
    for (const char* key : {"cmdChoiceAB", "cmdChoiceBar", "cmd5", "cmd0", "<-", "cmd4"}) dialog.click(key);
    // And the name of the chosen cashier once.
    EXPECT_EQ(log->readsOf("employ"), 2);
    EXPECT_EQ(log->readsOf("zahlart"), 1);
    log.reset();
    dialog.click("Standardbon");
  });
  log.emplace(session);
  till.click("cmdBezahlen");
  // What is booked is the sum of the lines, 45, and not the 4 that was keyed last as given.
  EXPECT_EQ(takenWith("Bar"), 45);
}

TEST_F(CashRegister, KeypadEntersAmounts) {
  ring("45");
  pay("Bar", [](Screen dialog) {
    // Two decimals are filled up or cut off, not rounded: 12,5 becomes 12,50 and 007,129 becomes
    // 7,12, its leading zeros gone.
    for (const auto& [keys, given] : {std::pair{"12,05", "12,05"}, {"12,5", "12,50"}, {"007,129", "7,12"}}) {
      // Empties the whole field, so each round starts afresh.
      dialog.click("<-");
      for (const QChar key : QString(keys)) dialog.click(key == ',' ? "cmdPoint" : QString("cmd") + key);
      EXPECT_EQ(dialog.text("txtGegeben"), given);
      // All keyed amounts are below the 45 due and leave the change at 0,00, whereas the 40 typed
      // below shows the missing 5 as -5,00. Neither keeps the receipt from being printed.
      EXPECT_EQ(dialog.text("txtretour"), "0,00");
    }
    dialog.type("txtGegeben", "40");
    EXPECT_EQ(dialog.text("txtretour"), "-5,00");
  });
}

TEST_F(CashRegister, SaysWhyATypedAmountIsNotRungUp) {
  for (const auto& [typed, told] : {std::pair{"zwölf", "\"zwölf\" ist kein Betrag."},
                                    {"999999999999", "Ein Betrag über 99.999,00 wird an der Kassa nicht gebucht."}}) {
    // A refused amount stays in the input for the cashier to correct, and the next round types
    // over it.
    ring(typed);
    EXPECT_THAT(user.told(), HasText(told));
    EXPECT_EQ(till.text("txtEingabe"), typed);
  }
  EXPECT_TRUE(till.grid("grdBon").rows().isEmpty());
}

TEST_F(CashRegister, AnInvoiceNumberTypedBringsItsOrderOrSaysWhereItIsPaid) {
  takeOrder("26ZS9005");
  EXPECT_THAT(user.told(), HasText("Auftrag 100016"));
  EXPECT_FALSE(till.grid("grdBon").rows().isEmpty());
  // Cuts the invoice off from its order, so the same number now has to lead to the other answer.
  session.rows<Rechnung>(Rechnung::rechnum == "26ZS9005").update({Rechnung::lf_nr.to(0)});
  scan("26ZS9005");
  EXPECT_THAT(user.told(), HasText("Die Rechnung 26ZS9005 gehört zu keinem Auftrag; sie wird in der "
                                   "Rechnungsübersicht bezahlt."));
  scan("ZZ123");
  EXPECT_THAT(user.told(), HasText(FASSNOTFOUND_LOC)) << "no invoice: a frame's barcode, as before";
}

// Follows one line through the editor and a second through the grid, and checks that the sum takes
// both as changed.
TEST_F(CashRegister, EditsALineButKeepsItInTheSums) {
  ring("10");
  user.inDialog("wPcKassaZeile", [this](Screen editor) {
    editor.type("txtstk", "2");
    // 2 * 12,50 = 25,00, which contains 25 * 20 / 120 = 4,17 VAT; with -1 piece it is -12,50 and
    // -2,08.
    editor.type("txtpreis", "12,50");
    EXPECT_EQ(editor.text("txtbetrag"), "25,00");
    EXPECT_EQ(editor.text("txtb_mwst"), "4,17") << "the VAT follows the amount";
    editor.type("txtstk", "-1");
    EXPECT_EQ(editor.text("txtbetrag"), "-12,50");
    EXPECT_EQ(editor.text("txtb_mwst"), "-2,08") << "a returned line takes its VAT back";
    editor.picture("kassa-bonzeile-retour");
    editor.type("txtstk", "2");
    // The editor refuses this remark and stays open, so the next one can be typed in the same
    // dialog.
    editor.type("txtbemerkung", "Storno folgt");
    editor.click("übernehmen");
    EXPECT_THAT(user.told(), HasText("Storno"));
    editor.type("txtbemerkung", "blau");
    editor.click("übernehmen");
  });
  till.click("cmdZeile");
  ring("4");
  // Changes the line of 4 just rung up to 2 * 2,50 = 5,00.
  till.grid("grdBon").type("Preis", "2,50").type("Menge", "2");
  user.inDialog("wProzWahl", [](Screen picker) { picker.click("Nachlass allg."); });
  ring("3", "Nachlass");
  // 25,00 + 5,00 - 3,00: an amount rung up as Nachlass is typed without a sign and taken off.
  EXPECT_EQ(till.text("txtbetrag"), "27,00");
}

// The order is paid in two receipts. The deposit leaves it among the active orders; the remainder
// takes it out, dates it and notes the workshop chosen in the payment.
TEST_F(CashRegister, TakesADepositAndHandsTheOrderOver) {
  // Both answers wait before the scan: first the choice of a deposit, then its amount.
  user.willAnswer("Anzahlung");
  answerNumber("150");
  scan("100009");
  pay("Maestro");
  EXPECT_EQ(openLines().first().value()[B::kurznam], "XX");
  EXPECT_TRUE(session.find<Aktiv>(Aktiv::lf_nr == 100009));
  // Drops the deposit's printout, so the check further down sees that of the second receipt.
  printed();

  takeOrder("100009");
  scan("30000001");
  till.picture("register-order");
  pay("Bar", [](Screen dialog) {
    EXPECT_THAT(dialog.texts(), Not(HasText("KK Daten")));
    dialog.choose("comboWerkstatt", "TS");
    dialog.picture("payment-order");
    dialog.click("Adresse");
    dialog.type("txtStrasse", "neue Gasse 1");
    dialog.picture("payment-address");
    // From the address this leads back into the payment and books nothing yet; the receipt follows
    // with the click that pay makes afterwards.
    dialog.click("Weiter >");
    EXPECT_FALSE(dialog.isEditable("txtStrasse"));
  });
  // 500,00 left on the order and 14,90 for the case sold with it.
  EXPECT_EQ(takenWith("Bar"), 514.90_dec);
  // The street was typed with a small letter and is printed with a capital one.
  EXPECT_THAT(printed(), AllOf(HasText("Auftrag 100009"), HasText("Neue Gasse 1")));
  EXPECT_TRUE(
      session.find<Auftrag>(Auftrag::lf_nr == 100009 && Auftrag::werkstatt == "TS" && Auftrag::datumrech == today()));
  EXPECT_FALSE(session.find<Aktiv>(Aktiv::lf_nr == 100009));
}

// "Weiter >" books an order's receipt once cashier and kind are known, and hands it out as "Standardbon" does: on the
// printer, or, on a workstation without one, offered on the screen.
TEST_F(CashRegister, GoesOnOnceCashierAndKindAreKnownAndHandsTheReceiptOut) {
  takeOrder("100009");
  // Empties what taking the order may have printed or told, so the texts below belong to the
  // payment.
  printed();
  user.told();
  inPayment([this](Screen dialog) {
    dialog.click("Weiter >");
    EXPECT_EQ(user.told(), "Bitte zuerst einen Mitarbeiter wählen!");
    // The message alone would not do: the focus must also lie among the cashiers, where the choice
    // is missing.
    EXPECT_TRUE(dialog.control("contmitarbeiter1")->isAncestorOf(QApplication::focusWidget()));
    dialog.picture("payment-cashier-first");
    dialog.click("cmdChoiceAB");
    dialog.click("cmdChoiceBar");
    dialog.click("Weiter >");
  });
  EXPECT_TRUE(openLines().exists());
  EXPECT_EQ(openLines().first().value()[B::kassier], "AB");
  EXPECT_GT(takenWith("Bar"), 0);
  EXPECT_THAT(printed(), HasText("Auftrag 100009"));
  EXPECT_FALSE(till.isEnabled("cmdBezahlen"));

  // From here on the workstation has no printer, and the second order goes the way over the
  // screen.
  user.printers.installed.clear();
  takeOrder("1000005");
  user.told();
  user.willAnswer("Ja");
  inPayment([](Screen dialog) {
    for (const char* button : {"cmdChoiceAB", "cmdChoiceBar", "Weiter >"}) dialog.click(button);
  });
  EXPECT_THAT(user.told(), HasText("Wollen Sie den Ausdruck am Bildschirm anzeigen?"));
  // Stops the test here if there is no job, because the next line reads the first one.
  ASSERT_EQ(user.printers.jobs.size(), 1);
  EXPECT_TRUE(user.printers.jobs.at(0).previewed);
}

// The register's cashier may not book into the cash book: whoever signs in for an entry is named by it, and the
// register goes on with its cashier.
TEST_F(CashRegister, ACashBookEntryNamesWhoSignedInForItAndLeavesTheCashier) {
  // This sale makes MH the register's cashier, which is what must still hold at the end.
  ring("10");
  inPayment([](Screen dialog) {
    for (const char* button : {"cmdChoiceMH", "cmdChoiceBar", "Standardbon"}) dialog.click(button);
  });
  // Has the register ask for a sign-in before an entry in the cash book.
  askRight("newbuch");
  // The menu choice is used up by each click, so it is queued anew for both attempts.
  const auto receipt = [&] {
    user.willChoose({"Einnahme buchen"});
    till.click("Kassabuch");
  };
  willLogIn(user, "MH");
  receipt();
  EXPECT_THAT(user.told(), HasText("Zugriff nicht gestattet!"));
  willLogIn(user, "AB");
  user.inDialog("ausgabe", [](Screen entry) {
    EXPECT_EQ(entry.text("txtNameBearbeiter"), "Berger Anna");
    entry.type("txtBetrag", "200");
    entry.type("comboText", "Einlage");
    entry.click("speichern und zurück");
  });
  receipt();
  // The entry carries who signed in, AB, though the register's cashier is MH.
  EXPECT_EQ((*session.rows<Buch>().last())[Buch::bearbeiter], "AB");
  ring("5");
  inPayment([](Screen dialog) {
    // The next payment opens with MH already chosen, untouched by the sign-in.
    EXPECT_EQ(dialog.text("comboKassier"), "MH");
    dialog.click("< Zurück");
  });
}

TEST_F(CashRegister, NotesClaimAndBatches) {
  // The claim has no period yet, so the payment fills it in; the test after this one has a claim
  // that brings its own.
  session.insert(Row<KaAb>{KaAb::lf_nr.to(1000005), KaAb::status.to("BEW")});
  takeOrder("1000005");
  pay("Bar", [](Screen dialog) {
    dialog.type("txtLotLi", "C3");
    dialog.picture("payment-lenses");
  });
  EXPECT_TRUE(session.find<KaAb>(KaAb::lf_nr == 1000005 && KaAb::status == "ZAB" && KaAb::monat == "03_MÄRZ"));
  EXPECT_TRUE(session.find<Cauftrag>(Cauftrag::lf_nr == 1000005 && Cauftrag::chargel == "C3"));
}

// A claim of last quarter paid for in this one keeps its period and hand-over date, as the payment shows them.
TEST_F(CashRegister, AClaimKeepsThePeriodAndHandOverDateThatThePaymentShows) {
  const int last = today().year() - 1;
  const QDate handedOver(last, 12, 20);
  // The period is stored as a code and shown in words: 24_4 QUARTAL appears as 4. Quartal, and BEW
  // as zur Bewilligung.
  session.insert(Row<KaAb>{KaAb::lf_nr.to(1000005), KaAb::status.to("BEW"), KaAb::monat.to("24_4 QUARTAL"),
                           KaAb::jahr.to(last), KaAb::abgabdat.to(handedOver)});
  takeOrder("1000005");
  pay("Bar", [&](Screen dialog) {
    EXPECT_EQ(dialog.text("comboStatus"), "zur Bewilligung");
    EXPECT_EQ(dialog.text("comboMonat"), "4. Quartal");
    EXPECT_EQ(dialog.text("comboJahr"), QString::number(last));
    EXPECT_EQ(dialog.text("txtAbgabDat"), formatDate(handedOver));
    dialog.picture("payment-claim");
  });
  // Of the claim's fields checked here the payment changes the status alone.
  EXPECT_TRUE(session.find<KaAb>(KaAb::lf_nr == 1000005 && KaAb::status == "ZAB" && KaAb::monat == "24_4 QUARTAL" &&
                                 KaAb::jahr == last && KaAb::abgabdat == handedOver));
}

// Covers both ways to share: a mixed kind that asks for one part, and a split in which each part
// has its own kind. The correction between them must bring every kind back to 0.
TEST_F(CashRegister, SharesAPaymentAndCorrectsIt) {
  oSettings.Mischzahlung = 1;
  ring("100");
  // The prompt comes with the click on Standardbon that follows, so the answer is only queued
  // here. 60 of the 100 go to E-Cash and the other 40 to Bar.
  pay("E-Cash/Bar", [this](Screen) { answerNumber("60"); });
  EXPECT_EQ(takenWith("E-Cash"), 60);
  EXPECT_EQ(takenWith("Bar"), 40);
  EXPECT_THAT(printed(), Not(HasText("-100,00")));

  // The click on Korrekturbon opens the list and then the payment, so both handlers have to be
  // queued before it.
  user.inDialog("wBonliste", [](Screen list) { list.grid("grdBons").doubleClick("000001"); });
  user.inDialog("wBezahlen", [this](Screen dialog) {
    // Answering no keeps the payment open, and the correction goes on under another cashier.
    user.willAnswer("Nein");
    dialog.click("zur Eingabe");
    dialog.click("cmdChoiceMH");
    dialog.picture("payment-correction");
    dialog.click("Standardbon");
  });
  till.click("Korrekturbon");
  // 60 - 60 and 40 - 40; the mixed kind must not keep an amount of its own either.
  for (const char* kind : {"E-Cash", "Bar", "E-Cash/Bar"}) EXPECT_EQ(takenWith(kind), 0) << kind;
  EXPECT_THAT(printed(), HasText("KB zu 000001"));

  ring("30");
  pay("Bar", [](Screen dialog) {
    dialog.click("Splitzahlung");
    dialog.type("txtTeilzahl1", "10");
    dialog.choose("comboZahlart1", "Bar");
    dialog.choose("comboZahlart2", "Kreditkarte");
  });
  EXPECT_EQ(takenWith("Kreditkarte"), 20);
  // Just the 10 of this sale, because the 40 from before were cancelled; the 20 left of the 30 go
  // to the second kind.
  EXPECT_EQ(takenWith("Bar"), 10);
}

TEST_F(CashRegister, PrintsTheInvoiceOfASaleOnAccount) {
  ring("45");
  pay("Zahlschein", [this](Screen dialog) {
    // The first attempt is refused for want of a name. The one that succeeds is the click made by
    // pay after these steps.
    dialog.click("Standardbon");
    EXPECT_THAT(user.told(), HasText("Namen"));
    dialog.click("Adresse");
    dialog.type("txtName", "Gast");
    dialog.click("Weiter >");
    user.willAnswer("Anzeigen");
  });
  EXPECT_THAT(printed(), AllOf(HasText("zu Rechnung 26ZS"), HasText("IBAN")));
  // The refused attempt left no line behind.
  EXPECT_EQ(openLines().count(), 1);
}

// The lines' VAT, 3,33 each, would sum to 6,66; the rate's share of 39,90 is 6,65.
TEST_F(CashRegister, TheReceiptAndItsInvoiceStateEachRatesShareOfTheirSum) {
  ring("19,95");
  ring("19,95");
  pay("Zahlschein", [this](Screen dialog) {
    dialog.click("Standardbon");
    EXPECT_THAT(user.told(), HasText("Namen"));
    dialog.click("Adresse");
    dialog.type("txtName", "Gast");
    dialog.click("Weiter >");
    user.willAnswer("Anzeigen");
  });
  // The net amount is what remains of the sum after its VAT, 39,90 - 6,65 = 33,25, on the receipt
  // and on the invoice alike.
  EXPECT_THAT(printed(),
              AllOf(HasText("20 % 33,25 6,65 39,90"), HasText("20 % USt. aus 39,90 6,65"), Not(HasText("6,66"))));
  EXPECT_EQ((*session.find<Bonstati>(Bonstati::re_mwst != 0))[Bonstati::re_mwst], 6.65_dec);
}

TEST_F(CashRegister, AFailedPrintNeitherLosesNorDoublesTheReceipt) {
  user.printers.broken = true;
  ring("45");
  pay("Bar");
  EXPECT_THAT(user.told(), HasText("ist gespeichert"));
  // The sale is over despite the failed print; were the button still enabled, the cashier could
  // take the money twice.
  EXPECT_FALSE(till.isEnabled("cmdBezahlen"));
  takeErrorLog();

  user.printers.broken = false;
  user.inDialog("wBonliste", [](Screen list) {
    // The number is found without its leading zeros.
    list.type("txtBonnum", "1");
    list.click("Nachdruck");
  });
  till.click("Nachdruck");
  EXPECT_THAT(printed(), HasText("Kopie"));
  EXPECT_EQ(openLines().count(), 1);
  till.close();
  // A start would name a receipt whose printout is still owed; the silence shows that the reprint
  // settled it.
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "") << "the reprint was its printout";
}

// Stored, and its printout never made (the printer failed, or the program ended before it printed): the register's
// next start names the receipt and prints it once; where the printer fails again, it says how to print it, as the sale
// did.
TEST_F(CashRegister, AStoredReceiptThatWasNeverPrintedIsOfferedAtTheNextStart) {
  const QString reprint =
      "Der Bon 000001 ist gespeichert. Bitte nicht nochmals kassieren, sondern über \"Nachdruck\" "
      "drucken.";
  user.printers.broken = true;
  ring("45");
  pay("Bar");
  EXPECT_THAT(user.told(), AllOf(HasText(reprint), Not(HasText("erneut"))));
  takeErrorLog();
  till.close();
  user.willAnswer("Ja");
  // The printer is still broken at this start, so the receipt stays owed and the next start has to
  // offer it again.
  open(windows::dIzaraZiDuviz).close();
  EXPECT_THAT(user.told(), AllOf(HasText("000001 ist gespeichert, wurde aber nie gedruckt"), HasText(reprint)));
  takeErrorLog();
  user.printers.broken = false;
  // The first start prints the receipt and settles it; the second must neither ask nor print.
  for (const char* answer : {"Ja", ""}) {
    if (*answer) user.willAnswer(answer);
    open(windows::dIzaraZiDuviz).close();
    EXPECT_EQ(user.told().contains("000001 ist gespeichert, wurde aber nie gedruckt"), *answer != 0);
    EXPECT_EQ(printed().contains("000001"), *answer != 0);
  }
  EXPECT_FALSE(printed().contains("Kopie"));
  EXPECT_EQ(openLines().count(), 1);
}

// The program is killed after the receipt's commit, while the drawer's port holds it up before the printout: the
// register's next start names the receipt, which may have been printed, and prints it as a copy.
TEST_F(CashRegister, AReceiptKilledAfterItsCommitIsPrintedAsACopyByTheRegistersNextStart) {
  using namespace std::chrono_literals;
  const QString port = shop.path("drawer");
  ASSERT_EQ(mkfifo(qPrintable(port), 0600), 0);  // read by nobody, so that opening it waits
  oSettings.PrinterPort = port;
  // Rates and receipt are made before the fork, so the child only has to store and print.
  const VatRates rates = vatRatesOfSettings();
  const Rows<B> lines{groupLine(programGroup(session, "HW"), 45, rates)};
  const Receipt receipt{.lines = lines, .payment = {"Bar", "AB", 45}};
  const pid_t child = fork();
  if (child == 0) {
    // The child needs a connection of its own: the inherited one is the same socket as the
    // parent's, and two processes talking over it would garble both.
    const auto own = openShopDatabase();
    Session register_{*own};
    saveandprint(register_, receipt);
    // Leaves without running the destructors and exit handlers copied from the parent. It is not
    // reached while the port holds the child up.
    _exit(0);
  }
  // This connection sees the line only once the child has committed it, so the kill cannot come
  // before the commit.
  EXPECT_TRUE(waitUntil([&] { return openLines().count() == 1; }, 10s, 20ms));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Proves that the child was still held up when it was killed, and had not run to its end.
  ASSERT_TRUE(WIFSIGNALED(status));
  // Otherwise the start in this process would wait at the same port, with nobody to end it.
  oSettings.PrinterPort.clear();
  till.close();
  // A copy that the printer refuses leaves the receipt as much in doubt as before: never an original next time.
  for (const bool broken : {true, false}) {
    user.printers.broken = broken;
    user.willAnswer("Kopie drucken");
    open(windows::dIzaraZiDuviz).close();
    EXPECT_THAT(user.told(), AllOf(HasText("ist gespeichert. Ob er gedruckt wurde, ist nicht bekannt"),
                                   Not(HasText("nie gedruckt"))))
        << broken;
    takeErrorLog();
  }
  EXPECT_THAT(printed(), AllOf(HasText("€ 45,00"), HasText("Kopie")));
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
}

// The receipt is printed, and then the line breaks as its printout is to be forgotten: the cashier reads that it is
// printed, never that it was not or to try again, and the next start asks whether it was.
TEST_F(CashRegister, AReceiptPrintedWhoseDoneCannotBeRecordedIsToldAsPrinted) {
  Connection& connection = session.database().connection();
  // The exception stands for a broken connection. It strikes just the statement that changes the
  // outbox's state, so the receipt itself is stored and printed as usual.
  connection.listenToStatements([](const QString& statement) {
    if (statement.startsWith(R"(UPDATE "outbox" SET "state")"))
      throw DataError("Die Verbindung zur Datenbank ist unterbrochen. Bitte versuchen Sie es erneut.");
  });
  ring("45");
  pay("Bar");
  // Takes the fault away again, so that the next start can record the cashier's answer.
  connection.listenToStatements({});
  EXPECT_THAT(printed(), AllOf(HasText("€ 45,00"), Not(HasText("Kopie"))));
  EXPECT_THAT(user.told(), AllOf(HasText("Der Bon 000001 ist gedruckt. Das konnte in der Datenbank nicht vermerkt"),
                                 Not(HasText("erneut")), Not(HasText("nicht gedruckt")), Not(HasText("Nachdruck"))));
  takeErrorLog();
  till.close();
  // The answer settles the doubt without a second printout, and the start after it asks nothing.
  user.willAnswer("Nicht drucken");
  open(windows::dIzaraZiDuviz).close();
  // The program was not ended: the cause told is what is known, not a kill.
  EXPECT_THAT(user.told(), AllOf(HasText("Ob er gedruckt wurde, ist nicht bekannt"), Not(HasText("beendet"))));
  EXPECT_EQ(printed(), "");
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
}

// A workstation without a printer, whose cashier does not want the receipt on the screen: it is done as decided, and
// where the line breaks as that is recorded, the cashier reads that it is not printed, never that it is.
TEST_F(CashRegister, AReceiptDeclinedOnTheScreenWhoseDoneCannotBeRecordedIsToldAsNotPrinted) {
  // With no printer installed, the sale asks whether to show the receipt, and the answer no ends
  // the matter without a printout.
  user.printers.installed.clear();
  Connection& connection = session.database().connection();
  connection.listenToStatements([](const QString& statement) {
    if (statement.startsWith(R"(UPDATE "outbox" SET "state")"))
      throw DataError("Die Verbindung zur Datenbank ist unterbrochen. Bitte versuchen Sie es erneut.");
  });
  ring("45");
  user.willAnswer("Nein");  // "Wollen Sie den Ausdruck am Bildschirm anzeigen?"
  pay("Bar");
  connection.listenToStatements({});
  EXPECT_THAT(user.told(), AllOf(HasText("Der Bon 000001 wird nicht gedruckt. Das konnte in der Datenbank nicht"),
                                 Not(HasText("ist gedruckt"))));
  takeErrorLog();
}

// On the container every commit makes the other workstations' readers wait: a printed receipt commits once more after
// its own transaction, and the register's start with nothing owed commits nothing.
TEST_F(CashRegister, AReceiptsPrintoutCommitsOnceAfterItAndAStartWithNothingOwedNone) {
  const auto commits = [](const StatementLog& log) { return log.all().count("COMMIT"); };
  {
    // The log lives for this block only, so the statements of the start are counted by a second
    // one.
    const StatementLog log(session);
    ring("45");
    pay("Bar");
    // One for the receipt and one for its printout. The log begins before the ringing up, so that
    // may not commit either.
    EXPECT_EQ(commits(log), 2) << log.all().join('\n').toStdString();
    EXPECT_EQ(log.writesOf("outbox"), 2);
  }
  EXPECT_THAT(printed(), HasText("€ 45,00"));
  // Closed before the second log begins, so whatever closing does is not charged to the start.
  till.close();
  const StatementLog log(session);
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(commits(log), 0) << log.all().join('\n').toStdString();
  // What the register owes and the messages that it may have begun, each asked of the outbox in a few indexed reads.
  EXPECT_LE(log.readsOf("outbox"), 6) << log.all().filter("outbox").join("\n").toStdString();
}

TEST_F(CashRegister, AReceiptShownForWantOfAPrinterNeedsNoWarning) {
  user.printers.installed.clear();
  for (const auto& [answer, warned] : {std::pair{"Ja", false}, {"Nein", true}}) {
    ring("45");
    user.willAnswer(answer);  // "Wollen Sie den Ausdruck am Bildschirm anzeigen?"
    pay("Bar");
    // Who declines the screen holds no receipt and is told that it is stored; who sees it needs no
    // such word.
    EXPECT_EQ(user.told().contains("ist gespeichert"), warned) << answer;
  }
  EXPECT_TRUE(user.printers.jobs.at(0).previewed);
  EXPECT_EQ(openLines().count(), 2);
  // Shown, or not wanted on the screen, each is as the user decided: the next start asks for neither.
  till.close();
  open(windows::dIzaraZiDuviz).close();
  EXPECT_EQ(user.told(), "");
}

TEST_F(CashRegister, KeepsTheReceiptWhenItCannotBeStored) {
  // Turns on the log of the sales, whose last entry is checked at the end.
  localIni().write("DefaultsPCKassa", "pckassenlog", 1);
  scan("20000001");
  // Sells the frame behind the register's back after it was scanned, so the refusal comes only
  // when the receipt is stored and its stock row is looked at again.
  session.rows<Slager>(Slager::art_nr == 20000001).update({Slager::vk_datum.to(today())});
  inPayment([](Screen dialog) {
    dialog.click("cmdChoiceAB");
    dialog.click("cmdChoiceBar");
    dialog.click("Standardbon");
    // The refusal leaves the payment open, so the test has to go back itself.
    dialog.click("zur Eingabe");
  });
  EXPECT_THAT(user.told(), HasText("inzwischen verkauft"));
  EXPECT_EQ(till.grid("grdBon").rows().size(), 1);
  EXPECT_FALSE(openLines().exists());
  // The log notes the failed attempt too, with the number meant for it.
  EXPECT_TRUE(readFile(resolvePath("..\\zororadi\\pckassakontrollstring.txt", folders().gcDatabasePath))
                  .endsWith(" nach saveandprint  000001 llokay = false\r"));
}

TEST_F(CashRegister, AWorkstationWithoutARegisterNumberBooksNoReceipt) {
  ring("45");
  // Counts all lines, not just the open ones, so that a line booked under any state would show.
  const qint64 stored = session.rows<B>().count();
  for (const char* none : {"", "0"}) {
    localIni().write("DefaultsPCKassa", "CashNumber", none);
    // Reads the value just written into the running settings; writing the file alone would not
    // change them.
    oSettings.DefaultsPCKassa();
    inPayment([](Screen dialog) {
      dialog.click("cmdChoiceAB");
      dialog.click("cmdChoiceBar");
      dialog.click("Standardbon");
      dialog.click("zur Eingabe");
    });
    EXPECT_THAT(user.told(), AllOf(HasText("Dieser Arbeitsplatz hat keine Kassa"), Not(HasText("CashNumber")))) << none;
    EXPECT_EQ(session.rows<B>().count(), stored);
  }
  EXPECT_EQ(till.grid("grdBon").rows().size(), 1);
}

TEST_F(CashRegister, LeavesAnOrderAloneThatAnotherWorkstationIsEditing) {
  // The lock is the order's number in the other workstation's row. For a name other than PC2 it is
  // set to 0, which frees the order.
  const auto lockedBy = [this](const QString& workstation) {
    session.rows<Terminal>(Terminal::clientname == "PC2")
        .update({Terminal::orderlock.to(workstation == "PC2" ? 100009 : 0), Terminal::nickname.to("Werkstatt")});
  };
  lockedBy("PC2");
  scan("100009");
  EXPECT_THAT(user.told(), HasText("Der gewählte Kundenauftrag wird auf PC 'Werkstatt' bearbeitet!"));
  EXPECT_TRUE(till.grid("grdBon").rows().empty());

  lockedBy("");
  takeOrder("100009");
  // The lock now comes between scan and payment, so the check at the scan is not enough: storing
  // has to check again.
  lockedBy("PC2");
  inPayment([this](Screen dialog) {
    dialog.click("cmdChoiceAB");
    dialog.click("cmdChoiceBar");
    dialog.click("Standardbon");
    EXPECT_THAT(user.told(), HasText("auf PC 'Werkstatt' bearbeitet!"));
    dialog.click("zur Eingabe");
  });
  EXPECT_FALSE(openLines().exists());
  EXPECT_FALSE(session.find<Auftrag>(Auftrag::lf_nr == 100009 && Auftrag::datumrech == today()));
  // The lines stay, so the sale can be tried again once the order is free.
  EXPECT_FALSE(till.grid("grdBon").rows().empty());
}

TEST_F(CashRegister, ShowsAnOrderAnewWhoseInvoiceWasPaidMeanwhile) {
  const auto invoice = session.rows<Rechnung>(Rechnung::rechnum == "26ZS9004");
  takeOrder("100015");
  // 12 of the invoice's 1.012,00 are paid elsewhere while the order lies on the register. The sale
  // is refused and the order shown anew with the 1.000,00 still due.
  invoice.update({Rechnung::bezahlt.to(12)});
  pay("Bar");
  EXPECT_THAT(user.told(), HasText("inzwischen an einem anderen Arbeitsplatz bezahlt"));
  EXPECT_FALSE(openLines().exists());
  EXPECT_EQ(till.text("txtbetrag"), "1.000,00");

  // Now the whole invoice is paid, so nothing is left to take and the order disappears from the
  // register.
  invoice.update({Rechnung::bezahlt.to(1012), Rechnung::bezdat.to(today())});
  pay("Bar");
  EXPECT_THAT(user.told(), HasText("Es wurde nichts gespeichert"));
  EXPECT_TRUE(till.grid("grdBon").rows().isEmpty());
  EXPECT_FALSE(openLines().exists());
}

TEST_F(CashRegister, OffersOnlyWhatSuitsBranchAndCustomer) {
  // Bound to branch 11, EL must be missing from the cashiers offered here.
  session.rows<Employ>(Employ::em_kurz == "EL").update({Employ::em_cfil.to("11;")});
  session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::abbu.to(true), Stamm::cspkd_nr.to(7)});
  // These two settings change while the register is already open, so they must take effect without
  // opening it anew.
  oSettings.ClientToCode = "DORVANT";
  oSettings.UseOnlyECash = 1;
  takeOrder("100009");
  inPayment([](Screen dialog) {
    EXPECT_THAT(dialog.entries("comboKassier"), testing::UnorderedElementsAre("AB", "MH", "TS"));
    dialog.click("cmdChoiceAB");
    dialog.picture("payment-kinds");
    EXPECT_FALSE(dialog.isEnabled("cmdChoiceZahlschein"));
    EXPECT_TRUE(dialog.isEnabled("cmdChoiceBank"));
    EXPECT_THAT(dialog.within("contzahlart1").texts(), Not(HasText("Maestro")));
    // Leaves the payment without a sale, as nothing is to be booked here.
    dialog.press(Qt::Key_Escape);
  });
}

TEST_F(CashRegister, CountsTheCash) {
  user.inDialog("wZaehlliste", [](Screen list) {
    // The fields are named by the coin's or note's worth in cents: 3 * 50,00 + 7 * 0,20 = 151,40.
    list.type("txtStk5000", "3");
    list.type("txtStk20", "7");
    list.click("übernehmen");
  });
  till.click("Zählliste");
  // Opened again, the list still holds the count that was accepted before.
  user.inDialog("wZaehlliste", [](Screen list) {
    EXPECT_EQ(list.text("lblZahlsumme"), "151,40");
    list.click("abbrechen");
  });
  till.click("Zählliste");
}

// An office workstation has no register: it says so at once, in the shop's words, and offers no sale, closing or
// correction that it could not book.
class OfficeWorkstation : public WindowTest {};

// Needs a fixture without a register window, because the other one would open it before the
// setting could be changed.
TEST_F(OfficeWorkstation, SaysAtOnceThatItHasNoRegister) {
  oSettings.CashNumber = 0;
  EXPECT_EQ(DoForm(windows::dIzaraZiDuviz), nullptr);
  EXPECT_THAT(user.told(),
              AllOf(HasText("Dieser Arbeitsplatz hat keine Kassa"), Not(HasText("CashNumber")), Not(HasText(".ini"))));
  EXPECT_FALSE(findWindow(windows::dIzaraZiDuviz.name));
}

}  // namespace
}  // namespace money
