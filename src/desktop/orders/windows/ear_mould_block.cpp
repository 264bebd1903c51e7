/*
 * Builds the two-sided ear-mould table of a hearing-aid order and lets some of its boxes change
 * between two records. Boxes made by `sharedBox` begin on the order and are remembered in
 * `shared_`; `showOrder` looks for the current laboratory order and binds them to it, or back to
 * the order. The position of `laboratory_` also tells the number boxes whether a catalogue mould
 * may be taken. The other boxes stay on the order. Each side's button opens a menu whose commands
 * change the order through the hearing rules or open further windows.
 */
#include "desktop/orders/windows/ear_mould_block.h"

#include "core/text.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "desktop/orders/windows/side_details.h"
#include "frame/contracts/hearing.h"
#include "hearing/orders/rules/order_ear_moulds.h"

namespace desktop {
namespace {

// Both give the fields for a side: `mould` those in the order, `ordered` their counterparts in the
// laboratory order.
constexpr auto mould = earMouldFields;
constexpr auto ordered = laboratoryFields;

}  // namespace

EarMouldBlock::EarMouldBlock(Desktop& desk)
    : Block(desk, "contbroto1"), laboratory_(desk.session.fileselectAtEof<Otofax>()) {
  const Cursor<Hgauftr> order = desk.hgauftr;
  // A catalogue number fills a side that is still empty.
  const auto lookingUp = [&](TextBox* box, Side side) {
    // Runs on a typed number or tariff position. Both conditions keep what is there: with a
    // laboratory order in the boxes nothing is looked up, and a side whose text is filled is not
    // overwritten. The typed value is returned unchanged either way. The cursor and the side are
    // captured by value because the validator runs long after the constructor has returned.
    return box->validate([this, order, side](const Value& typed) {
      if (laboratory_.eof() && isBlank(order[mould(side).text])) {
        hearing::takeCatalogueMould(this->desk.session, order, side, typed.toText());
      }
      return typed;
    });
  };
  const auto text = [&](Field<Hgauftr, QString> EarMouldFields::*member) {
    // `member` is a parameter of the outer lambda, which has returned by the time a cell is made,
    // so the inner one has to hold it by value.
    return [=](Side side) { return ui::edit(order, mould(side).*member)->chars(10); };
  };
  setContent(sideTable(
      {{"Nummer",
        [&](Side side) { return lookingUp(sharedBox(mould(side).number, ordered(side).number)->chars(11), side); }},
       {"Otoplastik",
        [&](Side side) { return ui::grow(sharedBox(mould(side).text, ordered(side).description)->chars(8)->wide()); }},
       {"Form", text(&EarMouldFields::form)},
       {"Material", text(&EarMouldFields::material)},
       {"Bemerkung", text(&EarMouldFields::additions)},
       {"Pos.-Nr.",
        [&](Side side) {
          return lookingUp(sharedBox(mould(side).tariffPosition, ordered(side).tariffPosition)->chars(9), side);
        }},
       // What the order charges, which its totals and its account book; a laboratory's price becomes it when its
       // mould is taken into the order.
       {"Preis", [&](Side side) { return amountBox(order, mould(side).price); }},
       {"", [&](Side side) {
          return smallIconButton(side == Side::Right ? "cmdOtoR" : "cmdOtoL", "three-dots",
                                 "Otoplastik bestellen, weitere Daten, entfernen", [this, side] { offerMenu(side); });
        }}}));
}

// Makes the box on the order's field and notes both fields, so that `showOrder` can bind it to
// either record later.
TextBox* EarMouldBlock::sharedBox(const FieldInfo& ofOrder, const FieldInfo& ofLaboratory) {
  TextBox* box = ui::edit(desk.hgauftr, ofOrder);
  shared_.push_back({box, ofOrder, ofLaboratory});
  // Totals and account read the order, so it gets what is typed into the laboratory order too.
  return box->onChange([this, box, ofOrder] { desk.hgauftr.setValue(ofOrder, box->value()); });
}

void EarMouldBlock::showOrder() {
  const auto current = hearing::currentEarMouldOrder(desk.session, desk.order().lf_nr);
  if (current) {
    laboratory_.go(current->recno());
  } else {
    // The end position is the sign for "no laboratory order" that the validators test, so it must
    // be set here and not left on the last order's record.
    laboratory_.goEof();
  }
  const AnyCursor source = current ? AnyCursor(laboratory_) : AnyCursor(desk.hgauftr);
  for (const SharedBox& shared : shared_) {
    // A box already on this cursor is left alone. Between two orders that both have a laboratory
    // order, only `laboratory_` moves; binding and colour change only when the source does.
    if (shared.box->boundCursor() == source) continue;
    shared.box->bind(source, current ? shared.ofLaboratory : shared.ofOrder);
    setColours(shared.box, current ? QColor(255, 234, 213) : QColor());
  }
}

void EarMouldBlock::offerMenu(Side side) {
  // Turns a hearing rule into a menu command that runs within `whileEditing` and gets the side
  // whose button was pressed.
  const auto editing = [this, side](void (*change)(const Cursor<Hgauftr>&, Side)) {
    return [=, this] { whileEditing(desk, [&] { change(desk.hgauftr, side); }); };
  };
  popup({{"Otoplastik bestellen …", [this] { orderEarMoulds(desk); }},
         {"Weitere Daten der Otoplastik …", [this] { showDetails(); }},
         {"Ausführung auf die andere Seite kopieren", editing(hearing::copyEarMould)},
         {},
         {"Aus dem Auftrag entfernen", editing(hearing::clearEarMould)}});
}

void EarMouldBlock::showDetails() {
  using M = EarMouldFields;
  // Bound to the order even while the shared boxes show the laboratory order.
  const auto group = [this](const QString& title, const std::vector<SideDetail>& details) {
    return ui::group(title, detailTable(desk.hgauftr, details));
  };
  // The qualification is needed: inside the class the plain name finds the member, which takes no
  // arguments.
  desktop::showDetails(desk, "Otoplastik",
                       ui::row({group("Artikel", {{"Lieferant", mould, &M::supplier},
                                                  {"Bezeichnung", mould, &M::description},
                                                  {"Art", mould, &M::kind},
                                                  {"Gruppe", mould, &M::group},
                                                  {"Machart", mould, &M::make},
                                                  {"Sonderausführung", mould, &M::specialVersion},
                                                  {"Akustiker", mould, &M::acoustician}}),
                                group("Ausführung", {{"Farbe", mould, &M::colour},
                                                     {"Oberfläche", mould, &M::surface},
                                                     {"Belüftung", mould, &M::vent},
                                                     {"Horn", mould, &M::horn},
                                                     {"Zapfen", mould, &M::canalPart},
                                                     {"Cerumenschutz", mould, &M::waxGuard},
                                                     {"Schallzuführung", mould, &M::soundDelivery}})}));
}

}  // namespace desktop
