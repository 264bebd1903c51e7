/*
 * Fills the ear-mould fields on the two sides of a hearing-aid order, from a laboratory order, a
 * catalogue article or the other ear, and empties them again. The side's fields come from
 * `earMouldFields`, so right and left run through the same code. Assignments go to the caller's
 * cursor and no function here stores the row, so the caller has to. A laboratory order overwrites
 * with filled values alone, whereas an article or the other ear overwrites with empty ones too.
 */
#include "hearing/orders/rules/order_ear_moulds.h"

#include "data/assignments.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "stock/lookup/rules/article_lookup.h"

namespace hearing {

std::optional<Row<Otofax>> currentEarMouldOrder(const Session& session, qint64 lf_nr) {
  // An order has few laboratory orders: read at once, the newest first.
  const Rows<Otofax> orders = session.rows<Otofax>(Otofax::olf_nr == lf_nr).reversed().all();
  // The list runs backwards, so the newest marked order wins: of 1 marked, 2 marked and 3 unmarked
  // the answer is 2. With none marked it is 3, the front of the list.
  const auto worn = std::ranges::find_if(orders, [](const Row<Otofax>& order) { return order[Otofax::reaktuell]; });
  if (worn != orders.end()) return *worn;
  return orders.empty() ? std::nullopt : std::optional(orders.front());
}

void saveototoauftrag(const Cursor<Hgauftr>& order, const Row<Otofax>& laboratoryOrder) {
  const auto copy = [&](const Field<Otofax, QString>& from, const Field<Hgauftr, QString>& to) {
    if (!laboratoryOrder[from].isEmpty()) order.set(to, laboratoryOrder[from]);
  };
  for (const Side side : bothSides) {
    const LaboratoryFields& from = laboratoryFields(side);
    const EarMouldFields& to = earMouldFields(side);
    copy(from.number, to.number);
    copy(from.tariffPosition, to.tariffPosition);
    // The laboratory order has a single `lie`, so both sides get the same supplier.
    copy(Otofax::lie, to.supplier);
    copy(from.description, to.text);
    copy(from.additions, to.additions);
    copy(from.form, to.form);
    copy(from.material, to.material);
    copy(from.vent, to.vent);
    copy(from.horn, to.horn);
    // The order charges the mould at the laboratory's price, as the account books it.
    if (!laboratoryOrder[from.price].isZero()) order.set(to.price, laboratoryOrder[from.price]);
  }
}

// Only builds the assignments; the caller applies them. Text, description and tariff position are
// not among them, so `takeCatalogueMould` sets those itself.
std::vector<Assignment> mouldAttributes(const EarMouldFields& mould, const Row<Otoartik>& article) {
  using A = Otoartik;
  return {mould.supplier.to(article[A::se_lief]),       mould.kind.to(article[A::se_art]),
          mould.form.to(article[A::se_form]),           mould.material.to(article[A::se_mat]),
          mould.specialVersion.to(article[A::se_sond]), mould.colour.to(article[A::se_farbe]),
          mould.vent.to(article[A::se_vent]),           mould.horn.to(article[A::se_horn]),
          mould.surface.to(article[A::se_oberfl]),      mould.canalPart.to(article[A::se_zapfl]),
          mould.waxGuard.to(article[A::se_cersch]),     mould.soundDelivery.to(article[A::se_schall]),
          mould.price.to(article[A::vk_preis])};
}

bool takeCatalogueMould(const Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number) {
  using A = Otoartik;
  const auto found = stock::catalogueEarMould(session, number);
  // Left before the first assignment, so an unknown number leaves the side as it was.
  if (!found) return false;
  const Row<A>& article = *found;
  const EarMouldFields& mould = earMouldFields(side);
  order.assign({mould.text.to(article[A::bez]), mould.description.to(article[A::bez]),
                mould.tariffPosition.to(article[A::kkposnr])});
  order.assign(mouldAttributes(mould, article));
  return true;
}

void copyEarMould(const Cursor<Hgauftr>& order, Side from) {
  using M = EarMouldFields;
  // One list of member pointers serves for reading one side and writing the other. The braces
  // deduce a single type, so a field of another type cannot join the list. Number, text, tariff
  // position and price are not in it: the other ear keeps its own.
  for (const auto member : {&M::supplier, &M::description, &M::form, &M::material, &M::vent, &M::horn, &M::additions,
                            &M::specialVersion, &M::kind, &M::colour, &M::surface, &M::waxGuard, &M::canalPart,
                            &M::soundDelivery, &M::acoustician, &M::group, &M::make}) {
    order.set(earMouldFields(otherSide(from)).*member, order[earMouldFields(from).*member]);
  }
}

void clearEarMould(const Cursor<Hgauftr>& order, Side side) {
  const EarMouldFields& mould = earMouldFields(side);
  // Form, material, vent and the other attributes stay on the side.
  order.assign(emptied({mould.number, mould.additions, mould.text, mould.tariffPosition, mould.price}));
}

}  // namespace hearing
