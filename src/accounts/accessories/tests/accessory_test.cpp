/*
 * Drives the accessory window as a user would, through its grids, buttons and prompts, and then
 * checks the tables behind it. The fixture holds the account to open: bought puts purchases into
 * it beforehand, work opens the window, runs the steps and leaves by "zurück". Answers have to be
 * queued with willAnswer before the action that asks for them.
 */
#include "accounts/accessories/rules/accessory_sales.h"
#include "accounts/positions/rules/stock_log.h"
#include "core/settings.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/stock/artikel.h"
#include "driver/window_test.h"
#include "frame/contracts/accounts.h"

namespace accounts {
namespace {

using K = Konto;

class Accessories : public WindowTest {
 protected:
  // Inserts straight into the table, so no stock is booked and bezsum and zahlsum are not settled.
  // The assignments in more come last and can override the rest.
  void bought(const QString& article, qint64 pieces, Decimal price, const std::vector<Assignment>& more = {}) {
    Row<K> sale = newAccessorySale(session, {account.kd_nr, account.account, account.kind});
    sale.assign({K::artikel.to(article), K::stk.to(pieces), K::preis.to(price)});
    sale.assign(more);
    session.insert(sale);
  }
  // The steps are registered first, because DoForm opens a modal window and they have to run while
  // it is open.
  void work(const std::function<void(Screen, GridDriver sales, GridDriver summary)>& steps) {
    user.inDialog("zubehoer", [&](Screen window) {
      steps(window, window.grid("grdVie_KontoKd_Nr"), window.grid("grdcurBatterie"));
      window.click("zurück");
    });
    DoForm(windows::zubehoer, account);
  }
  Query<K> stored() { return session.rows<K>(K::kd_nr == account.kd_nr); }
  qint64 stock(qint64 number) {
    return findStockArticle(session, tableOf<Artikel>(), number).value()[Artikel::bestand];
  }
  Query<Umsatz> movements() { return session.rows<Umsatz>(Umsatz::vonwo == "Zusatzverkauf"); }

