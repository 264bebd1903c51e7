#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "calendar/planner/rules/lookups.h"
#include "calendar/planner/windows/planner_desk.h"
#include "calendar/planner/windows/staff_group_panel.h"
#include "calendar/planner/windows/three_months.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/choices.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {
namespace {

/// The extended appointment desk: month, week and day of the chosen staff, by employees or by rooms, with the
/// appointments of the next days beside them.
class CalendarDesk : public PlannerDesk, public FilterOwner {
 public:
  CalendarDesk()
      : PlannerDesk({.name = "deskkalender_plus_month",
                     .caption = "Terminplaner",
                     .headline = "Terminplaner",
                     .size = {1340, 700}},
                    true),
        termin_(session().fileselect<Termin>()),
        curliste_(workingList<Termin>()) {
    filter_ = storedFilter();
    // The side takes its calendar and list once it is in the window: each container that a built widget is put into
    // styles it anew, with all its children.
    auto* side = new QWidget;
    side->setFixedWidth(300);
    setContent(ui::row({ui::grow(ui::column({options(), ui::grow(pages())})), side}));
    fillSide(side);
    std::vector<BarButton> buttons = pageButtons();
    buttons.push_back({Cmd::Close, "schließen", "Terminplaner schließen"});
    setbuttons(buttons);
    showStartPage();
  }

  // PlannerHost
  int shownBranch() const override {
    const int chosen = int(lnFiliale_->value().toInt());
    if (chosen > 0) return chosen;
    const QList<int> named = filterOfText(filter_, int(oSettings.ShopNumber)).branches;
    return named.size() == 1 ? named.front() : int(oSettings.ShopNumber);
  }
  PlannerFilter plannerFilter() const override {
    PlannerFilter filter = filterOfText(filter_, int(oSettings.ShopNumber));
    if (const int chosen = int(lnFiliale_->value().toInt()); chosen > 0) filter.branches = {chosen};
    filter.privateToo = privattermin_->isChecked();
    return filter;
  }
  bool checkraumaktiv() const override { return !groups_ || !groups_->isVisible(); }
  void custerweiterung(int bar) override {
    PlannerDesk::custerweiterung(bar);
    erweiterung_->setValue(extension_ + 1);
  }

  // FilterOwner
  void setCurrentFilter(const QString& text) override {
    filter_ = text;
    filterLabel_->setText(text);
  }
  void rebuildPage() override { PlannerDesk::rebuildPage(); }

 private:
  void dayChanged() override { months_->showMonths(day_, day_); }

  void adjustOptions(PlannerOptions& options, Page page) override {
    options.kindColours = colours_->value().toText() == "POP";
    options.quarters = flviertel_->isChecked();
    // The list of the next days takes its rows from those the view reads.
    options.alsoRead = listSelection().period;
    if (page == Page::Day) {
      options.extraHours = extension_;
      options.rooms = rooms_;
      options.mainBranchStaff = filter_.simplified().compare("HAUPTFILIALE", Qt::CaseInsensitive) == 0;
      // A staff group shows its own employees' columns.
      options.staff = plannerFilter().staff;
    }
  }

  void afterBuild() override {
    if (page() == Page::Week) view(Page::Week).showRowSpinner();
    fillList();
  }

  QString storedFilter() const {
    const int kind = int(oSettingSeek(&Settings::FilterArt));
    if (kind == 1) return oSettingSeek(&Settings::FilterLokal);
    if (kind == 2) return oSettingSeek(&Settings::KalenderFilterAll);
    return "START";
  }

  QWidget* options() {
    Choices branches{{0, "alle Filialen"}};
    for (const Row<Filialen>& branch : session().rows<Filialen>().orderBy({Filialen::fil_nr}).all()) {
      branches.push_back(
          {branch[Filialen::fil_nr], QString("%1 %2").arg(branch[Filialen::fil_nr]).arg(branch[Filialen::kurzname])});
    }
    lnFiliale_ = ui::comboInput("comboFilialen", branches)->withValue(0)->onChange([this] { rebuildPage(); });
    privattermin_ = ui::checkInput("privattermin", "private Termine")->onChange([this] { rebuildPage(); });
    flviertel_ = ui::checkInput("flviertel", "Viertelstunden")->onChange([this] { rebuildPage(); });
    colours_ = ui::comboInput("colorfromemporpop", textChoices({"EMP", "POP"}))->withValue("EMP")->onChange([this] {
      rebuildPage();
    });
    colours_->setToolTip("Farbe der Termine: EMP vom Mitarbeiter, POP von der Terminart");
    erweiterung_ = ui::comboInput("custerweiterung", numberedChoices(extensionBars))->withValue(extension_ + 1);
    erweiterung_->onChange([this] {
      if (erweiterung_->value().toInt() != extension_ + 1) custerweiterung(int(erweiterung_->value().toInt()));
    });
    auto* room = ui::button("cmdraum", "Räume", [this] { switchRooms(); });
    room->setToolTip("Tagesansicht nach Räumen oder nach Mitarbeitern");
    filterLabel_ = ui::label(filter_);
    filterLabel_->setObjectName("tslblFilorGrup");
    auto* groups = ui::button("cmdGruppen", "Mitarbeitergruppen", [this] {
      // Made when it is first wanted: its boxes of every branch and employee are seldom needed.
      if (!groups_) groups_ = new StaffGroupPanel(session(), *this, this);
      groups_->open();
    });
    return ui::row({"Filiale", lnFiliale_, privattermin_, "Farbe", colours_, flviertel_, erweiterung_, room, groups,
                    "Filter:", filterLabel_, ui::stretch()});
  }

