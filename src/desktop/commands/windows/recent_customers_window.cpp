/*
 * Lists the rows of Letztdat that belong to the current branch and returns the customer number of
 * the chosen one. The grid, the enabling of the Okay button and choose() share one cursor,
 * recent_, so the row where it stands is the row that is returned. Activating a row and pressing
 * Okay both end in choose().
 */
#include "core/text.h"
#include "data/current_branch.h"
#include "data/tables/desktop/letztdat.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace desktop {
namespace {

/// The customers whom this branch has shown last, the latest first.
class RecentCustomersWindow : public Dialog<qint64> {
 public:
  RecentCustomersWindow()
      : Dialog({.name = "wPopupView", .caption = "letzte Kunden", .size = {940, 380}}),
        recent_(session().newCursor<Letztdat>(Letztdat::filiale == currentBranch() && Letztdat::kd_nr > 0)) {
    using L = Letztdat;
    // The order is set before first(), so that the cursor starts on the latest row and Okay offers
    // that customer at once.
    recent_.neworderset(L::latest_first);
    recent_.first();
    const auto name = [](const Record& row) { return joinFilled({row[L::name], row[L::vorname], row[L::titel]}); };
    const auto town = [](const Record& row) { return joinFilled({row[L::plz], row[L::ort]}); };
    auto* list = new Grid("grdLetzte", recent_,
                          {{.caption = "Name", .value = name, .chars = 24, .stretch = true},
                           {.caption = "geboren", .field = L::gebdat},
                           {.caption = "Straße", .field = L::strasse, .chars = 20},
                           {.caption = "Ort", .value = town, .chars = 18},
                           {.caption = "Telefon", .field = L::telefon, .chars = 15},
                           {.caption = "Auftrag vom", .field = L::auftrdat}});
    setContent(list->onActivated([this] { choose(); })->setEmptyText("Es wurde noch kein Kunde angezeigt."));
    // With an empty list the cursor is at eof and Okay stays disabled, because choose() reads the
    // current row without a check of its own.
    setbuttons(
        {{Cmd::Okay, "auswählen", "Kunden anzeigen", [this] { choose(); }, {}, [this] { return !recent_.eof(); }},
         {Cmd::Back, "abbrechen", "zurück"}});
    list->setFocus();
  }

 private:
  void choose() { finish(recent_[Letztdat::kd_nr]); }

  Cursor<Letztdat> recent_;
};

}  // namespace

REGISTER_WINDOW(RecentCustomersWindow, windows::popupview);

}  // namespace desktop
