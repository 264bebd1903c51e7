#include "money/closing/rules/closing_report.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/settings.h"

namespace money {
namespace {

Decimal sumOf(const Rows<Bonstati>& lines, const Condition& condition = {}) {
  Decimal sum;
  for (const auto& line : lines) {
    if (condition.matches(line)) sum += line[Bonstati::betrag];
  }
  return sum;
}

/// The kinds that were used, and what was paid with one that the shop does not list.
std::vector<ReportData> amountsByKind(const Rows<Zahlart>& kinds, const DayTakings& takings, Decimal total) {
  std::vector<ReportData> amounts;
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!takings.amounts[i].isZero())
      amounts.push_back({{"text", kinds[i][Zahlart::text]}, {"amount", takings.amounts[i]}});
    total -= takings.amounts[i];
  }
  if (!total.isZero()) amounts.push_back({{"text", "Unbekannte Zahlart"}, {"amount", total}});
  return amounts;
}

std::vector<ReportData> rateRows(const Rows<Bonstati>& lines) {
  std::vector<ReportData> rates;
  for (const RateShare& sum : vatByRate(lines).shares())
    rates.push_back({{"p_mwst", sum.rate}, {"mwst", sum.vat}, {"brutto", sum.gross}});
  return rates;
}

QString closingNumbersOf(const Rows<Bonstati>& lines) {
  QStringList numbers;
  for (const auto& line : lines) {
    if (line[Bonstati::losung]) numbers << QString::number(line[Bonstati::losung]);
  }
  numbers.removeDuplicates();
  return numbers.join(", ");
}

}  // namespace

ReportData closingReport(const Session& session, const ClosingSheet& sheet, const ClosedDay& day) {
  const QDate date = day.takings.day;
  const Rows<Bonstati> los =
      session.rows<Bonstati>(day.number ? Bonstati::losung == day.number : linesOfDays({date, date})).all();
  if (los.empty()) throw Refusal(NODATAFOUND_LOC);
  Rows<Bonstati> sales;
  const Condition counts = isNotCancelled() && Bonstati::kurznam != shareGroup;
  std::ranges::copy_if(los, std::back_inserter(sales), [&](const auto& line) { return counts.matches(line); });

  ReportData data{
      {"subtitle", QString("%1, %2, Kassa %3").arg(weekdayName(date), formatDate(date)).arg(oSettings.CashNumber)},
      {"numbers", closingNumbersOf(los)},
      {"gcMinBonNum", los.front()[Bonstati::bonnum]},
      {"gcMaxBonNum", los.back()[Bonstati::bonnum]},
      {"gnLosung", day.takings.cash},
      {"gnNachl", sumOf(sales, Bonstati::gruppe.in({"Nachlass", "CL-Nachlass", "HG-Nachlass", "Nachlass allg."}))},
      {"gutplus", sumOf(sales, Bonstati::gruppe == "Gutschein+")},
      {"gutminus", sumOf(sales, Bonstati::gruppe == "Gutschein-")},
      {"payouts", day.takings.payouts},
      {"kabuchnr", day.kabuchnr},
      {"counted", sheet.counted.has_value()},
      {"takings", sheet.cash()},
      {"wechselgeld", sheet.wechselgeld},
      {"ausgaben", sheet.payouts()},
      {"zaehlliste", sheet.counted.value_or(0)},
      {"differenz", sheet.difference()},
      {"bankeinzahlung", sheet.deposit()},
      {"advice", sheet.advice}};
  return data.set("los", los)
      .set("sales", sales)
      .set("rates", rateRows(sales))
      .set("gaTeilBetrag", amountsByKind(sheet.kinds, day.takings, sumOf(los, isNotCancelled())));
}

QString closingSmsText(Decimal total) { return "LOSUNG " + total.rounded(0).toString(0) + ' ' + formatDate(today()); }

}  // namespace money
