/*
 * Measures searching for customers, browsing them, saving their orders, showing an account and the
 * memory used, with the customers that `makeShop` generates. Each timed step goes to
 * `bench.measure`, with a second callback where the step needs a state prepared for its round. A
 * dialog is driven by a handler that is handed to `inDialog` before `DoForm` opens the window. The
 * saving benches write through the desktop, then query the tables to see that the write arrived.
 */
#include "bench/bench.h"
#include "bench/bench_shop.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/stock/lager.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/controls/grid.h"

namespace {

// Runs `work` inside the open search dialog. The handler must be in place before `DoForm`, and it
// closes the search once `work` is done, so several measurements can share one dialog.
void inSearch(Bench& bench, const windows::SearchArguments& arguments, const std::function<void(Screen)>& work) {
  bench.user.inDialog("findcustomer", [&](Screen search) {
    work(search);
    search.close();
  });
  DoForm(windows::findcustomer, arguments);
}

/// Stops the clock when a grid is about to paint its first rows.
class FirstRowsShown : public QObject {
 public:
  // Paint events of a scroll area go to its viewport, so the filter sits there and not on the
  // grid.
  FirstRowsShown(Bench& bench, Grid& grid) : bench_(bench), grid_(grid) { grid.viewport()->installEventFilter(this); }
  ~FirstRowsShown() override { grid_.viewport()->removeEventFilter(this); }

 private:
  // A filter sees the event before the viewport does, so the painting itself is not timed. Paints
  // of a grid still without rows are passed over, and returning false lets every paint go on.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && grid_.model() && grid_.model()->rowCount() > 0) bench_.stopClockNow();
    return false;
  }

  // Both are only borrowed: the bench and the grid must outlive the watch.
  Bench& bench_;
  Grid& grid_;
};

}  // namespace

BENCH(search) {
  // The names are beginnings that the generated surnames can have, such as "Stein" with "bacher".
  // Each has six letters, so `typed` may be 5 at most, or there would be no letter left to send.
  // With `typed` 2, round 0 prepares "st" and times the "e".
  inSearch(bench, {}, [&](Screen search) {
    const QStringList names = {"steinb", "brandm", "waldho", "kirchl", "dorfeg", "neugru", "fuchsi"};
    const auto type = [&](const QString& name, int typed) {
      QWidget* box = search.usable("txtSeek");
      bench.measure(
          name, 16, 21, [&](int round) { sendText(box, names[round % names.size()].mid(typed, 1)); },
          [&](int round) { search.typeOnly("txtSeek", names[round % names.size()].left(typed)); });
    };
    type("a keystroke in the search: first letter", 0);
    type("a keystroke in the search: third letter", 2);
    type("a keystroke in the search: sixth letter", 5);
  });
}

// Each query is measured twice: until the first rows are about to be painted, and until the click
// on the search button returns.
BENCH(text) {
  inSearch(bench, {.extended = true}, [&](Screen search) {
    const Screen page = search.within("pageText");
    const auto find = [&](const QString& what, const QString& text, int budget) {
      const auto type = [&](int) { page.typeOnly("txtFindString", text); };
      bench.measure(
          "full-text search: first hits shown, " + what, 100, 3,
          [&](int) {
            // Lives for this one click, so the second measurement below is not cut short by a
            // paint.
            const FirstRowsShown watch(bench, page.get<Grid>("grdFinden"));
            bench.click(page, "cmdStarten");
          },
          type);
      bench.measure(
          "full-text search: " + what, budget, 3, [&](int) { bench.click(page, "cmdStarten"); }, type);
      // A search that finds nothing would be quick and prove nothing.
      EXPECT_NE(page.text("lblAnzahl"), "0");
    };
    find("a rare word", "kastanienweg", 100);
    find("a date", "29.02.1988", 100);
    find("a word that every 11th customer has", "leitner", 300);
  });
}

BENCH(browsing) {
  const Screen desktop = bench.open(windows::desktop, {benchCustomer(1)});
  bench.measure("show the next customer with orders", 50, 41, [&](int) { bench.click(desktop, "cmdNext"); });
  // Steps of seven reach a different customer each round; round 40 asks for index 280, within the
  // 500 that `benchCustomer` allows.
  bench.measure("show a customer who was searched for", 50, 41,
                [&](int round) { EXPECT_TRUE(oDesktop()->Seek(benchCustomer(round * 7))); });
}

