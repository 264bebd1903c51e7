/*
 * Opens the time clock for one employee code. The constructor looks the code up, passes code and
 * names to the panel, and adds a button to the hours window where the firm or a setting asks for
 * it.
 */
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/employees.h"
#include "frame/contracts/staff.h"
#include "frame/form.h"
#include "staff/worktime/windows/time_clock_panel.h"

namespace staff {
namespace {

/// The time clock of the employee who has identified at the start panel.
class TimeClockWindow : public Form {
 public:
  explicit TimeClockWindow(const windows::TimeClockArguments& arguments)
      : Form({.name = "wZeiterfass", .caption = "Zeiterfassung", .size = {980, 520}}),
        panel_(new TimeClockPanel(session(), TimeClockPanel::Mode::Panel)) {
    employee_ = session().newCursor<Employ>(Employ::em_kurz.is(arguments.em_kurz));
    // A code without an employee record stands in for the name itself, and the shown name stays
    // empty. The panel goes by the code, so it still counts an employee as chosen.
    const QString name =
        employee_.eof() ? arguments.em_kurz
                        : joinFilled({employee_[Employ::em_name].trimmed(), employee_[Employ::em_vorname].trimmed(),
                                      employee_[Employ::em_titel].trimmed()});
    const QString shown =
        employee_.eof() ? QString()
                        : joinFilled({employee_[Employ::em_name].trimmed(), employee_[Employ::em_vorname].trimmed()});
    panel_->setEmployee({.name = name, .code = arguments.em_kurz, .shownName = shown});
    if (isFirm("KESTRANOVA") || oSettings.yolproject == 1) {
      // The code is captured by value, because the click comes long after the constructor's
      // reference to the arguments has ended.
      panel_->addButton(ui::button("Tscommandbutton1", "Mehrstunden und Urlaub", [code = arguments.em_kurz] {
                          showDesk(windows::arbeitszeit, {code});
                        })->withIcon("clock-history"));
    }
    setContent(panel_);
    setbuttons({{Cmd::Close, "zurück", "Zeiterfassung schließen", {}, "arrow-left"}});
  }

 private:
  Cursor<Employ> employee_;
  TimeClockPanel* panel_;
};

}  // namespace

REGISTER_WINDOW(TimeClockWindow, windows::zeiterfass, [] { return windows::TimeClockArguments{"AB"}; });

}  // namespace staff
