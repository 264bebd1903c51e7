/*
 * Shows one grid over one of two cursors, KaAb claims or Lotnummern lenses, and refilters it on
 * typing. The constructor sets lot_ from the arguments, and lot_ then picks the grid, the texts,
 * the buttons and the branch find() takes. In claim mode a grid activation or the Okay button
 * leads to take(), which ends the dialog with the current claim's key; the lot list offers no way
 * to choose.
 */
#include "data/tables/contactlenses/lotnummern.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/grid.h"
#include "frame/controls/text_box.h"
#include "frame/form.h"

namespace money {
namespace {

/// Finds claims by the beginning of the insured person's surname and answers the one chosen; with "LOT" it lists
/// the contact lenses delivered with a lot number instead.
class ClaimSearchWindow : public Dialog<windows::ChosenClaim> {
 public:
  // The base class is built before lot_ has a value, so the caption has to ask isLot() itself;
  // that works because isLot() is static and reads just the arguments.
  explicit ClaimSearchWindow(const windows::ClaimSearchArguments& arguments)
      : Dialog({.name = "wKassenSearch",
                .caption = isLot(arguments) ? "LOT-Nummern" : "Krankenkassendaten suchen",
                .size = {980, 520}}),
        lot_(isLot(arguments)) {
    search_ = ui::textInput("txtSuche")->hint(lot_ ? "LOT-Nummer" : "Nachname")->onType([this] { find(); });
    auto* grid = lot_ ? new Grid("grdLot", lots_,
                                 {{.caption = "LOT-Nummer", .field = Lotnummern::lot, .chars = 18},
                                  {.caption = "Kunde", .field = Lotnummern::kundename, .chars = 22},
                                  {.caption = "Linse", .field = Lotnummern::clbez, .stretch = true},
                                  {.caption = "Seite", .field = Lotnummern::seite},
                                  {.caption = "eingetragen", .field = Lotnummern::eintragdat},
                                  {.caption = "verwendbar bis", .field = Lotnummern::expire}})
                      : new Grid("grdKaAb", claims_,
                                 {{.caption = "Name", .field = KaAb::kaname, .chars = 18},
                                  {.caption = "Vorname", .field = KaAb::kavorname, .chars = 14},
                                  {.caption = "geboren", .field = KaAb::kagebdat},
                                  {.caption = "Kasse", .field = KaAb::kasse, .chars = 10},
                                  {.caption = "Zeitraum", .field = KaAb::monat, .chars = 12},
                                  {.caption = "Jahr", .field = KaAb::jahr},
                                  {.caption = "Status", .field = KaAb::status},
                                  {.caption = "Rech.Nr.", .field = KaAb::rechnr, .stretch = true}});
    grid->setEmptyText(lot_ ? "Keine Linse mit dieser LOT-Nummer" : "Keine Krankenkassendaten zu diesem Namen");
    // Activating a lot row does nothing, as the dialog's answer is a claim key and a lens has
    // none.
    if (!lot_) grid->onActivated([this] { take(); });
    setContent(
        ui::column({ui::row({lot_ ? "LOT-Nummer" : "Name", search_->chars(30), ui::stretch()}), ui::grow(grid)}));
    std::vector<BarButton> buttons;
    if (!lot_)
      buttons.push_back({Cmd::Okay,
                         "übernehmen",
                         "gewählte Krankenkassendaten übernehmen",
                         [this] { take(); },
                         {},
                         [this] { return !claims_.eof(); }});
    buttons.push_back({Cmd::Close, "Schließen", "Fenster verlassen"});
    setbuttons(buttons);
    // Runs once with the empty search text, so the window opens with its order set and an empty
    // list.
    find();
  }

 private:
  static bool isLot(const windows::ClaimSearchArguments& arguments) {
    // Blanks and case don't matter: " lot " also gives the lot list.
    return arguments.subject.trimmed().toUpper() == "LOT";
  }
  void find() {
    const QString text = search_->text().trimmed();
    if (lot_) {
      lots_.neworderset(Lotnummern::by_lot);
      // An empty text would be the beginning of every lot number, so it selects nothing instead of
      // loading the table.
      lots_.setFilter(text.isEmpty() ? Condition::never() : Lotnummern::lot.beginsWith(text));
    } else {
      claims_.sortBy({KaAb::kaname, KaAb::kavorname});
      claims_.setFilter(text.isEmpty() ? Condition::never() : KaAb::kaname.beginsWith(text));
    }
  }
  void take() {
    // A grid activation doesn't pass the button's enabling condition, so the check for a current
    // row is repeated here.
    if (!claims_.eof()) finish({claims_[KaAb::ka_ab_id]});
  }

  bool lot_;
  TextBox* search_;
  Cursor<KaAb> claims_ = session().fileselect<KaAb>();
  Cursor<Lotnummern> lots_ = session().fileselect<Lotnummern>();
};

}  // namespace

REGISTER_WINDOW(ClaimSearchWindow, windows::kassensearch);

}  // namespace money