  windows::AccessoryAccount account{100020};
};

// The unknown number leaves the article cell empty. Of the three times the quantity is entered,
// two are answered with "Ja", so 2 x 3 = 6 pieces leave the stock, from 4 down to -2. The last
// "Nein" discards the purchase, yet the six pieces stay logged.
TEST_F(Accessories, EveryYesBooksOutAndTheBookingOutlivesTheDiscardedPurchase) {
  work([&](Screen window, GridDriver sales, GridDriver) {
    window.click("cmdBattAdd");
    sales.type("Artikel", "39999999");
    EXPECT_EQ(sales.cell("Artikel"), "");
    sales.type("Artikel", "2000300000043");
    user.willAnswer("Ja");
    sales.keys("3").press(Qt::Key_Return);
    for (const char* answer : {"Nein", "Ja"}) {
      user.willAnswer(answer);
      sales.type("Menge", "3");
    }
    EXPECT_EQ(sales.currentRow(), "17.03.2026|Lupe|3|45,00|135,00|");
    user.willAnswer("Nein");
  });
  EXPECT_EQ(stock(30000004), -2);
  EXPECT_EQ(movements().sum(Umsatz::stueck), 6);
  EXPECT_FALSE(stored().exists());
}

TEST_F(Accessories, TheListOffersTheArticlesOfTheAccount) {
  account = {100020, "Batterien Verwaltung", "HBK", OrderKind::HearingAids};
  EXPECT_EQ(fillcombo(session, "HBK").size(), 2);
  EXPECT_TRUE(std::ranges::any_of(fillcombo(session, "ZVK"),
                                  [](const Record& article) { return article[Artikel::gruppe] == "HG-Technik"; }));
  work([&](Screen window, GridDriver sales, GridDriver) {
    window.click("cmdBattAdd");
    // Has to match an entry of the window's list character for character, separators included;
    // otherwise it would be kept as free text without an article number.
    sales.type("Artikel", "Batterien  ·  4,90  ·  30000006");
    user.willAnswer("Nein");
    sales.keys("2").press(Qt::Key_Return);
    user.willAnswer("Ja");
  });
  const Row<K> sale = stored().first().value();
  EXPECT_EQ(sale[K::art_nr], 30000006);
  EXPECT_EQ(sale[K::zahlsum], 9.80_dec);
  EXPECT_EQ(sale[K::modul], 3);
  EXPECT_EQ(sale[K::warenart], "HG-Hörgeräte");
}

// The lines stand as Prämie, Spray at 4.50, Spray at 4.90. "+" raises the middle one from 3 pieces
// to 4, so the total is 2 + 18 + 490 = 510, and the rest is 490 - 70 x 2 = 350. Marking the middle
// line leaves 492 open; taking the mark off the first purchase, 2 x 4.50, brings back 9 and makes
// 501.
TEST_F(Accessories, TheSummaryRepeatsAndMarksByArticleAndPrice) {
  oSettings.ClientToCode = "PELMORA";
  bought("Spray", 2, 4.50_dec, {K::art_nr.to(1)});
  bought("Spray", 1, 4.50_dec, {K::art_nr.to(30000002)});
  bought("Spray", 100, 4.90_dec);
  bought("Prämie", 2, 1, {K::kurznam.to("PR")});
  work([&](Screen window, GridDriver sales, GridDriver summary) {
    summary.choose("4,50").click("+");
    EXPECT_EQ(summary.cell("MRStk."), "4");
    summary.click("MR");
    EXPECT_EQ(summary.column("MRStk."), (QStringList{"2", "0", "100"}));
    EXPECT_EQ(window.text("txtGesamt"), "510,00");
    EXPECT_EQ(window.text("txtKoBurg"), "350,00");
    sales.choose(0).click("Rabatt");
    EXPECT_EQ(window.text("txtStkRab"), "501,00");
    window.picture("accessories");
  });
  // The repeat copies the later of the two purchases at 4.50, hence its article number and not 1.
  EXPECT_EQ(stored().last().value()[K::art_nr], 30000002);
  EXPECT_FALSE(movements().exists());
}

TEST_F(Accessories, AnOrdersPositionAndAllAtTheRegisterTakeOnlyTheDiscountMark) {
  bought("Etui", 1, 10, {K::lf_nr.to(100099)});
  bought("Tuch", 1, 3);
  work([&](Screen window, GridDriver sales, GridDriver) {
    // The current row is the order's position, which cannot be removed here.
    EXPECT_FALSE(window.isEnabled("cmdBattRemove"));
    sales.choose("Tuch");
    user.willAnswer("Ja");
    window.click("cmdBattRemove");
    user.willAnswer("Ja");
  });
  bought("Spray", 1, 5);
  account.atRegister = true;
  work([&](Screen, GridDriver sales, GridDriver) {
    EXPECT_EQ(sales.column("Artikel"), (QStringList{"Etui", "Spray"}));
    EXPECT_FALSE(sales.choose("Spray").keys("7").editor());
    sales.click("Rabatt");
  });
  EXPECT_TRUE(stored().last().value()[K::rabatt]);
}

// The period is confirmed as proposed, up to today and without a start. The purchase of 400 days
// ago therefore counts and tomorrow's does not: 2 x 4.90 + 20 = 29.80.
TEST_F(Accessories, ThePrintedListIncludesToday) {
  for (const auto& [code, title] : {std::pair{"HBK", "Batterienliste"}, {"CPK", "Pflegemittelliste"}}) {
    account.account = code;
    bought("Heutiger Kauf", 2, 4.90_dec);
    bought("Alter Kauf", 1, 20, {K::kaufdat.to(today().addDays(-400))});
    bought("Künftiger Kauf", 1, 100, {K::kaufdat.to(today().addDays(1))});
    work([&](Screen window, GridDriver, GridDriver) {
      user.inDialog("datvonbis", [](Screen period) { period.click("weiter"); });
      user.willAnswer("Anzeigen");
      window.click("drucken");
    });
    const QString list = printed();
    EXPECT_THAT(list, HasText(title));
    EXPECT_THAT(list, HasText("29,80"));
  }
}

}  // namespace
}  // namespace accounts
