/*
 * Builds a branch list whose change handler asks for the right and puts the starting value back
 * when it is refused.
 */
#include "money/cashbook/windows/guarded_branch_choice.h"

#include "core/settings.h"
#include "data/procedures/branches.h"
#include "frame/access/access.h"
#include "frame/controls/branch_choice.h"
#include "frame/ui.h"

namespace money {

ComboBox* guardedBranchChoice(const Session& session, const QString& right, AskRight when) {
  const qint64 own = oSettings.ShopNumber;
  // Starts at 0 where the own branch has no short name.
  const qint64 start = branchShortName(session, own).isEmpty() ? 0 : own;
  auto* list = ui::comboInput("comboFiliale", branchChoices(session, AllBranches::Offered));
  return list->withValue(start)->tip("Filiale")->onChange([=] {
    // With `ForOtherBranches` and own branch 3, picking 3 asks nothing, picking 5 asks for the
    // right.
    const bool isFree = when == AskRight::ForOtherBranches && list->value().toInt() == own;
    if (!isFree && !granted(right)) list->setValue(start);
  });
}

}  // namespace money
