/*
 * Fills a combo box from the branches that have a short name and preselects the shop's own.
 */
#include "calendar/desk/windows/branch_list.h"

#include "core/settings.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"
#include "frame/ui.h"

namespace calendar {

ComboBox* branchList(const Session& session, const QString& name, const QString& noneOrAll) {
  Choices branches{{0, noneOrAll}};
  for (const Row<Filialen>& branch :
       session.rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())
    branches.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname]});
  const Value own(oSettings.ShopNumber);
  // The own number is preselected if it is among the choices: with 0, 1 and 3 listed and shop 2,
  // the box starts on 0.
  const bool listed =
      std::any_of(branches.begin(), branches.end(), [&own](const Choice& choice) { return choice.value == own; });
  return ui::comboInput(name, branches)->withValue(listed ? own : Value(0));
}

}  // namespace calendar
