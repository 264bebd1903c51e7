#pragma once

#include <QDate>

#include "data/session.h"
#include "data/tables/subscriptions/mkonzept.h"

// The mailing concepts: preset series of up to ten letters or calls, each due at a date from its timing code.

namespace contactlenses {

/// The date of a step from its timing code, counted from a day: m.9 the first of month m, this year or the next;
/// 1.5 six weeks on; another code that many months after the month, on its first; none for 0 or below.
QDate conceptDate(Decimal code, QDate from);

/// One step of a concept: the letter, its date, its timing code and its report.
struct ConceptStep {
  QString letter;
  QDate date;
  Decimal code;
  QString report;
};
std::vector<ConceptStep> stepsOf(const Row<Mkonzept>& preset, QDate from);
/// A concept whose number has "LP" repeats every year.
bool repeatsYearly(const Row<Mkonzept>& preset);

}  // namespace contactlenses
