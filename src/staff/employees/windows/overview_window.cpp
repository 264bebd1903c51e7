/*
 * Sorts a cursor on the employee table, places it on the first record and hands it to a grid that
 * fills the window. The grid gets the look of the code cells from inCalendarColour(), and the
 * other columns keep the standard look.
 */
#include "frame/contracts/staff.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "staff/employees/rules/employee_records.h"

namespace staff {
namespace {

// Without a calendar colour the cell keeps the default look, and forewhite plays no part. With
// one, the colour becomes the background and forewhite decides between white and black text, as in
// the preview on the master data page.
CellLook inCalendarColour(const Record& row) {
  const auto colour = calendarColour(Row<Employ>(row));
  return colour ? CellLook{.text = row[Employ::forewhite] ? Qt::white : Qt::black, .background = *colour} : CellLook();
}

/// The employees of all branches in one table, only to be read, by those who administer them.
class OverviewWindow : public Form {
 public:
  OverviewWindow()
      : Form({.name = "wEmployUsicht",
              .caption = "Übersicht der Mitarbeiter",
              .size = {1240, 520},
              .right = "mitarbeiter"}) {
    const auto employees = session().fileselect<Employ>();
    // Employees of different branches can share a sortnum, so em_main has to come first: the order
    // is then branch 1 with 1, 2, 3, followed by branch 2 with 1, 2. first() comes after the
    // sorting, so that the cursor starts at the top of this order.
    employees.sortBy({Employ::em_main, Employ::sortnum});
    employees.first();
    auto* grid = new Grid("grdEmploy", employees,
                          {{.caption = "Kürzel", .field = Employ::em_kurz, .look = inCalendarColour},
                           {.caption = "Name", .field = Employ::em_name, .chars = 14, .stretch = true},
                           {.caption = "Vorname", .field = Employ::em_vorname, .chars = 12},
                           {.caption = "Position", .field = Employ::em_pos, .chars = 20},
                           {.caption = "Stammfiliale", .field = Employ::em_main},
                           {.caption = "Filialen", .field = Employ::em_cfil, .chars = 8},
                           {.caption = "Telefon", .field = Employ::telefon, .chars = 15},
                           {.caption = "Eintritt", .field = Employ::em_eindat},
                           {.caption = "Austritt", .field = Employ::em_arbende},
                           {.caption = "Stunden", .field = Employ::em_stunden},
                           {.caption = "Kalender", .field = Employ::inkalend},
                           {.caption = "Anpasser", .field = Employ::anpasser}});
    setContent(ui::grow(grid->setSortable()));
    setbuttons({{Cmd::Close, "schließen"}});
  }
};

}  // namespace

REGISTER_WINDOW(OverviewWindow, windows::employ_usicht);

}  // namespace staff
