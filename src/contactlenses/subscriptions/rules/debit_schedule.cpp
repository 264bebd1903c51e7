/*
 * Turns a package's payment term or rhythm code into a plan of rates, spreads an amount over it
 * and brings the package's debit rows into line. A row with a date in `abdat` is collected and is
 * kept; rows without one are open and are replaced. The rebuilt rows stay pending in the cursor,
 * so the check for debits collected elsewhere has to run in the transaction that stores them.
 */
#include "contactlenses/subscriptions/rules/debit_schedule.h"

#include "core/text.h"
#include "data/current_branch.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/typed_change.h"

namespace contactlenses {

DebitPlan planOfRhythm(int code) {
  for (const PaymentRhythm& rhythm : paymentRhythms) {
    if (rhythm.code != code) continue;
    for (const RhythmGroup& group : rhythmGroups) {
      // The tens digit is the group: 132 / 10 % 10 = 3, so code 132 makes its 3 rates 3 months
      // apart.
      if (group.group == code / 10 % 10) return {rhythm.rates, group.interval};
    }
  }
  return {};
}

std::optional<int> termInterval(const QString& term) {
  // The longer words first, since each of them contains "jährlich".
  static const std::pair<const char*, int> words[] = {
      {"vierteljährlich", 3}, {"halbjährlich", 6}, {"monatlich", 1}, {"jährlich", 12}};
  for (const auto& [word, months] : words) {
    if (containsText(term, QString(word))) return months;
  }
  return std::nullopt;
}

DebitPlan planOfTerm(const QString& term, int months) {
  const std::optional<int> interval = termInterval(term);
  if (!interval) return {};
  // 24 months paid quarterly make 24 / 3 = 8 rates. The division drops a remainder, and a term
  // shorter than its interval still makes one rate.
  return {std::max(1, months / *interval), *interval};
}

int termMonths(const QString& anzjahr) {
  // Text that is not a number reads as 0 and so falls back to 12 months, while "2" gives 24.
  const int position = anzjahr.trimmed().toInt();
  return position >= 1 && position <= int(termChoices.size()) ? 12 * position : 12;
}

std::vector<Debit> spreadDebits(Decimal amount, QDate first, DebitPlan plan) {
  std::vector<Debit> debits;
  const Decimal each = (amount / Decimal(std::max(1, plan.rates))).rounded(2);
  Decimal left = amount;
  for (int rate = 0; rate < plan.rates; ++rate) {
    // 100 in 3 rates gives 33.33 twice, and the last rate takes the 33.34 that is left.
    const Decimal share = rate == plan.rates - 1 ? left : each;
    // Each date is counted from the first and not from the one before, so monthly rates from 31
    // January fall on the last day of February and then on 31 March again. Without a valid first
    // date the rates are still made, but undated.
    debits.push_back({first.isValid() ? first.addMonths(rate * plan.interval) : QDate(), share});
    left -= share;
  }
  return debits;
}

std::optional<DebitPlan> planOfPackage(const Session& session, const Row<Abo>& package, int termPosition) {
  if (package[Abo::art] == 1) {
    const int code = package[Abo::zahlbed].trimmed().toInt();
    // An empty or unreadable code reads as 0 and makes no plan, whereas an unknown code above 100
    // makes a plan of one rate.
    return code > 100 ? std::optional(planOfRhythm(code)) : std::nullopt;
  }
  if (termPosition < 1) return std::nullopt;
  const QStringList terms = selectionList(session, Popdat::abozahl);
  // The position counts from 1, so the length of the list is itself still a valid position.
  if (termPosition > terms.size()) return std::nullopt;
  return planOfTerm(terms[termPosition - 1], termMonths(package[Abo::anzjahr]));
}

namespace {

// The due date goes into both `abam` and `amdat`. `abdat` is left out, and that is what marks the
// row as open for the rebuilding and deleting below.
Row<Abobzhlg> debitOf(const Row<Abo>& package, const Debit& debit) {
  return Row<Abobzhlg>({Abobzhlg::abo_nr.to(package[Abo::abo_nr]), Abobzhlg::kd_nr.to(package[Abo::kd_nr]),
                        Abobzhlg::name.to(package[Abo::name]), Abobzhlg::telefon.to(package[Abo::telefon]),
                        Abobzhlg::filiale.to(currentBranch()), Abobzhlg::abam.to(debit.date),
                        Abobzhlg::amdat.to(debit.date), Abobzhlg::abpreis.to(debit.amount)});
}

}  // namespace

void rebuildDebits(const Cursor<Abobzhlg>& debits, const Cursor<Abo>& package, std::optional<DebitPlan> plan,
                   Decimal rest, bool fresh) {
  const Condition own = Abobzhlg::abo_nr == package[Abo::abo_nr];
  const std::vector<Record> schedule = debits.records();
  if (!fresh) {
    const bool hasSchedule = std::ranges::any_of(schedule, [&](const Record& row) { return own.matches(row); });
    if (!hasSchedule || package[Abo::fixchk]) return;
  }
  // What was collected stays, whatever the schedule becomes: the customer paid it, and the rest is what is asked.
  std::vector<Record> collected;
  std::ranges::copy_if(schedule, std::back_inserter(collected),
                       [&](const Record& row) { return own.matches(row) && row[Abobzhlg::abdat].isValid(); });
  debits.newtabledelete(own && Abobzhlg::abdat.isEmpty());
  // Comes after the delete, so a package left without a plan loses its open debits too.
  if (!plan) return package.set(Abo::zahlanz, 0), void();
  Decimal paid;
  for (const Record& row : collected) paid += row[Abobzhlg::abpreis];
  // The collected rates take the first places of the plan, and the open ones the places after them; a rest that
  // they leave past the plan's last place is asked in one rate more.
  const int done = int(collected.size());
  // `rest` is the amount before the collected debits are taken off, so a caller must not have
  // subtracted them already.
  const Decimal left = rest - paid;
  // With 4 rates planned over 400 and 2 collected at 100 each, 200 is left for 4 - 2 = 2 rates. If
  // all 4 are collected and 50 is still left, one more is made; if nothing is left, none. With
  // nothing collected the plan's own number holds, whatever the amount.
  const int rates = done == 0 ? plan->rates : left > 0 ? std::max(1, plan->rates - done) : 0;
  const QDate first = package[Abo::erstdat];
  std::vector<Record> open;
  if (rates > 0) {
    // `spreadDebits` counts from its own first date, so that date is moved past the collected
    // places: 2 collected rates at 3 months apart put the next one 6 months after `erstdat`.
    for (const Debit& debit : spreadDebits(left, first.isValid() ? first.addMonths(done * plan->interval) : QDate(),
                                           {rates, plan->interval}))
      open.push_back(debitOf(package.row(), debit));
  }
  debits.append(open);
  package.set(Abo::zahlanz, done + rates);
}

/// The collected debits stay with the package, since they are what the customer paid.
void clearDebits(const Cursor<Abobzhlg>& debits, const Cursor<Abo>& package) {
  debits.newtabledelete(Abobzhlg::abo_nr == package[Abo::abo_nr] && Abobzhlg::abdat.isEmpty());
  package.set(Abo::zahlbed, QString()).set(Abo::zahlanz, 0);
}

void refuseCollectedMeanwhile(const Session& session, const Cursor<Abobzhlg>& debits, qint64 abo_nr) {
  // The loop moves the cursor, so its place is noted here and taken up again at the end; 0 means
  // there is no place to return to.
  const qint64 place = debits.recno();
  // Goes by the stored rows, because the cursor may still show a debit as open that has been
  // collected elsewhere since it was read.
  for (const Row<Abobzhlg>& collected :
       session.rows<Abobzhlg>(Abobzhlg::abo_nr == abo_nr && Abobzhlg::abdat.isFilled()).held()) {
    // A row that the cursor deletes reads as gone.
    if (debits.go(collected.recno())) continue;
    throw reworded(changedMeanwhile(collected.table(), collected.recno(), {Abobzhlg::abdat.name}),
                   QString("Die Rate vom %1 wurde inzwischen an einem anderen Arbeitsplatz eingezogen. Die Raten "
                           "werden jetzt so gezeigt, wie sie gespeichert sind; hier wurde nichts gespeichert.")
                       .arg(formatDate(collected[Abobzhlg::amdat])));
  }
  if (place != 0) debits.go(place);
}

}  // namespace contactlenses
