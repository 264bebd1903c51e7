#include <QGridLayout>
#include <QHash>

#include "core/clock.h"
#include "core/colours.h"
#include "core/dates.h"
#include "core/settings.h"
#include "frame/contracts/staff.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "staff/worktime/rules/year_planner.h"
#include "staff/worktime/windows/vacation_overview.h"
#include "staff/worktime/windows/year_entry_popup.h"

namespace staff {
namespace {

/// The year's entries of the branch, month by month, each as a marker in its colour; and the staff's vacation.
class YearPlannerWindow : public Form {
 public:
  YearPlannerWindow()
      : Form({.name = "wJahresplaner", .caption = "Jahresplaner", .size = {1300, 680}, .right = "glasadmin"}),
        entries_(session().fileselect<Jahresplaner>()) {
    entries_.neworderset(Jahresplaner::by_datum);
    Choices years;
    for (int year = today().year() - 2; year <= today().year() + 3; ++year)
      years.push_back({year, QString::number(year)});
    year_ = ui::comboInput("cboJahr", years)->withValue(shownYear_)->onChange([this] { changeYear(); });
    months_ = new QWidget;
    months_->setObjectName("grdJahr");
    auto* grid = new QGridLayout(months_);
    grid->setContentsMargins(0, 0, 0, 0);
    setContent(
        ui::column({ui::row({"Jahr", year_, ui::stretch()}),
                    ui::grow(ui::pages({{"Jahresplaner", ui::scrolled(months_)}, {"Urlaub", vacationPage()}}))}));
    popup_ = new YearEntryPopup(session(), entries_, this);
    popup_->onSaved([this] { return store(); });
    // A colour counts at once, even when the entry's texts are dropped afterwards; a new entry keeps it until saved.
    popup_->onColourChosen([this] {
      if (entries_.isNew()) return;
      // Forced: the colour is the choice made now; the latest one stands.
      entries_.storeFields({Jahresplaner::farbergb});
      setplaner();
    });
    popup_->onCancelled([this] { dropEntry(); });
    setbuttons({{Cmd::New, "neu", "neuer Eintrag", [this] { addEntry(); }},
                {Cmd::Delete,
                 "löschen",
                 "gewählten Eintrag löschen",
                 [this] { deleteEntry(); },
                 {},
                 [this] { return selected_ != 0 || popup_->isVisible(); }},
                {Cmd::Close, "zurück", "Jahresplaner schließen", {}, "arrow-left"}});
  }

 private:
  bool Init() override {
    setplaner();
    seturlaub();
    return true;
  }

  /// Closing the planner settles the shown entry as every other way out of it does.
  bool QueryUnload() override { return settleShownEntry() && Form::QueryUnload(); }

  int shownYear() const { return shownYear_; }

  void changeYear() {
    const int chosen = int(year_->value().toInt());
    if (chosen == shownYear_) return;
    if (!settleShownEntry()) {
      year_->setValue(shownYear_);
      return;
    }
    shownYear_ = chosen;
    setplaner();
    seturlaub();
  }

  /// Before the planner shows another year, another entry or a new one, or closes, the entry that the popup shows
  /// with changes is stored or dropped as the user says, or the step does not happen. An entry is stored only with a
  /// short title.
  bool settleShownEntry() {
    if (!popup_->isVisible()) return true;
    if (popup_->changed()) {
      const Answer answer = askYesNoCancel(SAVECHANGES_LOC);
      if (answer == Answer::Cancel) return false;
      if (answer == Answer::Yes && !(popup_->takeValues() && storeShown())) return false;
    }
    dropEntry();
    popup_->closePopup();
    return true;
  }

  /// Stores the entry that the popup wrote into the current record.
  bool storeShown() {
    if (!guarded([this] { entries_.newtableupdate(); })) return false;
    selected_ = entries_.recno();
    return true;
  }

  /// What the popup wrote and was not stored goes, a new entry with it; a stored entry keeps what is stored.
  void dropEntry() { entries_.revertCurrent(); }

