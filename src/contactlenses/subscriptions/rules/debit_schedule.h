#pragma once

#include <QDate>
#include <optional>
#include <span>

#include "core/decimal.h"
#include "data/session.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"

// The debit schedule of a package: how many rates a payment term or rhythm makes, when they fall due and how high
// each one is.

namespace contactlenses {

/// An entry of the payment-rhythm menu. Its code is 100 + 10 × group + place in the group.
struct PaymentRhythm {
  int code;
  const char* text;
  int rates;
};
struct RhythmGroup {
  int group;
  const char* text;
  /// Months between two rates.
  int interval;
};

inline constexpr RhythmGroup rhythmGroups[] = {{1, " monatliche Zahlung", 1},
                                               {2, " zwei monatliche Zahlung", 2},
                                               {3, " drei monatliche (1/4 jährliche) Zahlung", 3},
                                               {4, " sechs monatliche (1/2 jährliche) Zahlung", 6}};
inline constexpr PaymentRhythm paymentRhythms[] = {
    {111, "2 Raten monatl. (1 Monate)", 2},          {112, "3 Raten  monatl. (2 Monate)", 3},
    {113, "6 Raten  monatl. (5 Monate)", 6},         {114, "12 Raten  monatl. (11 Monate)", 12},
    {115, "18 Raten  monatl. (17 Monate)", 18},      {116, "24 Raten  monatl. (23 Monate)", 24},
    {121, "2 Raten alle 2 Monate (2 Monate)", 2},    {122, "3 Raten alle 2 Monate (4 Monate)", 3},
    {123, "6 Raten alle 2 Monate (10 Monate)", 6},   {124, "9 Raten alle 2 Monate (16 Monate)", 9},
    {125, "12 Raten alle 2 Monate (22 Monate)", 12}, {131, "2 Raten alle 3 Monate (3 Monate)", 2},
    {132, "3 Raten alle 3 Monate (6 Monate)", 3},    {133, "6 Raten alle 3 Monate (15 Monate)", 6},
    {134, "8 Raten alle 3 Monate (21 Monate)", 8},   {141, "2 Raten alle 6 Monate (6 Monate)", 2},
    {142, "3 Raten alle 6 Monate (12 Monate)", 3},   {143, "4 Raten alle 6 Monate (18 Monate)", 4}};

/// How many rates, how many months apart.
struct DebitPlan {
  int rates = 1;
  int interval = 1;
  bool operator==(const DebitPlan&) const = default;
};

/// The plan of a rhythm code; an unknown code makes one rate.
DebitPlan planOfRhythm(int code);
/// The months between two debits that a payment term of the shop's list names; nothing for a text that names none.
std::optional<int> termInterval(const QString& term);
/// The plan of a payment term over a term of so many months. A text that names no interval makes one rate.
DebitPlan planOfTerm(const QString& term, int termMonths);
/// The term in months of the term list's position ("1 Jahr" is position 1); 12 for none.
int termMonths(const QString& anzjahr);
inline const QStringList termChoices{"1 Jahr", "2 Jahre", "3 Jahre"};

struct Debit {
  QDate date;
  Decimal amount;
  bool operator==(const Debit&) const = default;
};
/// The rates of an amount: the first on `first`, then one every interval; each the amount divided by the rates, to the
/// cent, and the last takes the difference, so that all add up to the amount.
std::vector<Debit> spreadDebits(Decimal amount, QDate first, DebitPlan plan);

/// The plan that the package's payment term, or for kind 1 its rhythm code, makes; nothing without a term.
std::optional<DebitPlan> planOfPackage(const Session& session, const Row<Abo>& package, int termPosition);

/// Rebuilds the package's debit rows in the cursor, pending, for the current branch, whose start panel lists them. The
/// debits already collected stay, and what they leave of `rest` is spread over the plan's places after them: by a new
/// schedule (`fresh`, a term or rhythm chosen, a spectacle package's first date moved) always, by an update only
/// where there is a schedule and it is not fixed. Sets `zahlanz` of the package.
void rebuildDebits(const Cursor<Abobzhlg>& debits, const Cursor<Abo>& package, std::optional<DebitPlan> plan,
                   Decimal rest, bool fresh);
/// Inside the transaction that stores the cursor: refuses, naming the debit, where it would delete a debit of the
/// package that another workstation has collected since the schedule was built here, so that what was collected stays.
void refuseCollectedMeanwhile(const Session& session, const Cursor<Abobzhlg>& debits, qint64 abo_nr);
/// Removes the package's open debit rows from the cursor, pending, and forgets its term; the collected ones stay.
void clearDebits(const Cursor<Abobzhlg>& debits, const Cursor<Abo>& package);

}  // namespace contactlenses
