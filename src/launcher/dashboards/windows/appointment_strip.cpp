/*
 * Shows the appointments of a day, week or month in a panel, and the same rows in a window that
 * can print them. The period and the place decide what is loaded: a change to either ends in
 * `settermine()`, which reads the rows, rebuilds the employee tabs and applies the filter.
 * Changing the tab merely filters rows already loaded. The list window gets its period, employee
 * and rows as arguments and reads nothing itself.
 */
#include "core/clock.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/branch_choice.h"
#include "frame/controls/grid.h"
#include "frame/printing/print.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "launcher/dashboards/windows/dashboard_windows.h"
#include "launcher/shell/windows/context.h"
#include "launcher/shell/windows/places.h"
#include "reports/general_list.h"

namespace launcher {
namespace {

using C = Curtermin;
using Span = ShownPeriod::Span;

// The strip and the list window share these columns. When rooms are planned, the place column
// still shows `filiale` but is 10 instead of 4 characters wide.
Grid* appointmentGrid(const Cursor<C>& rows) {
  auto* grid = new Grid("grdtermine", rows,
                        {{.caption = "wer", .field = C::tkurz, .chars = 5},
                         {.caption = "wann", .field = C::begindat},
                         {.caption = "von", .field = C::begintim},
                         {.caption = "bis", .field = C::endtim},
                         {.caption = "mit", .field = C::ttitel, .chars = 10, .stretch = true},
                         {.caption = "was", .field = C::tart, .chars = 10, .stretch = true},
                         {.caption = "wo", .field = C::filiale, .chars = plansRooms() ? 10 : 4}});
  return grid->setEmptyText("Keine Termine");
}

/// The appointments of a day, week or month, with a tab for each employee who has some.
class AppointmentStrip : public QWidget {
 public:
  explicit AppointmentStrip(Context& context) : session_(context.session()), staff_(new QTabBar) {
    setObjectName("contlaunchtermin1");
    staff_->setObjectName("Pageframe1");
    staff_->setExpanding(false);
    connect(staff_, &QTabBar::currentChanged, this, [this] { filterByEmployee(); });
    place_ = ui::comboInput("combofilialen", {})->chars(10)->wide()->onChange([this] { settermine(); });
    Grid* grid = appointmentGrid(rows_)->setVisibleRows(3)->onActivated([this] {
      // Entries without a customer, with the number 0, do nothing when activated.
      if (rows_[C::kd_nr] != 0) showOnDesktop(rows_[C::kd_nr]);
    });
    ui::fill(this, ui::group({}, ui::row({controls(), ui::grow(ui::column({staff_, ui::grow(grid)}, 2))}, 12)));

    // Activation reads the appointments again and keeps the chosen place. A change of branch also
    // rebuilds the places and so returns to the first one.
    context.activated.listen(this, [this] { settermine(); });
    context.branchChanged.listen(this, [this] { offerPlaces(); });
    offerPlaces();
  }

 private:
  QWidget* controls() {
    const auto spanButton = [this](const QString& caption, Span span) {
      // Passes `showdate_` as it is, so a strip that follows today, with an empty date, still
      // follows it after changing from day to week.
      Button* button = ui::button("cmd" + caption, caption, [this, span] { showPeriod(span, showdate_); });
      button->setStyleSheet("padding: 4px 7px");
      return ui::grow(button->highlightedWhen([this, span] { return termwahl_ == span; }));
    };
    const auto arrow = [this](const QString& name, const QString& icon, const QString& tip, int by) {
      return ui::iconButton(name, icon, tip, [this, by] { showPeriod(termwahl_, period().stepped(by)); });
    };
    Label* caption = ui::label({}, Label::Look::Strong)->named("lbltermin")->aligned(Qt::AlignCenter);
    caption->showing([this] { return period().caption(); });
    // The empty date means today, and the chosen span stays.
    Button* now =
        ui::iconButton("cmdHeute", "calendar-event", "Zurück zu heute", [this] { showPeriod(termwahl_, {}); });
    Button* list = ui::iconButton("cmdListe", "list-ul", "Terminliste", [this] {
      DoForm(terminliste1, {period().caption(), staff_->tabText(staff_->currentIndex()), rows_.rows()});
    });
    Label* title = ui::label("Termine", Label::Look::Heading);
    title->setStyleSheet("font-size: 11pt");
    QWidget* column = ui::column(
        {ui::row({ui::grow(title), now->look(Button::Look::Flat), list->look(Button::Look::Flat)}, 0),
         ui::row({spanButton("Tag", Span::Day), spanButton("Woche", Span::Week), spanButton("Monat", Span::Month)}, 3),
         ui::row({arrow("command1", "chevron-left", "Früher", -1), ui::grow(caption),
                  arrow("command2", "chevron-right", "Später", 1)}),
         place_, ui::stretch()},
        8);
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return column;
  }

  // Works out the day at each call, so an empty `showdate_` moves on with the calendar at the next
  // reading.
  ShownPeriod period() const { return {termwahl_, showdate_.isValid() ? showdate_ : today()}; }

