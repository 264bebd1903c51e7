/*
 * Shows the waiting customers in a grid and lets the user mark the current one as no longer
 * waiting, by button or right click. The rows come from the session through reread, which runs on
 * construction, on each activation and after each marking, so the list follows changes made
 * elsewhere once the window is activated again.
 */
#include "calendar/rooms/rules/rooms.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/ui.h"

namespace calendar {
namespace {

/// The waiting room: every customer who still waits, for whom and since which appointment.
class WaitingRoomWindow : public Form {
 public:
  WaitingRoomWindow() : Form({.name = "wWartezimmer", .caption = "Warteraum"}), waiting_(workingList<Wartezimmer>()) {
    grid_ = new Grid("grdWartezimmer", waiting_,
                     {{.caption = "Mitarbeiter", .field = Wartezimmer::employ, .chars = 6},
                      {.caption = "Name", .field = Wartezimmer::wartename, .chars = 30, .stretch = true},
                      {.caption = "Termin", .field = Wartezimmer::warttermin, .chars = 6}});
    grid_->setEmptyText("Niemand wartet.");
    grid_->onRightClick([this](int) {
      // The menu appears only when there is a current row; on an empty list a right click does
      // nothing.
      if (!waiting_.eof()) popup({{"Termin erledigt!", [this] { done(); }}});
    });
    setContent(ui::grow(grid_));
    setbuttons(
        {{Cmd::Lts01, "Termin erledigt!", "Der gewählte Kunde wartet nicht mehr", [this] { done(); }, "check2-circle"},
         {Cmd::Close, "schließen", "schließen"}});
    reread();
  }

 private:
  void Activate() override { reread(); }

  void reread() {
    waiting_.setRows(waiting(session()));
    grid_->refresh();
  }

  // Button and menu both end here. The button can be pressed on an empty list, hence the check for
  // eof.
  void done() {
    if (waiting_.eof()) return;
    // The record number is copied before the marking, so that the call does not depend on the
    // cursor, whose rows reread then replaces.
    const qint64 recno = waiting_.row().recno();
    guarded([&] { markWaitingDone(session(), recno); });
    reread();
  }

  Cursor<Wartezimmer> waiting_;
  Grid* grid_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::WaitingRoomWindow, windows::wartezimmer);
