/*
 * Lists the family of one stored customer in a grid and lets the user join a family, add a
 * relative, name the head or take someone out. The buttons end in a rule from family.h, after
 * which list() reads the family afresh into members_. That cursor feeds the grid, decides whether
 * two of the buttons are enabled and tells change() whom to act on, while stamm_ stays on the
 * customer for whom the window was opened.
 */
#include "customers/record/rules/family.h"
#include "customers/record/windows/customer_fields.h"
#include "customers/record/windows/stored_customer_window.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/pick_list.h"

namespace customers {
namespace {

/// Shows a customer's family and changes who belongs to it. Every change is stored at once.
class FamilyWindow : public StoredCustomerWindow {
 public:
  explicit FamilyWindow(const windows::CustomerFormArguments& arguments)
      : StoredCustomerWindow({.name = "wFamilien", .caption = "Familienzuteilung", .size = {860, 380}},
                             arguments.kd_nr) {
    std::vector<GridColumn> columns = customerColumns();
    columns.push_back({.caption = "Stellung",
                       .value = [](const Record& row) { return isHead(row) ? "Oberhaupt" : ""; },
                       .chars = 10});
    auto* grid = new Grid("grdFamilie", members_, columns);
    grid->setRowLook([](const Record& row) { return CellLook{.bold = isHead(row)}; });

    // A parent of 0 means that the current row belongs to no family, so there is nothing to lead
    // or to leave.
    const auto isMember = [this] { return members_[Stamm::parent] != 0; };
    QWidget* buttons = ui::row(
        {ui::button("cmdZuteilen", "einer Familie zuteilen", [this] { join(); })->withIcon("people"),
         ui::button("cmdMitglied", "Mitglied hinzufügen", [this] { add(); })->withIcon("person-plus"), ui::stretch(),
         ui::button("cmdOberhaupt", "zum Oberhaupt machen", [this] { change(makeHeadOfFamily); })
             ->enabledWhen(isMember),
         ui::button("cmdEntfernen", "aus der Familie nehmen", [this] { change(leaveFamily); })->enabledWhen(isMember)});
    setContent(ui::column({customerHeading(), grid, buttons}));
    setbuttons({{Cmd::Close, "schließen", "schließen und zurück"}});
    list();
  }

 private:
  // The head is the one whose parent is his own number: in the family with parent 100002 that is
  // customer 100002.
  static bool isHead(const Record& row) { return row[Stamm::parent] == row[Stamm::kd_nr]; }

  void list() { members_.setRows(familyOf(session(), kd_nr())); }

  // Picks from a cursor of its own, so that stamm_ keeps standing on the window's customer. The
  // list is sorted by name and opens at his surname, near likely relatives. Without a choice the
  // result is empty and the callers change nothing.
  std::optional<qint64> chooseRelative(const QString& title) {
    const auto customers = session().newCursor<Stamm>();
    customers.neworderset(Stamm::by_name);
    if (!popupedit(customers, customerColumns(), {.seek = stamm_[Stamm::name], .title = title})) return std::nullopt;
    return customers[Stamm::kd_nr];
  }

  void join() {
    if (const auto relative = chooseRelative("Zur Familie von...")) joinFamily(session(), kd_nr(), *relative);
    list();
  }

  // The reverse of join(): here the chosen customer comes first in the call and enters this
  // customer's family, whereas join() puts this customer into the family of the chosen one.
  void add() {
    if (const auto member = chooseRelative("Neues Familienmitglied")) joinFamily(session(), *member, kd_nr());
    list();
  }

  // Applies the rule to the selected member, who need not be the customer of the window. The rule
  // gets just his number and not members_, hence the new reading afterwards.
  void change(void (*rule)(Session&, qint64)) {
    rule(session(), members_[Stamm::kd_nr]);
    list();
  }

  Cursor<Stamm> members_ = workingList<Stamm>();
};

}  // namespace

REGISTER_WINDOW(FamilyWindow, windows::familien, [] { return windows::CustomerFormArguments{100002}; });

}  // namespace customers
