#include "bench/bench.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/counters.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "frame/contracts/money.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/closing/rules/closing.h"

namespace {

using B = Bonstati;

/// The lines of this workstation's register that no closing has taken yet. Other workstations' registers, such as
/// those of a load run on the same shop, are not this one's day.
qint64 openLines(const Session& session) { return session.rows<B>(money::openLines()).count(); }

/// Repeats the register's last receipt until its day has that many.
void fillDay(Session& session, int receipts) {
  Transaction transaction{session};
  const Condition ofRegister = B::filiale == oSettings.ShopNumber && B::kassa_nr == oSettings.CashNumber;
  const Row<B> model = session.rows<B>(ofRegister).last().value();
  for (qint64 count = openLines(session); count < receipts; ++count) {
    Row<B> line;
    line.copyFrom(model, {B::bon_id, B::losung});
    line.set(B::bonnum, 'D' + zeroPadded(count, 5));
    session.insert(line);
  }
  transaction.commit();
}

}  // namespace

BENCH(takings) {
  const Screen till = bench.open(windows::dIzaraZiDuviz);
  const qint64 before = openLines(bench.session);
  const auto ringUp = [&](int) {
    till.typeOnly("txtEingabe", "12,50");
    till.click("Handelsware");
    bench.user.inDialog("wBezahlen", [&](Screen payment) {
      payment.click("cmdChoiceAB");
      payment.click("cmdChoiceBar");
      bench.click(payment, "cmdBon");
    });
  };
  bench.measure(
      "store a receipt", 50, 21, [&](int) { bench.click(till, "cmdBezahlen"); }, ringUp);
  EXPECT_EQ(openLines(bench.session), before + bench.rounds(21));
  bench.closeWindows();

  const auto prepareClosing = [&](int) {
    fillDay(bench.session, 500);
    bench.user.inDialog("losung", [](Screen closing) { closing.click("Enter"); });
  };
  bench.measure(
      "close a day of 500 receipts", 1000, 3, [&](int) { DoForm(windows::losung, {.ckassier = "AB"}); },
      prepareClosing);
  EXPECT_EQ(openLines(bench.session), 0);
}

// The voucher number is drawn by indexed reads, so an entry costs as much in the large shop's full month as in an empty
// one, and the branches that wait for the number's lock wait no longer.
BENCH(cashBook) {
  setUpVoucherCounter(bench.session, oSettings.ShopNumber);
  const qint64 before = bench.session.rows<Buch>().count();
  bench.measure("book a cash-book entry", 5, 21, [&](int) {
    money::postEntry(bench.session, {Buch::text.to("Porto"), Buch::soll.to(1), Buch::buchktnr.to("7390")});
  });
  EXPECT_EQ(bench.session.rows<Buch>().count(), before + bench.rounds(21));
}

// The carry-over of all branches seeks each booked branch by the branch's index, however many years the book holds.
BENCH(cashBookOfAllBranches) {
  const Screen desk = bench.open(windows::deskkabu);
  const QString own = desk.text("comboFiliale");
  bench.measure(
      "show the cash book of all branches", 100, 7, [&](int) { desk.choose("comboFiliale", "Alle Filialen"); },
      [&](int) { desk.choose("comboFiliale", own); });
  EXPECT_EQ(desk.text("comboFiliale"), "Alle Filialen");
}

// The paid invoices of one line of business are found by its index by date, however many the others have.
BENCH(invoiceOverview) {
  const Screen overview = bench.open(windows::rechall);
  overview.choose("comboOffen", "bezahlt");
  bench.measure(
      "show the paid invoices of one line of business in the invoice overview", 100, 7,
      [&](int) { overview.choose("comboBranchenart", "Hörgeräte"); },
      [&](int) { overview.choose("comboBranchenart", "Alle"); });
  EXPECT_EQ(overview.text("comboBranchenart"), "Hörgeräte");
}

BENCH(exports) {
  const Screen window = bench.open(windows::export2fibu);
  window.type("txtExportPath", dataPath("fibu"));
  window.choose("comboFiliale", "Alle");
  window.type("txtDateFrom", "01.02.2026");
  window.type("txtDateTo", "28.02.2026");
  const std::pair<QString, QString> kinds[] = {
      {"sums", "Summen"}, {"BMD", "BMD: Rechnungen auf Ziel mit"}, {"RZL", "RZL"}, {"journal", "Fiskaljournal"}};
  for (const auto& [name, choice] : kinds) {
    window.choose("optExport", choice);
    bench.measure("export a month's bookings: " + name, 2000, 3, [&](int) { bench.click(window, "exportieren"); });
    EXPECT_THAT(bench.user.told(), HasText("wurden exportiert")) << name;
  }
}
