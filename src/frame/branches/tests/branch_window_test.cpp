#include "core/files.h"
#include "data/procedures/invoice_number.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/lastid32.h"
#include "driver/grid_driver.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/window_place.h"

namespace {

class Branches : public WindowTest {
 protected:
  Row<Filialen> stored(int number) { return *session.find<Filialen>(Filialen::fil_nr == number); }

  Screen openOn(const QString& shortName) {
    const Screen window = open(windows::filialen);
    user.inDialog("popupedit", [=](Screen list) { list.grid("lstPopup").doubleClick(shortName); });
    window.click("suchen");
    return window;
  }
};

}  // namespace

// A window that asks its right before it appears comes in front of the one it was opened from, whole and in the
// middle of the screen.
TEST_F(Branches, OpenInFrontAndWholeInTheMiddleOfTheScreen) {
  const Screen caller = open(windows::feldvorgaben);
  askRight("verfil");
  willLogIn(user);
  const Screen window = open(windows::filialen);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), window.widget());
  const QRect room = window.widget()->screen()->availableGeometry();
  const QRect place = window.widget()->frameGeometry();
  EXPECT_TRUE(room.contains(place)) << place.x() << ',' << place.y() << ' ' << place.width() << 'x' << place.height();
  EXPECT_LE((place.center() - room.center()).manhattanLength(), titleBarHeight);
}

TEST_F(Branches, OpenOnlyInTheHeadBranchAndWithTheRight) {
  askRight("verfil");
  willLogIn(user, "AB", "falsch");
  EXPECT_FALSE(open(windows::filialen).isOpen());
  EXPECT_THAT(user.told(), HasText("Zugriff nicht gestattet!"));
  willLogIn(user);
  EXPECT_TRUE(open(windows::filialen).isOpen());
  const QString log = fromWindowsText(readFile(programPath("Logs\\logins.log")));
  EXPECT_EQ(log.count("abgelehnt."), 1);
  EXPECT_EQ(log.count("erlaubt."), 1);

  oSettings.ShopNumber = 2;
  EXPECT_FALSE(open(windows::filialen).isOpen());
  EXPECT_THAT(user.told(), HasText("nur als Filiale 1 möglich"));
}

TEST_F(Branches, ANewOneIsStoredWithWhatOtherTablesNeed) {
  const Screen window = open(windows::filialen);
  window.click("neu");
  EXPECT_EQ(window.text("fil_nr"), "3");
  EXPECT_EQ(window.text("txtVorschau"), "260303S000");
  window.type("kurzname", "Traun");
  user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("4050"); });
  window.type("plz", "405");
  window.click("Plz");
  window.press("plz", Qt::Key_Return);
  window.picture("filialen-neu");

  window.type("fil_nr", "2");
  window.click("speichern");
  EXPECT_THAT(user.told(), HasText("bereits vergeben"));
  window.type("fil_nr", "3");
  window.click("speichern");

  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(stored(3)[Filialen::ort], "Traun");
  EXPECT_EQ(stored(3)[Filialen::abkurznam], "Traun");
  EXPECT_EQ(stored(3)[Filialen::rechfosort], "12345");
  EXPECT_TRUE(session.find<Lastid32>(Lastid32::key_name == "KABUCH_NR" && Lastid32::filiale == 3));
}

TEST_F(Branches, ARenamedBranchBillsUnderItsNewNameUnlessItsBillingNameIsItsOwn) {
  for (const auto& [billingName, after] : {std::pair{"Wels", "Wels Mitte"}, {"Abrechnung Wels", "Abrechnung Wels"}}) {
    session.rows<Filialen>(Filialen::fil_nr == 2)
        .update({Filialen::kurzname.to("Wels"), Filialen::abkurznam.to(billingName)});
    const Screen window = openOn("Wels");
    window.type("kurzname", "Wels Mitte");
    EXPECT_EQ(window.text("abkurznam"), after);
    window.click("speichern");
    EXPECT_EQ(stored(2)[Filialen::abkurznam], after);
    EXPECT_EQ(stored(2)[Filialen::kurzname], "Wels Mitte");
  }
}

TEST_F(Branches, TheOwnOneOffersOnlyItsCounter) {
  const Screen window = open(windows::filialen);
  EXPECT_FALSE(window.isEditable("strasse"));
  EXPECT_TRUE(window.isEditable("rechvalue"));
  EXPECT_TRUE(window.isVisible("Firmendaten"));
}

