/*
 * Edits opening periods on two pages that share a branch box and a time picker. A change of branch
 * or weekday runs setfilter(), which reads the first page's periods again. "Neu" opens the second
 * page, where new periods are gathered in a working list; takeOver() hands them with the ticked
 * weekdays to addOpeningPeriods() and returns to the first page. The page in front decides what
 * adding and removing act on.
 */
#include <QStackedWidget>

#include "calendar/appointments/rules/appointment_times.h"
#include "calendar/appointments/windows/time_picker.h"
#include "calendar/desk/rules/opening_hours.h"
#include "calendar/desk/windows/branch_list.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/tables/calendar/timeopen.h"
#include "data/tables/frame/filialen.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/choices.h"
#include "frame/controls/grid.h"
#include "frame/controls/list_box.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {
namespace {

// The position plus one is the weekday number used in o_day and in the check boxes: "Montag" is 1,
// "Sonntag" 7.
const QStringList weekdays{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// Lets one set of cell handlers serve both the begin and the end column.
const Field<Timeopen, QString>& timeField(PeriodEdge edge) {
  return edge == PeriodEdge::Begin ? Timeopen::o_begintim : Timeopen::o_endtim;
}

/// The opening periods of the branches, by weekday: the first page lists and edits those of one day, the second
/// prepares new ones for several days at once.
class OpeningHoursWindow : public Form {
 public:
  OpeningHoursWindow()
      : Form({.name = "wTimeOut", .caption = "Öffnungszeiten", .modal = true, .right = "progeinst"}),
        periods_(session().fileselect<Timeopen>()),
        prepared_(workingList<Timeopen>()) {
    branch_ = branchList(session(), "comboFiliale", "Alle Filialen");
    branch_->tip("Filiale")->onChange([this] { setfilter(); });
    days_ = new ListBox("lstDays", 14);
    days_->setEntries(weekdays);
    days_->onChange([this] { setfilter(); });
    pages_ = new QStackedWidget;
    pages_->setObjectName("pgfTimeOpen");
    // Both pages are added before the signal below is connected, since adding the first one
    // already changes the current page while picker_ is still null.
    pages_->addWidget(ui::named("pageSicht", firstPage()));
    pages_->addWidget(ui::named("pageNewOpen", secondPage()));
    // The time picker is bound to a cell of the page it was opened on, and closes with it.
    QObject::connect(pages_, &QStackedWidget::currentChanged, this, [this] { picker_->hide(); });
    setMainTable(periods_);
    setContent(ui::column({ui::row({"Filiale", branch_, ui::stretch()}), ui::grow(pages_)}));
    setbuttons({{Cmd::SaveBack, "übernehmen", "speichern und zurück"},
                {Cmd::Save, "speichern", "speichern"},
                {Cmd::Close, "schließen", "schließen"}});
    // Needs the branch box, the weekday list and the grid, so it runs after the pages are built;
    // picker_ is still null here, which setfilter() allows for.
    setfilter();
    picker_ = new TimePicker(this);
    picker_->hide();
  }

 private:
  /// A time cell is typed into, or clicked for the time picker (`contTime`) below it.
  std::vector<GridColumn> timeColumns(Cursor<Timeopen> cursor, Grid* const& grid) {
    // Runs on the typed text of one cell; the check against the other time of the row follows when
    // the cell is left.
    const auto corrected = [](const Value& typed) { return Value(correctedTime(typed.toText())); };
    // Makes the handler for leaving a begin or end cell. keptTime() sees both times of the row and
    // which of them was left, and the cursor is written only if its answer differs from the stored
    // time.
    const auto keep = [cursor](PeriodEdge left) {
      return [cursor, left] {
        if (cursor.eof()) return;
        const QString kept = keptTime({cursor[Timeopen::o_begintim], cursor[Timeopen::o_endtim]}, left);
        if (kept != cursor[timeField(left)]) cursor.set(timeField(left), kept);
      };
    };
    // Makes the click handler that opens the picker at the current cell. The grid is captured by
    // reference because its pointer is still null while the columns are being built and is set by
    // the time a cell is clicked.
    const auto pick = [this, cursor, &grid, keep](PeriodEdge edge) {
      return [this, cursor, &grid, kept = keep(edge), edge]() mutable {
        if (cursor.eof() || !grid) return;
        const QRect cell = grid->visualRect(grid->currentIndex());
        picker_->open(grid->viewport(), cell, cursor[timeField(edge)],
                      [cursor, &grid, kept, edge](const QString& time) mutable {
                        // A picked time passes through the same rule as a typed one that is left,
                        // and the grid is drawn again after both writes.
                        cursor.set(timeField(edge), time);
                        kept();
                        grid->refresh();
                      });
      };
    };
    return {{.caption = "  Beginn",
             .field = Timeopen::o_begintim,
             .chars = 8,
             .editable = true,
             .validate = corrected,
             .left = keep(PeriodEdge::Begin),
             .clicked = pick(PeriodEdge::Begin)},
            {.caption = "  Ende",
             .field = Timeopen::o_endtim,
             .chars = 8,
             .editable = true,
             .validate = corrected,
             .left = keep(PeriodEdge::End),
             .clicked = pick(PeriodEdge::End)}};
  }

  QWidget* firstPage() {
    // The columns are built before the new grid is assigned, so timeColumns() takes the member
    // itself by reference and not its present value.
    grid_ = new Grid("grdTimeOpen", periods_, timeColumns(periods_, grid_));
    grid_->onRightClick([this](int) { offerMenu(); });
    auto* add = ui::button("cmdOpenAdd", "Neu >>", [this] { addAction(); })->tip("Neue Öffnungszeit");
    add->withIcon("plus-circle");
    // With "Alle Filialen" the branch is 0, and a new period needs one branch to belong to.
    add->enabledWhen([this] { return branch() > 0; });
    auto* remove = ui::button("cmdOpenRemove", "Löschen", [this] { gridremoveitem(); })->tip("Öffnungszeit entfernen");
    remove->withIcon("trash");
    remove->enabledWhen([this] { return removable(); });
    return ui::row(
        {ui::column({"Wochentage", ui::grow(days_)}),
         ui::grow(ui::column({"Öffnungszeit[en]", ui::grow(grid_), ui::row({add, remove, ui::stretch()})}))});
  }

  QWidget* secondPage() {
    std::vector<ui::Item> boxes;
    // Day numbers run from 1 to 7 and array positions from 0 to 6, so chk3 is "Mittwoch" at
    // position 2.
    for (int day = 1; day <= 7; ++day) {
      checks_[std::size_t(day - 1)] = ui::checkInput(QString("chk%1").arg(day), weekdays[day - 1]);
      boxes.push_back(checks_[std::size_t(day - 1)]);
    }
    preparedGrid_ = new Grid("grdCurTimeOpen", prepared_, timeColumns(prepared_, preparedGrid_));
    preparedGrid_->onRightClick([this](int) { offerMenu(); });
    auto* take = ui::button("cmdAdd", "Übernehmen", [this] { takeOver(); })->primary();
    take->enabledWhen([this] { return branch() > 0; });
    auto* back = ui::button("cmdReturn", "<<   Zurück", [this] { showFirstPage(); });
    return ui::row(
        {ui::column({"Neue Öffnungszeit[en] für ", ui::column(boxes), ui::stretch()}),
         ui::grow(ui::column({"Öffnungszeit[en]", ui::grow(preparedGrid_), ui::row({take, back, ui::stretch()})}))});
  }

  // 0 stands for all branches.
  int branch() const { return int(branch_->value().toInt()); }
  bool onFirstPage() const { return pages_->currentIndex() == 0; }
  // With no weekday chosen, indexOf() gives -1, which is raised to 0 and so counts as Monday;
  // "Mittwoch" at position 2 gives 3.
  int weekday() const { return int(std::max<qsizetype>(0, weekdays.indexOf(days_->chosenText()))) + 1; }

  /// The periods of the chosen branch and weekday; with "Alle Filialen" those of every branch.
  void setfilter() {
    // The picker writes into the current period, which is another one now.
    if (picker_) picker_->hide();
    const Condition day = Timeopen::o_day == weekday();
    periods_.setFilter(branch() > 0 ? (Timeopen::filiale == branch() && day) : day);
    // The new filter takes effect with the requery, then the cursor goes to the first period, and
    // the grid is drawn last so that it shows that state.
    periods_.requery();
    periods_.first();
    grid_->refresh();
  }

  // The first page needs a current period. The second also keeps its last row, so with two
  // prepared rows one can go and with one none can.
  bool removable() const {
    if (onFirstPage()) return !periods_.eof();
    return !prepared_.eof() && prepared_.count() > 1;
  }

  // The entries follow the same conditions as the buttons of the pages.
  void offerMenu() {
    popup({{ADDTIMEOPENPOS_LOC, [this] { addAction(); }, branch() > 0, false, "plus-circle"},
           {REMTIMEOPENPOS_LOC, [this] { gridremoveitem(); }, removable(), false, "trash"}});
  }

  // From the first page this starts a new batch; on the second it adds one more row to the batch.
  void addAction() {
    if (onFirstPage()) {
      // Ticks the weekday shown on the first page and clears the other ticks: for Wednesday,
      // position 2.
      for (std::size_t index = 0; index < checks_.size(); ++index)
        checks_[index]->setValue(int(index) + 1 == weekday());
      // Drops the rows of an earlier batch, so that the page opens with a single blank one.
      prepared_.setRows({});
      appendPrepared();
      pages_->setCurrentIndex(1);
      preparedGrid_->setFocus();
    } else {
      appendPrepared();
    }
  }

  void appendPrepared() {
    prepared_.newappendblank();
    prepared_.set(Timeopen::o_begintim, QString("00:00")).set(Timeopen::o_endtim, QString("00:00"));
    preparedGrid_->refresh();
  }

  void gridremoveitem() {
    // The condition is tested here too, so it holds whichever button or menu entry led here, and
    // the question is not asked when nothing can be removed.
    if (!removable() || !confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    if (onFirstPage()) {
      // A removal is written at once, with the edits of the shown day.
      guarded([this] {
        periods_.newtabledelete();
        periods_.newtableupdate();
      });
      grid_->refresh();
    } else {
      // These rows are in the working list, so no table update follows as it does on the first
      // page.
      prepared_.newtabledelete();
      preparedGrid_->refresh();
    }
  }

  void takeOver() {
    QList<int> days;
    for (int day = 1; day <= 7; ++day) {
      if (checks_[std::size_t(day - 1)]->value().toBool()) days << day;
    }
    std::vector<OpeningPeriod> periods;
    for (const Row<Timeopen>& row : prepared_.rows())
      periods.push_back({row[Timeopen::o_begintim], row[Timeopen::o_endtim]});
    // If guarded() returns false, the second page stays in front with its ticks and rows, ready
    // for another try.
    if (!guarded([&] { addOpeningPeriods(session(), branch(), days, periods); })) return;
    showFirstPage();
  }

  // Goes back to Monday's entry. setfilter() is called as well, so that newly added periods appear
  // even if that entry was already chosen.
  void showFirstPage() {
    pages_->setCurrentIndex(0);
    days_->choose(0);
    setfilter();
  }

  // The stored periods of the first page, which are also the form's main table.
  Cursor<Timeopen> periods_;
  // The rows of the second page, held in a working list until takeOver() passes them on.
  Cursor<Timeopen> prepared_;
  ComboBox* branch_ = nullptr;
  ListBox* days_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  Grid* grid_ = nullptr;
  Grid* preparedGrid_ = nullptr;
  std::array<CheckBox*, 7> checks_{};
  TimePicker* picker_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::OpeningHoursWindow, windows::timeopen);
