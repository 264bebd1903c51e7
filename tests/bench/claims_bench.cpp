#include "bench/bench.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/date_range.h"
#include "money/insurers/rules/billing_run.h"

namespace {

/// Makes the invoices of today's run ready for billing again, and their numbers free.
void undoTodaysRun(Session& session) {
  QStringList numbers;
  for (const Row<KaAb>& claim : session.rows<KaAb>(KaAb::rechdat == today()).all()) {
    if (!numbers.contains(claim[KaAb::rechnr])) numbers << claim[KaAb::rechnr];
  }
  // The last number first, so that the counter steps back each time.
  std::ranges::sort(numbers, std::greater());
  for (const QString& number : numbers) money::undoInvoice(session, number, 1);
}

}  // namespace

BENCH(claims) {
  bench.measure(
      "open the claims desk with its list", 300, 7, [&](int) { EXPECT_TRUE(DoForm(windows::wHauptFormKK)); },
      [&](int) { bench.closeWindows(); });
  bench.closeWindows();

  oSettings.store(&Settings::EldaSendPath, dataPath("elda"));
  makeFolder(dataPath("elda"));
  const QString branch = bench.session.find<Filialen>(Filialen::fil_nr == 1).value()[Filialen::kurzname];
  const QDate period = today().addMonths(-1);
  const qint64 ready = bench.session
                           .rows<KaAb>(KaAb::status == money::readyStatus && KaAb::jahr == period.year() &&
                                       KaAb::monat == billingPeriods().at(size_t(period.month() - 1)).value.toText())
                           .count();
  const auto bill = [&](int) {
    bench.user.inDialog("abrechkk", [&](Screen window) {
      window.choose("comboFiliale", branch);
      bench.user.willAnswer("Drucken");
      bench.click(window, "Abrechnen");
      bench.stopClock();
      window.close();
    });
    DoFormRetVal(windows::abrechkk, {});
  };
  bench.measure("a billing run of 500 claims, with its file and three printouts", 3000, 3, bill,
                [&](int) { undoTodaysRun(bench.session); });
  EXPECT_EQ(bench.session.rows<KaAb>(KaAb::rechdat == today()).count(), ready);
  undoTodaysRun(bench.session);
}