  /// Draws the markers of the shown year.
  void setplaner() {
    entries_.setFilter(Jahresplaner::jahr == qint64(shownYear()) &&
                       (Jahresplaner::filiale == 0 || Jahresplaner::filiale == oSettings.ShopNumber));
    auto* grid = static_cast<QGridLayout*>(months_->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    markers_.clear();
    for (int month = 1; month <= 12; ++month) {
      grid->addWidget(ui::label(monthName(month), Label::Look::Strong), month - 1, 0);
      std::vector<ui::Item> markers;
      for (const Row<Jahresplaner>& entry : entries_.rows())
        if (entry[Jahresplaner::monat] == month) markers.push_back(marker(entry));
      markers.push_back(ui::stretch());
      grid->addWidget(ui::row(markers, 6), month - 1, 1);
    }
    grid->setColumnStretch(1, 1);
  }

  Label* marker(const Row<Jahresplaner>& entry) {
    const qint64 recno = entry.recno();
    const QColor colour = parseRgb(entry[Jahresplaner::farbergb]).value_or(QColor("#e8eef5"));
    Label* label = ui::label(QString("%1. %2").arg(entry[Jahresplaner::tag]).arg(entry[Jahresplaner::kurztitel]))
                       ->named(QString("semlabel%1").arg(recno))
                       ->tip(entry[Jahresplaner::uschrift]);
    label->setProperty("colour", colour);
    markers_[recno] = label;
    showMarker(recno);
    ui::onClick(label, [this, recno] { select(recno); });
    ui::onDoubleClick(label, [this, recno] { openEntry(recno); });
    return label;
  }

  void showMarker(qint64 recno) {
    Label* label = markers_.value(recno);
    if (!label) return;
    const QColor colour = label->property("colour").value<QColor>();
    label->setStyleSheet(
        QString("background: %1; color: %2; border: %3 solid #1d3a5f; border-radius: 4px; "
                "padding: 3px 8px")
            .arg(colour.name(), colour.lightness() < 110 ? "white" : "black", recno == selected_ ? "2px" : "0px"));
  }

  void select(qint64 recno) {
    const qint64 before = std::exchange(selected_, recno);
    showMarker(before);
    showMarker(recno);
  }

  void openEntry(qint64 recno) {
    if (!settleShownEntry() || !entries_.go(recno)) return;
    select(recno);
    popup_->showEntry();
  }

  void addEntry() {
    if (!settleShownEntry()) return;
    const QDate day = shownYear() == today().year() ? today() : QDate(shownYear(), 1, 1);
    entries_.newappendblank();
    entries_.assign({Jahresplaner::datum.to(day), Jahresplaner::tag.to(day.day()), Jahresplaner::monat.to(day.month()),
                     Jahresplaner::jahr.to(day.year())});
    popup_->showEntry();
  }

  bool store() {
    if (!storeShown()) return false;
    if (entries_[Jahresplaner::jahr] != shownYear_) {
      shownYear_ = int(entries_[Jahresplaner::jahr]);
      year_->setValue(shownYear_);
    }
    setplaner();
    return true;
  }

  /// Deletes the entry that the popup shows, else the selected one. A new one that was never stored just goes.
  void deleteEntry() {
    const bool shown = popup_->isVisible();
    if (shown && !WriteBuffer()) return;
    if (!shown && !entries_.go(selected_)) return;
    const QString title = shown && entries_.isNew() ? popup_->title() : entries_[Jahresplaner::kurztitel];
    if (!confirm("Den Eintrag \"" + title + "\" löschen?", YOL_LOC, Answer::No)) return;
    const bool neverStored = entries_.isNew();
    popup_->closePopup();
    dropEntry();
    if (neverStored) return setplaner();
    entries_.newtabledelete();
    entries_.newtableupdate();
    selected_ = 0;
    setplaner();
  }

  QWidget* vacationPage() {
    overview_ = new VacationOverview;
    auto* room = new QWidget;
    room->setObjectName("vacationRoom");
    overview_->setParent(room);
    overview_->move(0, 8);
    months_choice_ = vacationMonthChooser([this] { seturlaub(); });
    return ui::column(
        {ui::named("contshowurlauball", ui::row({"Monat", months_choice_, ui::stretch()})), ui::grow(room)});
  }

  /// The vacation of the chosen month, for the first employees of the branch.
  void seturlaub() {
    const int month = int(months_choice_->value().toText().toInt());
    const QDate first(shownYear(), month, 1);
    overview_->showBars(vacationBars(session(), oSettings.ShopNumber, shownYear(), month), first.daysInMonth());
  }

  Cursor<Jahresplaner> entries_;
  int shownYear_ = today().year();
  ComboBox* year_ = nullptr;
  QWidget* months_ = nullptr;
  YearEntryPopup* popup_ = nullptr;
  VacationOverview* overview_ = nullptr;
  ComboBox* months_choice_ = nullptr;
  qint64 selected_ = 0;
  QHash<qint64, Label*> markers_;
};

}  // namespace

REGISTER_WINDOW(YearPlannerWindow, windows::jahresplaner);

}  // namespace staff
