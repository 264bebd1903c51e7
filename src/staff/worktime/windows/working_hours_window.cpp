/*
 * Shows the hours and vacation accounts of an employee picked from the branch's list. The
 * constructor sorts and positions one cursor, from which both the picker and the accounts panel
 * work. A choice in the picker moves that cursor and then has the panel recompute.
 */
#include "core/settings.h"
#include "core/text.h"
#include "frame/contracts/staff.h"
#include "frame/form.h"
#include "staff/worktime/windows/accounts_panel.h"

namespace staff {
namespace {

/// The hours and vacation accounts of one employee of the branch, to look at and print, for those who administer the
/// hours.
class WorkingHoursWindow : public Form {
 public:
  explicit WorkingHoursWindow(const windows::WorkingHoursArguments& arguments)
      : Form({.name = "warbeitszeit", .caption = "Mehrstunden und Urlaub", .size = {1100, 600}, .right = "zeiterfass"}),
        employees_(session().newCursor<Employ>(ofBranch())) {
    // Sorted before picker() reads the rows, as the list takes over their order.
    employees_.neworderset(Employ::by_em_name);
    if (!arguments.em_kurz.isEmpty() && !employees_.locate(Employ::em_kurz.is(arguments.em_kurz))) {
      // An employee of another branch is not among the rows, so the filter is widened by that one
      // code and the search repeated. Without a code the branch's list stays as it is.
      employees_.setFilter(ofBranch() || Employ::em_kurz.is(arguments.em_kurz));
      employees_.locate(Employ::em_kurz.is(arguments.em_kurz));
    }
    panel_ = new AccountsPanel(session(), employees_, AccountsPanel::Starts::Shown);
    setContent(ui::column({ui::row({"Mitarbeiter", picker(), ui::stretch()}), ui::grow(panel_)}));
    setbuttons({{Cmd::Close, "zurück", "schließen", {}, "arrow-left"}});
  }

 private:
  static Condition ofBranch() { return Employ::em_main == oSettings.ShopNumber && Employ::em_kurz.isFilled(); }

  ComboBox* picker() {
    Choices choices;
    // The record number is the value of each choice, so the change handler can send the cursor
    // straight to it.
    for (const Row<Employ>& employee : employees_.rows())
      choices.push_back({employee.recno(),
                         joinFilled({employee[Employ::em_name], employee[Employ::em_vorname]}),
                         {employee[Employ::em_kurz]}});
    return ui::comboInput("cboMitarbeiter", choices)
        ->withValue(employees_.recno())
        ->onChange([this] {
          // The cursor has to move first, since recompute takes no employee of its own.
          employees_.go(pickerValue_->value().toInt());
          panel_->recompute();
        })
        ->keep(pickerValue_);
  }

  Cursor<Employ> employees_;
  AccountsPanel* panel_ = nullptr;
  // Set by keep() while picker() builds the box; the change handler reads the choice through it.
  ComboBox* pickerValue_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(WorkingHoursWindow, windows::arbeitszeit, [] { return windows::WorkingHoursArguments{"AB"}; });

}  // namespace staff