BENCH(saving) {
  const Screen desktop = bench.open(windows::desktop);
  // Set by `edit` in each round, so after the measurement it names the order saved last.
  qint64 order = 0;
  // From 100 to 899, drawn once for the run: a price left by an earlier run will rarely satisfy
  // the check at the end.
  const int price = 100 + QRandomGenerator::global()->bounded(800);
  const auto edit = [&](int round) {
    const qint64 customer = benchCustomer(round);
    order = bench.session.rows<Auftrag>(Auftrag::kd_nr == customer).max(Auftrag::lf_nr);
    ASSERT_TRUE(oDesktop()->Seek(customer, {OrderKind::Spectacles, order}) && oDesktop()->auftragenable());
    desktop.within("pageAuftrag").type("pr_f1", QString::number(price));
  };
  bench.measure(
      "save an order with its positions", 50, 21, [&](int) { bench.click(desktop, "cmdaufedit"); }, edit);
  EXPECT_EQ(bench.session.rows<Konto>(Konto::lf_nr == order && Konto::pos_typ == "01").sum(Konto::preis), price);
}

// Saving an order sells its stock frame: the piece is found among the branch's unsold pieces of its number by their
// index, however many pieces the branch has on hand.
BENCH(frameSale) {
  const Screen desktop = bench.open(windows::desktop);
  // Queried anew in each round: a piece whose sale has been stored no longer matches, so the next
  // round gets another.
  const Condition onHand =
      Lager::filiale == oSettings.ShopNumber && Lager::vk_datum.isEmpty() && Lager::retour.isEmpty();
  // What a round overwrites, kept to be written back at the end.
  struct Sold {
    qint64 order;
    QDate ordered;
    qint64 frame;
    qint64 piece;
  };
  std::vector<Sold> sold;
  const auto edit = [&](int round) {
    const qint64 customer = benchCustomer(round);
    const qint64 order = bench.session.rows<Auftrag>(Auftrag::kd_nr == customer).max(Auftrag::lf_nr);
    const auto piece = bench.session.rows<Lager>(onHand).first();
    ASSERT_TRUE(piece);
    const auto head = bench.session.rows<Auftrag>(Auftrag::lf_nr == order);
    const auto frames = bench.session.rows<Auffssg>(Auffssg::lf_nr == order);
    ASSERT_TRUE(frames.exists());
    // Must come before the two updates, which replace the order's date and frame number.
    sold.push_back(
        {order, (*head.first())[Auftrag::datum], (*frames.first())[Auffssg::ko1fanum], (*piece)[Lager::art_nr]});
    head.update({Auftrag::datum.to(today())});
    frames.update({Auffssg::ko1fanum.to(sold.back().piece)});
    // The desktop seeks the order only after its rows were changed in the tables, so that it shows
    // the new frame.
    ASSERT_TRUE(oDesktop()->Seek(customer, {OrderKind::Spectacles, order}) && oDesktop()->auftragenable());
    desktop.within("pageAuftrag").type("pr_f1", QString::number(100 + round));
  };
  bench.measure(
      "save an order that sells a stock frame", 50, 21, [&](int) { bench.click(desktop, "cmdaufedit"); }, edit);
  ASSERT_FALSE(sold.empty());
  EXPECT_EQ(bench.session.rows<Lager>(Lager::art_nr == sold.back().piece).first()->operator[](Lager::vk_datum),
            today());
  // The shop stays as it was for the next run.
  for (const Sold& one : sold) {
    bench.session.rows<Auftrag>(Auftrag::lf_nr == one.order).update({Auftrag::datum.to(one.ordered)});
    bench.session.rows<Auffssg>(Auffssg::lf_nr == one.order).update({Auffssg::ko1fanum.to(one.frame)});
    // An empty sale date puts the piece on hand again, as `onHand` found it.
    bench.session.rows<Lager>(Lager::art_nr == one.piece).update({Lager::vk_datum.to(QDate())});
  }
}

BENCH(account) {
  bench.measure("show a customer's account", 50, 21, [&](int round) {
    // The clock stops as soon as the handler has the window, so closing it is not timed.
    bench.user.inDialog("deskkonto", [&](Screen account) {
      bench.stopClock();
      account.close();
    });
    DoForm(windows::deskkonto, {benchCustomer(round)});
  });
}

BENCH(memory) {
  bench.open(windows::launcher);
  const Screen desktop = bench.open(windows::desktop, {benchCustomer(1)});
  auto& next = desktop.get<QAbstractButton>("cmdNext");
  const auto browse = [&](int customers) {
    for (int count = 0; count < customers; ++count) {
      next.click();
      settle();
      // Objects given to `deleteLater` wait for a deferred event; unless it is delivered here,
      // they would count as growth.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return megabytes("VmRSS");
  };
  // The first changes build the order pages, and fill the caches of Qt and of the engine.
  const double before = browse(1000);
  // The first thousand changes only warm up; the growth is what the second thousand add to the
  // resident memory.
  bench.note("memory: growth over 1,000 customer changes (MB)", browse(1000) - before, 1);
  // The peak is that of the whole process, so it includes whatever ran in it before this bench.
  bench.note("memory: highest so far (MB)", megabytes("VmHWM"), 250);
}
