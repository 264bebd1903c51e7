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

/// The claims billed today, by this run or by a load run's offices in any branch.
Condition billedToday() { return KaAb::rechdat == today() && KaAb::rechnr.isFilled(); }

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
    writeFileWhole(folder_.filePath(QString("%1.pdf").arg(++jobs)), document.pdf());
    return true;
  }

 private:
  Printers* before_;
  QTemporaryDir folder_;
};

}  // namespace

Condition benchClaims(qint64 branch) {
  const QDate period = today().addMonths(-1);
  return KaAb::filiale == branch && KaAb::jahr == period.year() &&
         KaAb::monat == billingPeriods().at(size_t(period.month() - 1)).value.toText();
}

void undoBenchBilling(Session& session) {
  QStringList numbers = session.rows<KaAb>(benchClaims() && KaAb::rechnr.isFilled()).distinct(KaAb::rechnr);
  std::ranges::sort(numbers, std::greater());
  for (const QString& number : numbers) money::undoInvoice(session, number, 1);
}

// All claims of all years are listed in the desk's order by its index: the first rows, without sorting all the others.
BENCH(allClaims) {
  const Screen desk = bench.open(windows::wHauptFormKK);
  bench.measure(
      "show all claims in the claims desk", 100, 7, [&](int) { desk.choose("comboStatus", "Alle"); },
      [&](int) { desk.choose("comboStatus", "nicht abgerechnet"); });
  EXPECT_EQ(desk.text("comboStatus"), "Alle");

  // After a change of a claim the desk counts again whether the claims not billed are few, by the two ranges of the
  // status's index on each side of the billed ones.
  bench.measure(
      "show the claims not billed in the claims desk after a change of a claim", 100, 7,
      [&](int) { desk.choose("comboStatus", "nicht abgerechnet"); },
      [&](int) {
        desk.choose("comboStatus", "Alle");
        bench.session.rows<KaAb>(KaAb::ka_ab_id == -1).update({KaAb::kkbem.to(QString("-"))});
      });
  EXPECT_EQ(desk.text("comboStatus"), "nicht abgerechnet");

  // One insurer's claims not billed, in the desk's order: a page from the two ranges of the status's index on each side
  // of the billed ones, which stops after the rows that the desk shows.
  bench.measure(
      "show one insurer's claims not billed in the claims desk", 100, 7, [&](int) { desk.choose("txtKasse", "ÖGK"); },
      [&](int) { desk.choose("txtKasse", "Alle"); });
  EXPECT_EQ(desk.text("txtKasse"), "ÖGK");
}

BENCH(claims) {
  bench.measure(
      "open the claims desk with its list", 300, 7, [&](int) { EXPECT_TRUE(DoForm(windows::wHauptFormKK)); },
      [&](int) { bench.closeWindows(); });
  bench.closeWindows();

  oSettings.store(&Settings::EldaSendPath, dataPath("elda"));
  makeFolder(dataPath("elda"));
  const QString branch = bench.session.find<Filialen>(Filialen::fil_nr == 1).value()[Filialen::kurzname];
  // A load run on the same shop may have billed them.
  undoBenchBilling(bench.session);
  const qint64 ready = bench.session.rows<KaAb>(KaAb::status == money::readyStatus && benchClaims()).count();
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
                [&](int) { undoBenchBilling(bench.session); });
  EXPECT_EQ(bench.session.rows<KaAb>(billedToday() && benchClaims()).count(), ready);
  EXPECT_GE(printer.jobs, 3);
  undoBenchBilling(bench.session);
}
