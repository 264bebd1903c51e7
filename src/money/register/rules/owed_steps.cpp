/*
 * Keeps a list of open steps in the `OwedSteps` table: owe() writes a row, settle() takes it away,
 * and owedSteps() reads back what is left. Each row bears branch and register number, so that a
 * register sees and settles its own steps alone.
 */
#include "money/register/rules/owed_steps.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/money/owed_steps.h"

namespace money {
namespace {

using O = OwedSteps;

Condition ofRegister() { return O::filiale == oSettings.ShopNumber && O::kassa_nr == oSettings.CashNumber; }

}  // namespace

void owe(Session& session, const Owed& owed) {
  session.insert(Row<O>{O::filiale.to(oSettings.ShopNumber), O::kassa_nr.to(oSettings.CashNumber),
                        O::step.to(qint64(owed.step)), O::subject.to(owed.subject), O::kabuchnr.to(owed.kabuchnr),
                        O::stored.to(now())});
}

void settle(Session& session, const Owed& owed) {
  // Step and subject name the row; the voucher number in `owed` plays no part here.
  session.rows<O>(ofRegister() && O::step == qint64(owed.step) && O::subject == owed.subject).remove();
}

std::vector<Owed> owedSteps(const Session& session, const std::vector<OwedStep>& steps) {
  std::vector<Owed> owed;
  for (const Row<O>& row : session.rows<O>(ofRegister()).all()) {
    const auto step = OwedStep(row[O::step]);
    if (std::ranges::find(steps, step) != steps.end()) owed.push_back({step, row[O::subject], row[O::kabuchnr]});
  }
  return owed;
}

}  // namespace money
