/*
 * Sells at the till through the payment dialog and checks the stored receipt lines. One walk
 * repeats a customer's earlier purchase with a batch number and a different address; the other
 * breaks the first attempt to commit a receipt and pays it a second time. Both queue the whole
 * payment before cmdBezahlen is clicked, because that click runs the dialog. The booked amounts
 * are read from the Bonstati rows whose losung is 0.
 */
#include "data/engine/connection.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/customers/adress.h"
#include "data/tables/money/bonstati.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"

namespace {

using RegisterWalk = WindowTest;

TEST_F(RegisterWalk, SellsARepurchaseFromTheSearchWithItsBatchAndAnotherAddress) {
  // Removes the customer's addresses first, so that the row inserted next is the one address on
  // file.
  session.rows<Adress>(Adress::kd_nr == 100005).remove();
  session.insert(Row<Adress>{Adress::kd_nr.to(100005), Adress::zeile3.to("Müller KG"), Adress::zeile5.to("4600 Wels")});
  open(windows::launcher);
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  till.typeOnly("txtEingabe", "müller sab");
  user.inDialog("wFindcostomer", [](Screen search) {
    search.click("Nachkauf");
    search.click("cmdok");
  });
  till.press(Qt::Key_F2);
  EXPECT_THAT(till.text("lblKunde"), HasText("Sabine Müller"));

  user.inDialog("wBezahlen", [this](Screen dialog) {
    dialog.click("cmdChoiceAB");
    dialog.click("cmdChoiceBar");
    user.inDialog("wLotnummern", [](Screen batches) {
      batches.type("txtLot", "C3");
      batches.type("txtExpire", "31.12.2027");
      batches.click("eintragen");
      batches.click("übernehmen");
    });
    dialog.doubleClick("txtLotRe");
    user.inDialog("wAdress", [](Screen addresses) { addresses.click("cmdadresse2"); });
    dialog.click("Adresse ändern");
    dialog.click("Standardbon");
  });
  till.click("cmdBezahlen");

  using N = Prtnachk;
  const auto sale = session.find<N>(N::bonnum == "000001").value();
  // The expiry date typed as 31.12.2027 is stored as month and year, 12/27.
  EXPECT_EQ(sale[N::charge_r] + ' ' + sale[N::expdatc_r], "C3 +1 12/27");
  const auto lines = session.rows<Bonstati>(Bonstati::losung == 0 && Bonstati::name == "Müller KG" &&
                                            Bonstati::vorname.isEmpty() && Bonstati::ort == "4600 Wels");
  EXPECT_EQ(lines.sum(Bonstati::betrag), sale[N::pr_cl_r] + sale[N::pr_cl_l] - sale[N::pr_nachl]);
}

// The container fails the receipt's COMMIT: the cashier reads that nothing is stored, the receipt stays in the payment,
// and paying it again stores it once.
TEST_F(RegisterWalk, AReceiptWhoseCommitTheContainerFailsStaysToBePaidAgainAndIsStoredOnce) {
  const auto sales = [this] { return session.rows<Bonstati>(Bonstati::losung == 0).sum(Bonstati::betrag); };
  const Decimal before = sales();
  open(windows::launcher);
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  till.typeOnly("txtEingabe", "45");
  till.click("Handelsware");
  user.inDialog("wBezahlen", [this](Screen payment) {
    payment.click("cmdChoiceAB");
    payment.click("cmdChoiceBar");
    // Breaks off the commit while it is being sent. The empty hook set after the click removes the
    // break, so the second payment can go through.
    Database::current().connection().breakInAtCommit(
        [](Connection::CommitMoment moment) { return moment == Connection::CommitMoment::Sending; });
    payment.click("Standardbon");
    Database::current().connection().breakInAtCommit({});
    EXPECT_THAT(user.told(),
                testing::AllOf(HasText("Es wurde nichts gespeichert"), testing::Not(HasText("nicht bekannt"))));
    ASSERT_TRUE(payment.isOpen());
    payment.click("Standardbon");
  });
  till.click("cmdBezahlen");
  // Empties the log after the forced failure.
  takeErrorLog();
  EXPECT_FALSE(till.isVisible("lblZweifel"));
  // 45 and not 90: the failed attempt has left no amount behind.
  EXPECT_EQ(sales() - before, 45);
}

}  // namespace
