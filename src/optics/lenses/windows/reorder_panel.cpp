/*
 * Lets the user note which earlier order, and which side of it, an order's lenses refer to. The
 * constructor binds its boxes to one private cursor, which showOrder then places on the order's
 * stored reference or on a new blank one. Saving writes that cursor's record and then calls the
 * saved callback.
 */
#include "optics/lenses/windows/reorder_panel.h"

#include "data/one_record.h"
#include "data/typed_change.h"
#include "frame/edited_in_place.h"

namespace optics {

ReorderPanel::ReorderPanel(Session& session, std::function<void()> saved) : reference_(session.newCursor<Reorder>()) {
  setObjectName("contreorder1");
  const auto shown = [this](const FieldInfo& field, const char* name) {
    return ui::display(reference_, field)->named(name);
  };
  auto* side = ui::edit(reference_, Reorder::seite)
                   ->named("tstxtseite")
                   ->chars(2)
                   ->upperCase()
                   ->validate([](const Value& typed) {
                     if (!QString("RLB").contains(typed.toText().toUpper()))
                       throw Refusal("Bitte R, L oder B eingeben.");
                     return typed;
                   });
  // The button's handler keeps a reference to the session, which therefore has to outlive the
  // panel; the callback is copied.
  auto* save = ui::button("cmdsave", "speichern", [this, &session, saved] {
    // An order has one reference: where another workstation stored it meanwhile, what is typed here joins it.
    storeOrShowStored(
        [&] {
          tellingConflict([&] { storeJoiningMeanwhile(session, reference_); },
                          "Der Bezug dieses Auftrags wurde inzwischen an einem anderen Arbeitsplatz anders "
                          "gespeichert. Er wird jetzt so gezeigt, wie er dort gespeichert wurde; hier wurde nichts "
                          "gespeichert.");
        },
        [&] {
          // What was typed is dropped before the cursor moves, so that the boxes show the stored
          // reference and not the pending input.
          reference_.ftablerevert();
          reference_.first();
        });
    saved();
  });
  auto* order = ui::fields({{"Filiale", shown(Reorder::filiale, "tstxtfiliale")},
                            {"Datum", shown(Reorder::datum, "Tstxtdatum")},
                            {"Kd_Nr", shown(Reorder::kd_nr, "tstxtkd_nr")},
                            {"Lf_Nr", shown(Reorder::lf_nr, "tstxtlf_nr")},
                            {"Kunde", shown(Reorder::name, "tstxtname")}});
  auto* reference = ui::column(
      {"Bitte hier die Auftragsnummer der Bestellung\nauf die sich diese Brillengläser beziehen",
       ui::row({ui::edit(reference_, Reorder::lf_nrzuvor)->named("tstxtlf_nrzuvor")->blankZero()->keep(earlierOrder_),
                "Seite: (R/L/B)", side})});
  ui::fill(this,
           ui::column({ui::group({}, ui::column({order, reference})), ui::row({ui::stretch(), save->primary()})}));
}

// Order 4711 with a stored reference shows that one; without one, a blank record is appended and
// filled from the order. It stays unsaved until the button is pressed.
void ReorderPanel::showOrder(const Row<OrderHead>& order) {
  reference_.setFilter(Reorder::lf_nr == order[OrderHead::lf_nr]);
  if (reference_.eof()) {
    reference_.newappendblank();
    reference_.copyFrom(order);
    // Set after the copy, so that the reference carries the day it is made, whatever date the
    // order brings along.
    reference_.set(Reorder::datum, today());
  }
  show();
  earlierOrder_->setFocus();
}

}  // namespace optics
