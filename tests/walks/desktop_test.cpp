/*
 * Walks through the desktop as a clerk reaches it from the main menu, with the customer taken from
 * the workstation's settings. The fixture opens it before each test and keeps it in `desk`;
 * `page()` narrows that to the order, and `stored()` reads the order's row for comparison. Tests
 * that change rows directly must reload the desktop, and those that need another setting must open
 * it anew.
 */
#include <QTreeWidget>

#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/desktop/formausdesktop.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/stock/lager.h"
#include "data/tables/suppliers/bestell.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "walks/register_steps.h"

namespace {

constexpr qint64 huber = 100001;
// Never passed to the desktop: the constructor names just the customer, and the first test checks
// that this order comes up with it.
constexpr OrderRef spectacles{OrderKind::Spectacles, 100009};

/// The desktop, opened from the main menu on the workstation's last customer.
class DesktopWalk : public WindowTest {
 protected:
  DesktopWalk() {
    // Must precede the menu click, as the desktop takes its customer from this setting when it
    // opens.
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
  }
  Screen page() const { return desk.within("pageAuftrag"); }
  Row<Auftrag> stored() { return session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value(); }

  Screen desk;
};

TEST_F(DesktopWalk, HistoryAndAccountOpenAfterTheOpenEditIsSaved) {
  // Drops everything before the first dash: "x-100001-100009" would give "100001-100009", customer
  // and order.
  EXPECT_EQ(desk.text("lblStinfo").section('-', 1), "100001-100009");
  EXPECT_FALSE(desk.within("Contcustomer").isEditable("name"));

  desk.click("cmdstedit");
  desk.within("Contcustomer").typeOnly("telefon", "0732 1");
  user.willChoose({"Kunden Historie"});
  user.inDialog("custhist", [this](Screen history) {
    // Checked while the history is open: nobody clicked a save button, so opening the menu must
    // have stored the telephone number first.
    EXPECT_TRUE(session.find<Stamm>(Stamm::kd_nr == huber && Stamm::telefon == "0732 1"));
    history.click("Schließen");
  });
  desk.click("Menü");
  EXPECT_TRUE(session.find<Formausdesktop>(Formausdesktop::formname == "CUSTHIST"));

  desk.click("cmdaufedit");
  page().typeOnly("pr_f1", "329");
  user.inDialog("deskkonto", [](Screen account) {
    EXPECT_EQ(account.grid("grdcursorshow").cell("offen"), "660,00");
    account.click("zurück");
  });
  desk.click("cmdKonto");
  // A read-only price box shows that the account button also ended the order's edit.
  EXPECT_FALSE(page().isEditable("pr_f1"));
}

TEST_F(DesktopWalk, ThePairShowsHowFarItsLensesHaveCome) {
  const auto line = session.rows<Bestell>(Bestell::lf_nr == spectacles.lf_nr);
  const auto statusAfter = [&](const std::vector<Assignment>& change) {
    // Writes past the window, so the reload below is needed before the label can follow.
    line.update(change);
    oDesktop()->reload();
    return page().text("lblStatusTextR");
  };
  EXPECT_EQ(statusAfter({Bestell::status.to("O")}), "Offen");
  EXPECT_EQ(statusAfter({Bestell::status.to("S")}), "Bestellt");
  // The status is still "S" from the call before; the delivery mark has to outrank it.
  EXPECT_EQ(statusAfter({Bestell::liefern.to(true), Bestell::liefdat.to(QDate(2026, 3, 16))}), "Geliefert");
  EXPECT_THAT(page().texts(), HasText("16.03.2026"));
}

TEST_F(DesktopWalk, AnOrderPaidAtTheRegisterReadsPaid) {
  EXPECT_EQ(page().text("cmdFinale"), "Finale");
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  user.willAnswer("Restbetrag");
  till.type("txtEingabe", QString::number(spectacles.lf_nr), Qt::Key_Return);
  payOnTheStandardReceipt(user, till);

  // Comes back the way the constructor came, so `desk` and `page()` serve again for the paid
  // order.
  window("launcher").within("startbutton").click("Kundenverwaltung");
  EXPECT_EQ(page().text("cmdFinale"), "Bezahlt");
  const auto receipt = session.rows<Bonstati>(Bonstati::lf_nr == spectacles.lf_nr).last().value();
  // The order keeps the number of the receipt that paid it, which links the two tables.
  EXPECT_EQ(stored()[Auftrag::zahlcode], receipt[Bonstati::bonnum]);
  EXPECT_EQ(stored()[Auftrag::datumrech], today());
  EXPECT_EQ(stored()[Auftrag::abgabe], "AB");
  desk.picture("desktop_paid");
}

TEST_F(DesktopWalk, AFrameIsPickedFromTheStock) {
  user.willChoose({"Fassung aus dem Lager"});
  user.inDialog("fassung", [](Screen stock) { stock.grid("grdArtikel").doubleClick("10000002"); });
  page().rightClick("fassg_2");
  const Row<Lager> frame = session.find<Lager>(Lager::art_nr == 10000002).value();
  EXPECT_EQ(frame[Lager::vk_datum], today());
  EXPECT_THAT(stored()[Auftrag::fassg_2], HasText(frame[Lager::fa_modell]));
  // The maximum over the order's rows, so it does not matter which of them received the price.
  EXPECT_GT(session.rows<Aufpreis>(Aufpreis::lf_nr == spectacles.lf_nr).max(Aufpreis::pr_f2), 0);
}

TEST_F(DesktopWalk, ThePrintMenuShowsThePrescription) {
  user.inDialog("reports", [this](Screen menu) {
    // The date dialog and the answer are prepared inside the menu's steps, because "cmdVerordnung"
    // asks for both before it returns.
    user.inDialog("datumhol", [](Screen date) { date.press(Qt::Key_Return); });
    user.willAnswer("Anzeigen");
    menu.click("cmdVerordnung");
    menu.click("zurück");
  });
  desk.click("cmdDruckmenue");
  EXPECT_THAT(printed(), testing::AllOf(HasText("Brillenverordnung"), HasText("Franz Huber"), HasText("+1,75")));
}

TEST_F(DesktopWalk, TheProtocolTreeOpensTheRefractionOfALine) {
  // The constructor's desktop opened under the old setting, so it is closed and a new one opened
  // once the setting is changed.
  desk.close();
  oSettings.ClientToCode = "WULVEN";
  open(windows::desktop, {huber}).click("cmdAnsicht");
  const Screen protocols = window("protokollezorkin");
  auto& tree = protocols.get<QTreeWidget>("oleTree");
  // Searches all levels for a line containing the text. Without a match `value(0)` gives null, no
  // line is selected, and the check below fails.
  tree.setCurrentItem(tree.findItems("1,25 -0,50", Qt::MatchContains | Qt::MatchRecursive).value(0));
  protocols.press("oleTree", Qt::Key_Return);
  EXPECT_EQ(window("prtrefraktion").text("r_sph"), "+1,25");
}

}  // namespace
