#include "money/rules/owed_steps.h"

#include <set>

#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/money/owed_steps.h"

namespace money {
namespace {

using O = OwedSteps;

bool isHandOver(OwedStep step) { return step == OwedStep::ClosingHandOver || step == OwedStep::CashBookHandOver; }
/// A step that any workstation of the branch may do, not only the one that owes it.
bool isBranchStep(OwedStep step) { return step == OwedStep::DunningLetter; }

QString thisWorkstation() { return folders().workstation; }

/// The step's row, whichever workstation of the branch owes it.
Condition rowOf(const Owed& owed) {
  return O::filiale == oSettings.ShopNumber && O::step == qint64(owed.step) && O::subject == owed.subject;
}

Condition notBegunElsewhere() { return O::begun_by == QString() || O::begun_by == thisWorkstation(); }

/// The step of a row that is done.
constexpr qint64 done = 0;

/// Of these rows, which hold all that this workstation has begun, those that it stored begun with an action whose
/// commit was in doubt and that is known stored now are owed again, in the rows too; then the database may forget
/// which were stored. The row keeps no action then, so that a step begun again and left in doubt is asked about.
void reopenNeverStarted(Session& session, Rows<O>& rows) {
  std::set<QString> reopened;
  for (Row<O>& row : rows) {
    const QString action = row[O::begun_with];
    if (action.isEmpty() || row[O::begun_by] != thisWorkstation() || session.database().wasStored(action) != true)
      continue;
    if (reopened.insert(action).second) {
      session
          .rows<O>(O::compname == thisWorkstation() && O::step > done && O::begun_by == thisWorkstation() &&
                   O::begun_with == action)
          .update({O::begun_by.to(QString()), O::begun.to(QDateTime()), O::begun_with.to(QString())});
    }
    row.assign({O::begun_by.to(QString()), O::begun.to(QDateTime()), O::begun_with.to(QString())});
  }
  session.database().forgetStoredOutcomes();
}

}  // namespace

void owe(Session& session, const Owed& owed, Begin begin) {
  const bool begun = begin == Begin::AtCommit;
  session.insert(Row<O>{O::filiale.to(oSettings.ShopNumber), O::kassa_nr.to(oSettings.CashNumber),
                        O::step.to(qint64(owed.step)), O::subject.to(owed.subject), O::kabuchnr.to(owed.kabuchnr),
                        O::stored.to(now()), O::compname.to(thisWorkstation()),
                        O::begun_by.to(begun ? thisWorkstation() : QString()), O::begun.to(begun ? now() : QDateTime()),
                        O::begun_with.to(begun ? session.database().actionNamed() : QString())});
}

bool begin(Session& session, const Owed& owed, const std::optional<Owed>& finished) {
  Transaction transaction{session};
  if (finished) session.rows<O>(rowOf(*finished)).update({O::step.to(done)});
  // One statement claims it, so that of two workstations that finish the branch's steps only one has it.
  const bool claimed =
      session.rows<O>(rowOf(owed) && notBegunElsewhere())
          .update({O::begun_by.to(thisWorkstation()), O::begun.to(now()), O::begun_with.to(QString())}) > 0;
  transaction.commit();
  return claimed;
}

void settle(Session& session, const Owed& owed) { session.rows<O>(rowOf(owed)).update({O::step.to(done)}); }

void release(Session& session, const Owed& owed) {
  session.rows<O>(rowOf(owed) && O::begun_by == thisWorkstation())
      .update({O::begun_by.to(QString()), O::begun.to(QDateTime()), O::begun_with.to(QString())});
}

void reopenNeverStarted(Session& session) {
  Rows<O> begun = session
                      .rows<O>(O::compname == thisWorkstation() && O::step > done && O::begun_by == thisWorkstation() &&
                               O::begun_with != QString())
                      .all();
  reopenNeverStarted(session, begun);
}

std::vector<Owed> owedSteps(Session& session, const std::vector<OwedStep>& steps) {
  // By the orders that skip the done rows: this workstation's own, those of older versions, which have no workstation,
  // the branch's steps of the others, and at a register those of the branch's workstations without one.
  const Condition owed = O::step > done && notBegunElsewhere();
  Rows<O> rows = session.rows<O>((O::compname == thisWorkstation() || O::compname == QString()) && owed).all();
  const Condition others =
      O::filiale == oSettings.ShopNumber && owed && O::compname != thisWorkstation() && O::compname != QString();
  const bool isRegister = oSettings.CashNumber != 0;
  if (isRegister) {
    for (const Row<O>& row : session.rows<O>(others && O::kassa_nr == 0).all()) rows.push_back(row);
  }
  std::vector<qint64> branchSteps;
  for (const OwedStep step : steps)
    if (isBranchStep(step)) branchSteps.push_back(qint64(step));
  if (!branchSteps.empty()) {
    for (const Row<O>& row : session.rows<O>(others && O::step.in(branchSteps)).all()) rows.push_back(row);
  }
  reopenNeverStarted(session, rows);
  std::ranges::sort(rows, {}, [](const Row<O>& row) { return row.recno(); });
  // A step of the branch that a workstation without a register owes is read twice at a register.
  rows.erase(std::ranges::unique(rows, {}, [](const Row<O>& row) { return row.recno(); }).begin(), rows.end());
  std::vector<Owed> found;
  for (const Row<O>& row : rows) {
    const auto step = OwedStep(row[O::step]);
    if (row[O::filiale] != oSettings.ShopNumber || std::ranges::find(steps, step) == steps.end()) continue;
    const bool own = row[O::compname] == thisWorkstation() ||
                     (row[O::compname].isEmpty() && row[O::kassa_nr] == oSettings.CashNumber);
    // A register finishes the hand-overs of the workstations without one; their printouts are theirs.
    if (!own && !isBranchStep(step) && !(isRegister && row[O::kassa_nr] == 0 && isHandOver(step))) continue;
    found.push_back({step, row[O::subject], row[O::kabuchnr], row[O::begun_by] == thisWorkstation()});
  }
  return found;
}

bool stillOwed(const Session& session, const Owed& owed) { return session.rows<O>(rowOf(owed)).exists(); }

}  // namespace money