  void showPeriod(Span span, QDate day) {
    termwahl_ = span;
    // Today is stored as empty, however the user got there. Stepping back to yesterday stores that
    // date; stepping forward again clears it, and the strip follows today once more.
    showdate_ = day == today() ? QDate() : day;
    settermine();
  }

  void offerPlaces() {
    Choices places = plansRooms() ? textChoices(plannedRooms(session_)) : branchChoices(session_, AllBranches::Offered);
    // The entry with the empty value comes first, so it becomes the preset below, and the list has
    // a first entry even if no room is planned.
    if (plansRooms()) places.insert(places.begin(), {"", "Alle Räume"});
    place_->setChoices(places);
    // Takes the first entry, so `places` must not be empty. For branches this relies on
    // `branchChoices` offering at least one.
    place_->setValue(places.front().value);
    settermine();
  }

  void settermine() {
    const Rows<C> found = appointmentsIn(session_, period(), place_->value());
    // Collects one entry per code, and `emplace` keeps the first name found for it. The order is
    // descending: the codes "AB", "KM" and an empty one give the tabs "Alle", "KM", "AB" and,
    // last, the empty one.
    std::map<QString, QString, std::greater<>> names;
    for (const Row<C>& row : found) names.emplace(row[C::tkurz], row[C::temploy]);

    // Removing and adding tabs changes the current index, which would filter while the tabs are
    // half built and `rows_` still holds the old rows. The filter is therefore applied once, at
    // the end.
    const QSignalBlocker quiet(staff_);
    // Must be read before the tabs are removed, because the choice is held nowhere but in the tab
    // bar.
    const std::optional<QString> chosen = employee();
    while (staff_->count() > 0) staff_->removeTab(0);
    // "Alle" must stay at index 0, which `employee()` takes as no choice. As the first tab added
    // it also becomes current, so the strip falls back to it when the chosen employee has no
    // appointments in the new period.
    staff_->setTabToolTip(staff_->addTab("Alle"),
                          found.empty() ? "keine Termine im gewählten Zeitraum" : "Mitarbeiter");
    for (const auto& [code, name] : names) {
      const int tab = staff_->addTab(code);
      staff_->setTabToolTip(tab, name);
      // With "Alle" chosen, `chosen` holds nothing and equals no code, not even the empty one.
      if (chosen == code) staff_->setCurrentIndex(tab);
    }
    rows_.setRows(found);
    filterByEmployee();
  }

  /// Nothing for "Alle"; an empty code stands for the entries that name nobody.
  std::optional<QString> employee() const {
    // Index 0 is "Alle", and -1 means that there are no tabs yet; both give nothing.
    return staff_->currentIndex() > 0 ? std::optional(staff_->tabText(staff_->currentIndex())) : std::nullopt;
  }

  void filterByEmployee() { rows_.setFilter(employee() ? C::tkurz == *employee() : Condition()); }

  const Session& session_;
  Cursor<C> rows_ = workingList<C>();
  QTabBar* staff_;
  ComboBox* place_;
  Span termwahl_ = Span::Day;
  /// Empty while the strip follows today, also over midnight.
  QDate showdate_;
};

class AppointmentListWindow : public Form {
 public:
  explicit AppointmentListWindow(const AppointmentListArguments& shown)
      : Form({.name = "terminliste1",
              .caption = "Terminliste",
              .headline = QString("Termine %1 · %2").arg(shown.period, shown.employee),
              .size = {860, 560},
              .modal = true}) {
    setContent(appointmentGrid(workingList(shown.rows))->setSortable());
    // Captures the arguments by value, because `shown` is a reference and the button is pressed
    // long after the constructor has returned.
    setbuttons({{Cmd::Print, "drucken", "Terminliste drucken", [shown] { print(shown); }},
                {Cmd::Back, "zurück", "Schließen und zurück"}});
  }

 private:
  // Prints the rows as they were handed over, so sorting the grid does not affect the paper. The
  // call needs the leading `::` because this method hides the free function of the same name.
  static void print(const AppointmentListArguments& shown) {
    ::print(generalList("Terminliste",
                        {{"Datum", C::begindat, ListColumn::Group},
                         {"von", C::begintim},
                         {"bis", C::endtim},
                         {"wer", C::tkurz},
                         {"mit", C::ttitel},
                         {"was", C::tart},
                         {"wo", C::filiale}},
                        shown.rows, shown.period + " · " + shown.employee),
            Destination::asked("die Terminliste"));
  }
};

// Arguments for opening the window without the strip: the current week, an empty place and no
// employee.
AppointmentListArguments thisWeek() {
  const ShownPeriod week{Span::Week, today()};
  return {.period = week.caption(), .rows = appointmentsIn(Session(), week, {})};
}

}  // namespace

REGISTER_PANEL(AppointmentStrip, Place::Appointments);
REGISTER_WINDOW(AppointmentListWindow, terminliste1, thisWeek);

}  // namespace launcher
