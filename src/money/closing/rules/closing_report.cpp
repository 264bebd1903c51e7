/*
 * Turns a closing's sheet into the data that its printed report and the staff's SMS show.
 * `closingFigures` first reduces the sheet and one of its days to plain values. `closingReport`
 * then reads that day's receipt lines from the database and joins both into one `ReportData`, with
 * totals by payment kind and by VAT rate. Nothing is written here.
 */
#include "money/closing/rules/closing_report.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/settings.h"

namespace money {
namespace {

// Tests rows already in memory, so several sums over one day need no further query.
Decimal sumOf(const Rows<Bonstati>& lines, const Condition& condition = {}) {
  Decimal sum;
  for (const auto& line : lines) {
    if (condition.matches(line)) sum += line[Bonstati::betrag];
  }
  return sum;
}

/// The kinds that were used, and what was paid with one that the shop does not list.
std::vector<ReportData> amountsByKind(const ClosingFigures& figures, Decimal total) {
  std::vector<ReportData> amounts;
  for (const auto& [text, amount] : figures.byKind) {
    amounts.push_back({{"text", text}, {"amount", amount}});
    total -= amount;
  }
  // What the listed kinds leave of the total gets a row of its own: with 100 in all and 45 and 30
  // listed, it shows 25.
  if (!total.isZero()) amounts.push_back({{"text", "Unbekannte Zahlart"}, {"amount", total}});
  return amounts;
}

// The VAT comes from `vatByRate`, not from adding up the lines' rounded amounts: two lines of
// 19.95 with 3.33 each give 39.90 and 6.65, not 6.66.
std::vector<ReportData> rateRows(const Rows<Bonstati>& lines) {
  std::vector<ReportData> rates;
  for (const RateShare& sum : vatByRate(lines).shares())
    rates.push_back(ReportData{{"mwst", sum.vat}, {"brutto", sum.gross}}.setRate("p_mwst", sum.rate));
  return rates;
}

QString closingNumbersOf(const Rows<Bonstati>& lines) {
  QStringList numbers;
  for (const auto& line : lines) {
    // Lines not closed yet carry 0 and are left out, so 53, 0, 53, 54 becomes "53, 54".
    if (line[Bonstati::losung]) numbers << QString::number(line[Bonstati::losung]);
  }
  numbers.removeDuplicates();
  return numbers.join(", ");
}

}  // namespace

ClosingFigures closingFigures(const ClosingSheet& sheet, const ClosingDay& day) {
  // `cash` and `payouts` are the day's own; the other amounts are the whole sheet's, so days
  // closed together repeat the same count and difference.
  ClosingFigures figures{.day = day.day,
                         .cash = day.cash,
                         .payouts = day.payouts,
                         .takings = sheet.cash(),
                         .wechselgeld = sheet.wechselgeld,
                         .ausgaben = sheet.payouts(),
                         .counted = sheet.counted,
                         .differenz = sheet.difference(),
                         .bankeinzahlung = sheet.deposit(),
                         .advice = sheet.advice};
  // `kinds` and `amounts` are matched by position, hence the bound on both.
  for (size_t i = 0; i < sheet.kinds.size() && i < day.amounts.size(); ++i) {
    if (!day.amounts[i].isZero()) figures.byKind.emplace_back(sheet.kinds[i][Zahlart::text], day.amounts[i]);
  }
  return figures;
}

ReportData closingReport(const Session& session, const ClosingFigures& figures, qint64 number,
                         const QString& kabuchnr) {
  const QDate date = figures.day;
  const Rows<Bonstati> los =
      session.rows<Bonstati>(number ? Bonstati::losung == number : linesOfDays({date, date})).all();
  // Also keeps `front()` and `back()` below from being called on no rows.
  if (los.empty()) throw Refusal(NODATAFOUND_LOC);
  Rows<Bonstati> sales;
  // Narrows only `sales`; `los` keeps cancelled lines too.
  const Condition counts = isNotCancelled() && Bonstati::kurznam != shareGroup;
  std::ranges::copy_if(los, std::back_inserter(sales), [&](const auto& line) { return counts.matches(line); });

  // `zaehlliste` is 0 without a count as well as for an empty drawer; `counted` tells them apart.
  ReportData data{
      {"subtitle", QString("%1, %2, Kassa %3").arg(weekdayName(date), formatDate(date)).arg(oSettings.CashNumber)},
      {"numbers", closingNumbersOf(los)},
      {"gcMinBonNum", los.front()[Bonstati::bonnum]},
      {"gcMaxBonNum", los.back()[Bonstati::bonnum]},
      {"gnLosung", figures.cash},
      {"gnNachl", sumOf(sales, Bonstati::gruppe.in({"Nachlass", "CL-Nachlass", "HG-Nachlass", "Nachlass allg."}))},
      {"gutplus", sumOf(sales, Bonstati::gruppe == "Gutschein+")},
      {"gutminus", sumOf(sales, Bonstati::gruppe == "Gutschein-")},
      {"payouts", figures.payouts},
      {"kabuchnr", kabuchnr},
      {"counted", figures.counted.has_value()},
      {"takings", figures.takings},
      {"wechselgeld", figures.wechselgeld},
      {"ausgaben", figures.ausgaben},
      {"zaehlliste", figures.counted.value_or(0)},
      {"differenz", figures.differenz},
      {"bankeinzahlung", figures.bankeinzahlung},
      {"advice", figures.advice}};
  return data.set("los", los)
      .set("sales", sales)
      .set("rates", rateRows(sales))
      .set("gaTeilBetrag", amountsByKind(figures, sumOf(los, isNotCancelled())));
}

ReportData closingReport(const Session& session, const ClosingSheet& sheet, const ClosedDay& day) {
  return closingReport(session, closingFigures(sheet, day.takings), day.number, day.kabuchnr);
}

// Rounded to whole units, and dated today even when an earlier day is closed.
QString closingSmsText(Decimal total) { return "LOSUNG " + total.rounded(0).toString(0) + ' ' + formatDate(today()); }

}  // namespace money