TEST_F(Branches, CancellingUndoesEditsThatChangedTheNumberLayout) {
  const Screen window = openOn("Wels");
  const Row<Filialen> before = stored(2);
  window.type("iban1", "AT611904300234573201");
  window.tick("Jahr", false);
  window.tick("Jahr", true);
  EXPECT_EQ(window.text("txtVorschau"), "0302S00026");
  window.click("abbrechen");
  EXPECT_EQ(stored(2)[Filialen::iban1], before[Filialen::iban1]);
  EXPECT_EQ(stored(2)[Filialen::rechteil1], before[Filialen::rechteil1]);
  EXPECT_EQ(stored(2)[Filialen::rechvalue], before[Filialen::rechvalue]);
}

// The same check as at every IBAN box: told where it is typed, and stored as the user typed it.
TEST_F(Branches, AWrongIbanIsToldAndKept) {
  const Screen window = openOn("Wels");
  window.type("iban2", "AT61 1904 3002 3457 3210");
  EXPECT_THAT(user.told(), testing::AllOf(HasText("im Feld „IBAN"), HasText("Prüfziffern stimmen nicht")));
  window.click("speichern");
  EXPECT_EQ(stored(2)[Filialen::iban2], "AT611904300234573210");
}

// The billing writes it as a number: a letter typed for a digit is refused where it is typed, not at the billing.
TEST_F(Branches, AContractPartnerNumberIsDigits) {
  const Screen window = openOn("Wels");
  for (const char* refused : {"4711O4", "000000"}) {
    window.type("vpnr3", refused);
    EXPECT_THAT(user.told(), HasText(QString("„%1“ besteht nicht nur aus Ziffern oder ist 0").arg(refused)));
  }
  window.type("vpnr3", "471104");
  window.click("speichern");
  EXPECT_EQ(stored(2)[Filialen::vpnr3], "471104");
}

TEST_F(Branches, TheCounterStaysAboveWhatWasBilled) {
  session.rows<Filialen>(Filialen::fil_nr == 2).update({Filialen::rechfosort.to("154")});
  session.insert(Row<KaAb>{KaAb::rechnr.to("260001012S")});
  const Screen window = openOn("Wels");
  window.type("rechvalue", "3");
  EXPECT_EQ(window.text("rechvalue"), "1012");
}

// The stored prefix and counter say which number was issued last, so that undoing it steps the counter back; a new
// period starts the counter again only when its first invoice is numbered. Opening the window shows that and stores
// nothing, whatever is typed and saved beside it. The billing continues above what was billed under the present
// layout, and so does the preview, whatever the stored counter says.
TEST_F(Branches, OpeningInANewPeriodShowsTheRestartAndKeepsTheStoredCounter) {
  struct Case {
    CounterReset reset;
    QDate opened;
    QString preview;
    QString billed = {};
  };
  const std::vector<Case> cases{{CounterReset::Yearly, {2027, 1, 4}, "270102S000"},
                                {CounterReset::Monthly, {2026, 12, 14}, "261202S041"},
                                {CounterReset::Monthly, {2027, 1, 4}, "270102S000"},
                                {CounterReset::Never, {2027, 1, 4}, "270102S041"},
                                {CounterReset::InOneMonth, {2027, 2, 1}, "270202S041"},
                                {CounterReset::Monthly, {2026, 12, 14}, "261202S057", "261202S057"},
                                {CounterReset::Monthly, {2027, 1, 4}, "270102S003", "270102S003"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.opened.toString("dd.MM.yyyy") + " " + test.billed);
    session.rows<Filialen>(Filialen::fil_nr == 2)
        .update({Filialen::rechvalue.to("41"), Filialen::rechteil1.to("261202S"),
                 Filialen::restorenum.to(int(test.reset)), Filialen::resmonth.to(1)});
    session.rows<KaAb>(KaAb::rechnr.isFilled()).remove();
    if (!test.billed.isEmpty()) session.insert(Row<KaAb>{KaAb::rechnr.to(test.billed), KaAb::filiale.to(2)});
    shop.clock.set(test.opened);
    const Screen window = openOn("Wels");
    EXPECT_EQ(window.text("txtVorschau"), test.preview);
    window.type("iban1", "AT611904300234573201");
    window.click("speichern");
    EXPECT_EQ(stored(2)[Filialen::rechvalue], "41");
    EXPECT_EQ(stored(2)[Filialen::rechteil1], "261202S");
  }
}
