/*
 * Moves the desktop to another customer, from the family list or from the recent ones, and turns
 * the sorting of the overview round. Both ways to a customer end in desk.navigation.seek, whose
 * result tells whether the move succeeded. The family list is refilled whenever a customer is
 * shown, so it follows moves made elsewhere too.
 */
#include "core/text.h"
#include "desktop/commands/windows/shown.h"
#include "frame/contracts/desktop.h"

// The short ways to another customer, his family and the recent ones, and the order of the overview.

namespace desktop {
namespace {

// The customer number is the entry's value, which the list later hands to seek. Name and title
// form the text, and address and birth date go into the extra columns.
Choice familyEntry(const Row<Stamm>& member) {
  const QString name = joinFilled({member[Stamm::name], member[Stamm::vorname]});
  return {member[Stamm::kd_nr],
          joinFilled({name, member[Stamm::titel]}, ", "),
          {joinFilled({member[Stamm::plz], member[Stamm::ort]}), formatDate(member[Stamm::gebdat])}};
}

/// The head of a family is shown in red, its other members in green.
void familydata(const Desktop& desk, ComboBox& list) {
  // 0 stands for no family. The query is skipped then, as it would otherwise gather all customers
  // without one.
  const qint64 head = desk.stamm[Stamm::parent];
  Choices members;
  if (head != 0) {
    for (const Row<Stamm>& member : desk.session.rows<Stamm>(Stamm::parent == head).all()) {
      members.push_back(familyEntry(member));
    }
  }
  // The list is never empty: without a family it holds the shown customer alone, and then it stays
  // uncoloured.
  if (members.empty()) members.push_back(familyEntry(desk.stamm.row()));
  const QColor inFamily = head == desk.kd_nr() ? QColor(160, 30, 36) : QColor(22, 110, 62);
  setColours(&list, {}, members.size() > 1 ? inFamily : QColor());
  list.setChoices(std::move(members));
  // Comes after setChoices, so that the value finds its entry.
  list.setValue(desk.kd_nr());
}

ComboBox* familyList(Desktop& desk) {
  ComboBox* list = ui::comboInput("comboFamilyData", {{qint64(0), {}}})->chars(18)->tip("Familienzugehörigkeit");
  list->onChange([list, &desk] {
    // If the move fails, the list goes back to the customer who is still shown.
    if (!desk.navigation.seek(list->value().as<qint64>())) list->setValue(desk.kd_nr());
  });
  desk.customerShown.listen(list, [list, &desk] { familydata(desk, *list); });
  desk.privacy.cover(list);
  return list;
}

void chooseRecentCustomer(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  const auto kd_nr = desk.opener.oappdoform(windows::popupview);
  // Leaving the window without a choice gives no number and no message. The page and the focus are
  // set in each case.
  if (kd_nr && !desk.navigation.seek(*kd_nr)) inform("Der Kunde wurde nicht gefunden.");
  desk.tabs.setpagezorkin(1);
  focusBirthDate(desk);
}

QWidget* customerChoice(Desktop& desk) {
  return ui::row({customerButton(desk, "cmdLastCustomer", "letzte", "letzte Kunden auswählen", chooseRecentCustomer)
                      ->withIcon("clock-history"),
                  familyList(desk)},
                 buttonSpacing);
}

void reverseOverview(Desktop& desk) {
  using enum OverviewChoice::Order;
  if (!desk.editing.checkexit()) return;
  auto& order = desk.overviewChoice.fcombosort;
  // The reference writes straight into the desktop's choice, so the new order is in place before
  // the overview is requested.
  order = order == NewestFirst ? OldestFirst : NewestFirst;
  desk.overviewRequested.announce();
}

QWidget* sortButton(Desktop& desk) {
  Button* button = customerButton(desk, "cmdSort", {}, "zut Standard Ansicht", reverseOverview);
  ui::track(button, [button, &desk] {
    if (!desk.schemata) return;
    button->withIcon(desk.overviewChoice.fcombosort == OverviewChoice::Order::NewestFirst ? "arrow-up" : "arrow-down");
  });
  return button->visibleWhen([&desk] { return desk.schemata; });
}

}  // namespace

DESKTOP_PANEL(Place::CommandBar, 10, customerChoice);
DESKTOP_PANEL(Place::ButtonBar, 94, sortButton);

}  // namespace desktop
