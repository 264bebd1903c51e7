#include <QTemporaryDir>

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

/// The claims that today's run has billed.
Condition billedToday() { return KaAb::rechdat == today() && KaAb::rechnr.isFilled(); }

/// Makes the invoices of today's run ready for billing again, and their numbers free.
void undoTodaysRun(Session& session) {
  QStringList numbers;
  for (const Row<KaAb>& claim : session.rows<KaAb>(billedToday()).all()) {
    if (!numbers.contains(claim[KaAb::rechnr])) numbers << claim[KaAb::rechnr];
  }
  // The last number first, so that the counter steps back each time.
  std::ranges::sort(numbers, std::greater());
  for (const QString& number : numbers) money::undoInvoice(session, number, 1);
}

/// A printer that writes each job as a PDF file, for as long as it lives.
class PdfPrinter : public Printers {
 public:
  PdfPrinter() : before_(&Printers::current()) { setCurrent(this); }
  ~PdfPrinter() override { setCurrent(before_); }

  QStringList names() const override { return {"PDF"}; }
  std::optional<PrintTarget> choose(QWidget*) override { return PrintTarget{.printer = "PDF"}; }
  int jobs = 0;

 protected:
  bool send(const Document& document, const PrintOptions&) override {
    document.savePdf(folder_.filePath(QString("%1.pdf").arg(++jobs)));
    return true;
  }

 private:
  Printers* before_;
  QTemporaryDir folder_;
};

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
  const qint64 ready =
      bench.session
          .rows<KaAb>(KaAb::status == money::readyStatus && KaAb::filiale == 1 && KaAb::jahr == period.year() &&
                      KaAb::monat == billingPeriods().at(size_t(period.month() - 1)).value.toText())
          .count();
  const PdfPrinter printer;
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
  bench.measure("a billing run of 500 claims, with its file and three printouts to PDF", 3000, 3, bill,
                [&](int) { undoTodaysRun(bench.session); });
  EXPECT_EQ(bench.session.rows<KaAb>(billedToday()).count(), ready);
  EXPECT_GE(printer.jobs, 3);
  undoTodaysRun(bench.session);
}