  void fillSide(QWidget* panel) {
    months_ = new ThreeMonths(
        {.clicked = [this](QDate day) { showthreemonth(day); },
         .doubleClicked = [this](QDate day) { showDayPage(day); },
         .moved = [this](int months) { months_->showMonths(months_->month(1).addMonths(months), day_); }});
    months_->showMonths(day_, day_);
    tage_ = new QSpinBox;
    tage_->setObjectName("tstxtKalendertage");
    tage_->setRange(1, 60);
    tage_->setValue(7);
    QObject::connect(tage_, &QSpinBox::valueChanged, this, [this] { fillList(); });
    list_ = new Grid("contterminliste", curliste_,
                     {{.caption = "Datum", .field = Termin::begindat},
                      {.caption = "Zeit", .field = Termin::begintim},
                      {.caption = "Titel", .field = Termin::ttitel, .chars = 16, .stretch = true},
                      {.caption = "MA", .field = Termin::tkurz, .chars = 4}});
    list_->onActivated([this] { custpop(1); })->onRightClick([this](int) {
      const bool withCustomer = !curliste_.eof() && curliste_[Termin::kd_nr] > 0;
      popup({{"Termin bearbeiten", [this] { custpop(1); }},
             {"Termin löschen", [this] { custpop(2); }},
             {"Kunden aufrufen", [this] { custpop(3); }, withCustomer}});
    });
    ui::fill(panel, ui::column({months_, ui::row({"Termine der nächsten", tage_, "Tage"}), ui::grow(list_)}));
  }

  void switchRooms() {
    if (!rooms_ && roomColumns(session()).empty()) {
      inform("Sie haben noch keinen Raum (Räume) definiert!");
      return;
    }
    rooms_ = !rooms_;
    showPage(Page::Day);
  }

  /// The appointments from the shown day over the days taken over, under the current filter.
  Selection listSelection() const {
    return {.period = {day_, day_.addDays(tage_->value() - 1)},
            .filter = plannerFilter(),
            .opening = Opening::fromSettings(),
            .hideBreaks = true};
  }

  void fillList() {
    const Selection selection = listSelection();
    std::optional<std::vector<Entry>> read = view(page()).entriesRead(selection);
    const std::vector<Entry> entries = read ? std::move(*read) : entriesIn(session(), selection);
    Rows<Termin> rows;
    for (const Entry& entry : entries) {
      Row<Termin> row;
      row.copyFrom(entry.row);
      row.set(Termin::begindat, entry.day);
      row.set(Termin::begintim, entry.fullday ? QString() : timeText(entry.from));
      rows.push_back(row);
    }
    curliste_.setRows(rows);
    list_->refresh();
  }

  void custpop(int bar) {
    if (curliste_.eof()) return;
    const QString number = curliste_[Termin::termin_nr];
    switch (bar) {
      case 1: DoForm(windows::termin, {.termin_nr = number, .day = curliste_[Termin::begindat]}); break;
      case 2:
        DoForm(windows::termindelete, {.termin_nr = number, .shown = day_, .occurrence = curliste_[Termin::begindat]});
        break;
      default: showOnDesktop(curliste_[Termin::kd_nr]); return;
    }
    rebuildPage();
  }

  Cursor<Termin> termin_;
  Cursor<Termin> curliste_;
  QString filter_;
  bool rooms_ = false;
  StaffGroupPanel* groups_ = nullptr;
  ComboBox* lnFiliale_ = nullptr;
  CheckBox* privattermin_ = nullptr;
  CheckBox* flviertel_ = nullptr;
  ComboBox* colours_ = nullptr;
  ComboBox* erweiterung_ = nullptr;
  Label* filterLabel_ = nullptr;
  ThreeMonths* months_ = nullptr;
  QSpinBox* tage_ = nullptr;
  Grid* list_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::CalendarDesk, windows::deskkalender_plus_month);
