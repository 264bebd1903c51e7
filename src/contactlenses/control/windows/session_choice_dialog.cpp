/*
 * Lets the user pick one of a customer's fitting sessions and answers with that session's number.
 * The constructor opens a cursor on the customer's rows and hands it to the grid. The cursor's
 * current row is the only record of the choice, so `take()` gets no argument and reads the number
 * straight from there.
 */
#include "contactlenses/fitting/rules/fitting_records.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace contactlenses {
namespace {

using D = Prtanpday;

/// The customer's fitting sessions, newest first, to take the lenses of one.
class SessionChoiceDialog : public Dialog<QString> {
 public:
  explicit SessionChoiceDialog(const windows::SessionChoiceArguments& arguments)
      : Dialog({.name = "wPrtClData", .caption = "Kontaktlinsendaten zuweisen"}),
        sessions_(session().newCursor<Prtanpday>(D::kd_nr == arguments.kd_nr)) {
    // Sessions of one day share `wann`, so `zeit` has to break the tie for the later one to stand
    // first.
    sessions_.sortBy({D::wann.descending(), D::zeit.descending()});
    const auto lenses = [](const Record& row) { return lensColumn(row, true); };
    auto* list = new Grid("grdAnpassday", sessions_,
                          {{.caption = "Datum", .field = D::wann},
                           {.caption = "Linsen", .value = lenses, .chars = 40, .stretch = true},
                           {.caption = "R-sph", .field = D::refsph_r, .chars = 6},
                           {.caption = "R-cyl", .field = D::refcyl_r, .chars = 6},
                           {.caption = "L-sph", .field = D::refsph_l, .chars = 6},
                           {.caption = "L-cyl", .field = D::refcyl_l, .chars = 6},
                           {.caption = "Probe-Id", .field = D::anpday_nr, .chars = 8}});
    list->setEmptyText("Keine Probelinsen zu diesem Kunden");
    list->onActivated([this] { take(); });
    setContent(list);
    setbuttons({{Cmd::Okay,
                 "übernehmen",
                 "die Linsen dieser Sitzung übernehmen",
                 [this] { take(); },
                 {},
                 [this] { return !sessions_.eof(); }},
                {Cmd::Back, "abbrechen", "nichts übernehmen"}});
  }

 private:
  // Both the activated row and the button end here. With no current row the dialog stays open
  // instead of answering with an empty number.
  void take() {
    if (!sessions_.eof()) finish(sessions_[D::anpday_nr]);
  }

  Cursor<Prtanpday> sessions_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::SessionChoiceDialog, windows::prtcldata,
                [] { return windows::SessionChoiceArguments{.kd_nr = 100001}; });
