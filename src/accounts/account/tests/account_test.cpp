/*
 * Checks which purchases an account lists, what it credits and what the slip and the window show.
 * The fixture stores rows for one customer, and entries() and slip() turn the results into plain
 * strings, so that a test can compare whole lists. The first three tests read the rules directly,
 * the last two drive the grids.
 */
#include "accounts/account/rules/purchase_detail.h"
#include "accounts/account/windows/account_view.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/accounts.h"

namespace accounts {
namespace {

using C = CurKonto;
using B = Bonstati;
using P = Prtnachk;

class Account : public EmptyWindowTest {
 protected:
  static constexpr qint64 customer = 7;

  // The assignments in more come last and replace the defaults; betrag stays at the price of one
  // piece unless it is given too.
  void sell(const QString& bonnum, Decimal price, const std::vector<Assignment>& more = {}) {
    Row<B> line{B::kd_nr.to(customer), B::bonnum.to(bonnum), B::stk.to(1),         B::preis.to(price),
                B::betrag.to(price),   B::gruppe.to("Ware"), B::artikel.to("Etui")};
    line.assign(more);
    session.insert(line);
  }
  void repurchase(const QString& bonnum, QDate date) {
    session.insert(Row<P>{P::kd_nr.to(customer), P::bonnum.to(bonnum), P::kaufdat.to(date), P::stk_r.to(2),
                          P::bez_r.to("Month"), P::art_nr_r.to(60000001), P::pr_cl_r.to(84)});
  }
  QStringList entries() {
    QStringList texts;
    for (const Row<C>& entry : custbgridfull(session, customer).entries)
      texts << QStringList{entry[C::art], entry[C::soll].toString(), entry[C::haben].toString()}.join('|');
    return texts;
  }
  // simplified() swallows blank cells, so an empty row reads "" and a total just its amount;
  // cspreis and cstext are not compared.
  QStringList slip(int entry = 0) {
    using S = CurSelect;
    QStringList texts;
    for (const Row<S>& line : purchaseDetail(session, custbgridfull(session, customer).entries.at(entry)))
      texts << QStringList{line[S::csstk], line[S::csart], line[S::csbetrag]}.join(' ').simplified();
    return texts;
  }
};

TEST_F(Account, AnOrderIsCreditedOnceItIsBilledAndNotDunned) {
  using O = Cauftrag;
  // The debit expected below is 500 - 100 + 20 - 10 - 50 = 360.
  session.insert(Row<O>{O::kd_nr.to(customer), O::re_bez.to("Lentica Month sphärisch 6er"), O::pr_cl_re.to(500),
                        O::kk_za.to(100), O::kk_sb.to(20), O::nachl.to(10), O::nlbez.to("Aktion"), O::anzhlg.to(50)});
  EXPECT_EQ(entries(), QStringList{"Linsenauftrag|360|0"});
  // The third row is empty because the order has no bonnum yet and its date goes to cstext.
  EXPECT_EQ(slip(), (QStringList{"Linse", "Bonnummer", "", "1 Lentica Month sphärisch 6er 500,00", "1 100,00",
                                 "1 20,00", "1 Aktion 10,00", "1 50,00", "360,00"}))
      << "whole names, and no article number where there is none";

  session.rows<O>().update({O::datumrech.to(today()), O::zahlcode.to("B1")});
  sell("B1", 180, {B::lf_nr.to(1000001), B::stk.to(2), B::art_nr.to(30000001), B::bemerkung.to("rot")});
  EXPECT_EQ(entries(), QStringList{"Linsenauftrag|360|360"});
  // mid(2) skips the title and the heads. The receipt has replaced the order's rows, with 2 x 180
  // as its total.
  EXPECT_EQ(slip().mid(2), (QStringList{"B1 17.03.2026", "2 Etui 360,00", "Art.-Nr. 30000001", "rot", "360,00"}));

  session.rows<O>().update({O::mahnstufe.to(2)});
  EXPECT_EQ(entries(), QStringList{"Linsenauftrag|360|0"});
}

TEST_F(Account, AReceiptBeginsAtItsFirstLineWithoutOrderAndIsPaidUnlessItsInvoiceIsOpen) {
  using R = Rechnung;
  session.insert(Row<R>{R::rechnum.to("open")});
  session.insert(Row<R>{R::rechnum.to("dunned"), R::bezdat.to(today()), R::mstufe.to(11)});
  session.insert(Row<R>{R::rechnum.to("paid"), R::bezdat.to(today()), R::mstufe.to(10)});
  // Left out of the sum, as it comes before the first line without an order; the third line counts
  // although it has one: 10 + 1 = 11.
  sell("B1", 100, {B::lf_nr.to(100001)});
  sell("B1", 10);
  sell("B1", 1, {B::lf_nr.to(100001)});
  // No invoice is stored for the last one, and it is expected as paid.
  for (const char* invoice : {"open", "dunned", "paid", "unknown"}) sell(invoice, 5, {B::rechnum.to(invoice)});
  EXPECT_EQ(entries(), (QStringList{"PC-Kasse|11|11", "PC-Kasse|5|0", "PC-Kasse|5|0", "PC-Kasse|5|5", "PC-Kasse|5|5"}));
  // Debits of 11 + 4 x 5 = 31 less credits of 11 + 2 x 5 = 21.
  EXPECT_EQ(custbgridfull(session, customer).difference(), 10);
}

TEST_F(Account, ARepurchaseIsListedOnceAndTheNewestComesFirst) {
  repurchase("undated", {});
  repurchase("", today());
  repurchase("old", today().addDays(-9));
  repurchase("B1", today());
  repurchase("B1", today());
  sell("B1", 168);
  // Six rows become three entries: both B1 repurchases merge with the sale, the one with a blank
  // number is missing, and the undated one comes last with no debit.
  EXPECT_EQ(entries(), (QStringList{"PC-Kasse/CL-Nachkauf|168|168", "CL-Nachkauf|84|84", "CL-Nachkauf|0|84"}));
  EXPECT_EQ(slip(1).mid(2, 3), (QStringList{"old", "2 Month", "Art.-Nr. 60000001 84,00"}));
}

TEST_F(Account, TheWindowShowsWhatIsStillOpenOfEachPurchase) {
  using O = Cauftrag;
  // Without this record the window would ask for the account of customer 0 instead.
  session.insert(Row<Stamm>{Stamm::kd_nr.to(customer), Stamm::name.to("Huber")});
  session.insert(Row<O>{O::kd_nr.to(customer), O::datum.to(today().addDays(-2)), O::pr_cl_re.to(120)});
  sell("B1", 59);
  repurchase("undated", {});
  user.inDialog("wdeskkonto", [](Screen window) {
    const GridDriver entries = window.grid("grdcursorshow");
    EXPECT_EQ(entries.column("Kauf"), (QStringList{"PC-Kasse", "Linsenauftrag", "CL-Nachkauf"}));
    EXPECT_EQ(entries.column("Betrag"), (QStringList{"59,00", "0,00", "84,00"}));
    // A credit above the debit, 84 against 0, shows as nothing open rather than as a minus.
    EXPECT_EQ(entries.column("offen"), (QStringList{"0,00", "120,00", "0,00"})) << "a paid sale is not open";
    EXPECT_EQ(window.text("txtsollsum") + ' ' + window.text("txthabensum"), "179,00 143,00");
    window.picture("account-open");
    window.click("zurück");
  });
  DoForm(windows::deskkonto, {customer});
}

TEST_F(Account, AReceiptCanBeTakenOffTheCustomer) {
  sell("B1", 10);
  sell("B1", 20, {B::lf_nr.to(100001)});
  sell("B2", 5);
  auto* view = new AccountView(session);
  view->offerDetaching();
  view->showCustomer(customer);
  const Screen screen = host(view);
  // The menu choice and the answer have to be ready before the click that leads to both.
  user.willChoose({"Bon vom Kunden lösen"});
  user.willAnswer("Ja");
  screen.grid("grdcursorshow").rightClick("B1");
  EXPECT_EQ(screen.text("txtsollsum"), "5,00");
  // Both lines of B1 lose the customer, and the second one also its order number.
  EXPECT_EQ(session.rows<B>(B::kd_nr == 0 && B::lf_nr == 0).count(), 2);
}

}  // namespace
}  // namespace accounts
