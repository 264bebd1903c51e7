/*
 * Shows the claims of one order in a grid and ends with one of three outcomes. Taking a row
 * returns its two amounts, "keine" returns the clears flag without amounts, and closing returns no
 * choice. Button and grid activation both go through take(), which reads the row the shared cursor
 * stands on.
 */
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace money {
namespace {

/// Lists the claims of an order and answers the shares of the one chosen, or that the order is to have none.
class ClaimChoiceWindow : public Dialog<windows::ClaimShares> {
 public:
  explicit ClaimChoiceWindow(const windows::CustomerOrder& arguments)
      : Dialog({.name = "wKa_abwahl", .caption = "Krankenkassendaten auswählen", .size = {720, 360}}) {
    // The id as second key keeps claims of the same date in a fixed order.
    claims_.sortBy({KaAb::datum, KaAb::ka_ab_id});
    claims_.setFilter(KaAb::lf_nr == arguments.order.lf_nr);
    auto* grid = new Grid("grdKaAb", claims_,
                          {{.caption = "Datum", .field = KaAb::datum},
                           {.caption = "Kasse", .field = KaAb::kasse, .stretch = true},
                           {.caption = "Status", .field = KaAb::status},
                           {.caption = "Kassenanteil", .field = KaAb::za_betrag, .chars = 12},
                           {.caption = "Eigenanteil", .field = KaAb::sbsum, .chars = 12}});
    grid->setEmptyText("Zu diesem Auftrag gibt es keine Krankenkassendaten");
    grid->onActivated([this] { take(); });
    setContent(ui::column({"Welche Krankenkassendaten bestimmen die Anteile des Auftrags?", ui::grow(grid)}));
    // The last entry is the condition for offering the button, so an order without claims leaves
    // just "keine" and "abbrechen" usable.
    setbuttons({{Cmd::Okay,
                 "übernehmen",
                 "Kassen- und Eigenanteil dieser Krankenkassendaten in den Auftrag übernehmen",
                 [this] { take(); },
                 {},
                 [this] { return !claims_.eof(); }},
                {Cmd::Remove, "keine", "Kassen- und Eigenanteil im Auftrag auf 0,00 setzen",
                 [this] { finish({.clears = true}); }},
                {Cmd::Close, "abbrechen", "Auftrag unverändert lassen"}});
  }

 private:
  // The test is repeated here because grid activation does not pass through the button's
  // condition. A row with za_betrag 120.00 and sbsum 10.00 answers retbetrag 120.00 and
  // retsbbetrag 10.00.
  void take() {
    if (!claims_.eof()) finish({.retbetrag = claims_[KaAb::za_betrag], .retsbbetrag = claims_[KaAb::sbsum]});
  }

  Cursor<KaAb> claims_ = session().fileselect<KaAb>();
};

}  // namespace

REGISTER_WINDOW(ClaimChoiceWindow, windows::ka_abwahl);

}  // namespace money
