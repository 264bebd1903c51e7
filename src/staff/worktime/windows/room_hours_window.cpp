/*
 * Lets the user choose a fitting room and edit its hours by hand or copy them from the shop's
 * opening hours. RoomHoursPanel holds the boxes and buttons: the boxes are bound to the hours
 * cursor, while the buttons call back into RoomHoursWindow, which looks up the period and sets
 * both fields. Choosing a room moves that cursor through showRoom, so the panel works on whichever
 * record it stands on. Save stores the cursor, or reverts it and shows the room again.
 */
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/calendar/raumzuteilung.h"
#include "data/typed_change.h"
#include "frame/contracts/staff.h"
#include "frame/controls/grid.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "staff/worktime/rules/room_hours.h"

namespace staff {
namespace {

// Weekdays count from 1 for Monday, so the loops run from 1 to 6 and Sunday is not offered.
constexpr int saturday = 6;

/// A room's hours from Monday to Saturday. Each day can take the branch's opening hours of the chosen block, and all
/// six at once.
class RoomHoursPanel : public QWidget {
 public:
  using SetHours = std::function<void(int weekday, bool allDays, bool set)>;

  RoomHoursPanel(const Cursor<Raumzuteilung>& room, SetHours setarbzeit) : setarbzeit_(std::move(setarbzeit)) {
    setObjectName("contraumarbzeit");
    std::vector<std::vector<ui::Item>> rows{{{}, "von", "bis"}};
    const QStringList days{"MO", "DI", "MI", "DO", "FR", "SA"};
    for (int weekday = 1; weekday <= saturday; ++weekday) {
      // Prefix plus "von" or "bis" is the field name, and the result of find is dereferenced at
      // once. The table must therefore have both fields for each of the six days.
      const QString prefix = roomDayPrefix(weekday);
      // The list of names counts from 0, so weekday 3 reads days[2], "MI". The button captures
      // weekday by value because it is clicked after the loop has ended.
      rows.push_back({days[weekday - 1], ui::edit(room, *room.table().find(prefix + "von"))->chars(6),
                      ui::edit(room, *room.table().find(prefix + "bis"))->chars(6),
                      ui::button("cmd" + prefix + "von", "->", [this, weekday] {
                        setarbzeit_(weekday, false, true);
                      })->tip("Öffnungszeit des Tages übernehmen")});
    }
    Button* all = ui::button("cmdblock", "SET", [this] { everyDay(true); })->tip("alle Tage setzen");
    // Choosing a block changes only the caption of the button for all days. Hours are copied when
    // a button is pressed, using the block chosen by then.
    block_ = ui::optionInput("opgblock", numberedChoices({"Block 1", "Block 2"}))->onChange([all] {
      all->setText("v SET v");
    });
    ui::fill(this, ui::column(
                       {ui::table(rows), ui::row({block_, ui::stretch()}),
                        ui::row({all, ui::button("cmdclear", "X", [this] { everyDay(false); })->tip("alle Tage leeren"),
                                 ui::stretch()})}));
  }

  int block() const { return int(block_->value().toInt()); }

 private:
  // Setting and clearing all days both go through the callback once per day, the same way a single
  // day's button does.
  void everyDay(bool set) {
    for (int weekday = 1; weekday <= saturday; ++weekday) setarbzeit_(weekday, true, set);
  }

  SetHours setarbzeit_;
  OptionGroup* block_ = nullptr;
};

/// The fitting rooms, each with its working hours.
class RoomHoursWindow : public Form {
 public:
  RoomHoursWindow() : Form({.name = "wRaumzuteilung", .caption = "Termin Perioden", .size = {760, 460}}) {}

 private:
  /// The rooms are those of the room planner, which a shop may not have set up.
  bool Init() override {
    // Checked before rooms_ is opened on this table.
    if (!session().database().hasTable(tableOf<Raumdata>()->name)) {
      inform("Es sind noch keine Anpassräume angelegt.");
      return false;
    }
    // Both cursors must be assigned before the panel and the grid are built, since those are bound
    // to them.
    rooms_ = session().fileselect<Raumdata>();
    hours_ = session().fileselect<Raumzuteilung>();
    // The allDays flag is dropped here: a day is treated alike whether its own button or everyDay
    // asked for it.
    panel_ = new RoomHoursPanel(hours_, [this](int weekday, bool, bool set) { setarbzeit(weekday, set); });
    auto* list = new Grid("grdRaum", rooms_, {{.caption = "Raum", .field = Raumdata::raum, .stretch = true}});
    list->onRowChanged([this] { showRoom(); });
    ui::editableWhen(panel_, [this] { return !rooms_.eof(); });
    setContent(ui::row({ui::grow(list), ui::group("Arbeitszeiten", panel_)}));
    setbuttons({{Cmd::SaveBack, "speichern und zurück", "übernehmen"}, {Cmd::Back, "zurück", "verwerfen"}});
    // The handler above answers row changes; this call brings up the hours of the room the list
    // starts on.
    showRoom();
    return true;
  }

  /// Every room has one record of hours, made when it is first chosen and joined when it is stored.
  void showRoom() {
    // With no room the hours cursor goes to its end as well, which also makes setarbzeit return
    // without writing.
    if (rooms_.eof()) return hours_.goEof();
    const QString room = rooms_[Raumdata::raum];
    if (hours_.locate(Raumzuteilung::raum == room)) return;
    hours_.newappendblank();
    // locate searches by this field, so the new record needs it at once. Without it, choosing the
    // room again would not find the record and would append another.
    hours_.set(Raumzuteilung::raum, room);
  }

  bool Save() override {
    storeOrShowStored(
        [&] {
          tellingConflict(
              [&] { storeRoomHours(session(), hours_); },
              "Die Arbeitszeiten dieses Raums wurden inzwischen an einem anderen Arbeitsplatz für dieselben Tage "
              "gespeichert. Sie werden jetzt so gezeigt, wie sie dort gespeichert wurden; hier wurde nichts "
              "gespeichert.");
        },
        [&] {
          // The revert may take away a record that was only just appended, so showRoom has to find
          // or make the chosen room's record again.
          hours_.ftablerevert();
          showRoom();
        });
    return true;
  }

  void setarbzeit(int weekday, bool set) {
    if (hours_.eof()) return;
    // Clearing is the same two writes with a pair of empty strings. Otherwise the period is looked
    // up for the shop in the settings, this weekday and the block chosen in the panel.
    const auto [from, to] =
        set ? openingPeriod(session(), oSettings.ShopNumber, weekday, panel_->block()) : std::pair<QString, QString>{};
    const QString prefix = roomDayPrefix(weekday);
    hours_.setValue(*hours_.table().find(prefix + "von"), from);
    hours_.setValue(*hours_.table().find(prefix + "bis"), to);
  }

  Cursor<Raumdata> rooms_;
  Cursor<Raumzuteilung> hours_;
  RoomHoursPanel* panel_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(RoomHoursWindow, windows::raumzuteilung);

}  // namespace staff
