/*
 * Turns a preset mailing concept into dated steps. A timing code is read in a fixed order: a
 * tenths digit of 9 names a calendar month, 1.5 means 42 days, and other codes are rounded to
 * whole months. Each of the preset's ten places gives a step, even a blank one with an invalid
 * date, so a step's position matches its place in the preset.
 */
#include "contactlenses/subscriptions/rules/concepts.h"

namespace contactlenses {

QDate conceptDate(Decimal code, QDate from) {
  if (code <= Decimal()) return {};
  // Units are millionths, so 3.9 becomes 3,900,000 / 100,000 = 39: the last digit shows the kind
  // of code, the digits before it the month.
  const qint64 tenths = code.rounded(1).units() / 100'000;
  if (tenths % 10 == 9) {
    const int month = int(tenths / 10);
    if (month < 1 || month > 12) return {};
    // The extra 0.9 lets the current month still count as this year. 3.9 is above 3, so a day in
    // March gives 1 March of the same year, even if that has passed; from April on it is next
    // year's.
    return QDate(code > Decimal(from.month()) ? from.year() : from.year() + 1, month, 1);
  }
  // Caught before the rounding below, which would turn it into whole months.
  if (tenths == 15) return from.addDays(42);
  // Code 2 counted from November gives month 13, which becomes January of the next year. A code
  // such as 0.3 rounds to 0 and gives the first of the current month.
  int month = from.month() + int(code.rounded(0).toInt());
  int year = from.year();
  while (month > 12) month -= 12, ++year;
  if (month < 1 || month > 12) return {};
  return QDate(year, month, 1);
}

namespace {
struct StepFields {
  Field<Mkonzept, QString> letter;
  Field<Mkonzept, Decimal> code;
  Field<Mkonzept, QString> report;
};
constexpr StepFields stepFields[] = {{Mkonzept::mail01, Mkonzept::mail01dat, Mkonzept::mailrep01},
                                     {Mkonzept::mail02, Mkonzept::mail02dat, Mkonzept::mailrep02},
                                     {Mkonzept::mail03, Mkonzept::mail03dat, Mkonzept::mailrep03},
                                     {Mkonzept::mail04, Mkonzept::mail04dat, Mkonzept::mailrep04},
                                     {Mkonzept::mail05, Mkonzept::mail05dat, Mkonzept::mailrep05},
                                     {Mkonzept::mail06, Mkonzept::mail06dat, Mkonzept::mailrep06},
                                     {Mkonzept::mail07, Mkonzept::mail07dat, Mkonzept::mailrep07},
                                     {Mkonzept::mail08, Mkonzept::mail08dat, Mkonzept::mailrep08},
                                     {Mkonzept::mail09, Mkonzept::mail09dat, Mkonzept::mailrep09},
                                     {Mkonzept::mail10, Mkonzept::mail10dat, Mkonzept::mailrep10}};
}  // namespace

std::vector<ConceptStep> stepsOf(const Row<Mkonzept>& preset, QDate from) {
  std::vector<ConceptStep> steps;
  for (const StepFields& step : stepFields) {
    const Decimal code = preset[step.code];
    steps.push_back({preset[step.letter].trimmed(), conceptDate(code, from), code, preset[step.report].trimmed()});
  }
  return steps;
}

bool repeatsYearly(const Row<Mkonzept>& preset) { return preset[Mkonzept::mailnr].contains("LP"); }

}  // namespace contactlenses
