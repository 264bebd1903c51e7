/*
 * Creates, fills and stores the ear-mould orders that a window holds on a cursor. The filling
 * functions reach the fields of a side through laboratoryFields, so the same code serves right and
 * left, and their changes stay pending on the cursor. setExclusive and storeEarMouldOrders write
 * them: each opens a transaction, takes the lock on the running numbers, numbers the new rows,
 * stores and commits. That order matters, because a number read before the lock could be given
 * twice.
 */
#include "hearing/earmoulds/rules/ear_mould_orders.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/counters.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/hgauftr.h"
#include "data/typed_change.h"
#include "hearing/orders/rules/order_ear_moulds.h"

namespace hearing {
namespace {

using O = Otofax;
using L = LaboratoryFields;
constexpr auto lab = laboratoryFields;

/// The options that describe a side, in the order of its description.
constexpr Field<O, QString> L::*describing[] = {&L::system,    &L::form,     &L::material,     &L::colour,
                                                &L::additions, &L::vent,     &L::horn,         &L::surface,
                                                &L::canalPart, &L::waxGuard, &L::soundDelivery};

// Counts stored rows only. Two new orders that are both still pending are therefore given the same
// number at first, and numberNewOrders separates them.
qint64 nextRunningNumber(const Session& session) { return session.rows<O>().max(O::lf_nr) + 1; }

/// New orders are numbered as they are stored, one workstation at a time, so that two never get the same number.
void holdRunningNumbers(const Transaction& transaction) { transaction.lock(topicOf<Otofax>(), "lf_nr"); }

/// Another workstation may have stored an order under the number that a new one was given, so new ones are numbered
/// again as they are stored.
void numberNewOrders(const Session& session, const Cursor<Otofax>& orders) {
  // The loop moves the cursor. It is put back at the end, because the callers go on reading the
  // current order.
  const qint64 current = orders[O::recid];
  // Read once and then counted up, as pending rows do not raise the stored maximum: with 40
  // stored, two new orders get 41 and 42.
  qint64 next = nextRunningNumber(session);
  for (const Record& row : orders.records()) {
    // A negative recno marks a row that has been appended but not stored yet. Stored orders keep
    // their number.
    if (row.recno() >= 0 || !orders.locate(O::recid == row.value(O::recid).as<qint64>())) continue;
    orders.set(O::lf_nr, next++);
  }
  orders.locate(O::recid == current);
}

/// The window read its orders when it opened, and no edit mode holds them meanwhile: what another workstation has
/// changed of them since is not overwritten.
void storePending(const Cursor<Otofax>& orders) {
  // Callers commit only after this, so a refusal also ends what they wrote earlier in the same
  // transaction.
  tellingConflict([&] { orders.newtableupdate(); },
                  "Die Otoplastik-Bestellung wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts "
                  "gespeichert; bitte verlassen Sie das Fenster mit „zurück“ und öffnen Sie es erneut.");
}

}  // namespace

Row<Otofax> newEarMouldOrder(const Session& session, qint64 olf_nr) {
  // Status "O" with basisprint "9" is the pair that setInOrder writes for an order that is in the
  // supplier order.
  Row<O> order{O::lf_nr.to(nextRunningNumber(session)), O::olf_nr.to(olf_nr),  O::datum.to(today()),
               O::filiale.to(oSettings.ShopNumber),     O::basisprint.to("9"), O::status.to("O")};
  const auto hearingAidOrder = session.find<Hgauftr>(Hgauftr::lf_nr == olf_nr);
  if (!hearingAidOrder) return order;
  // Without the customer, "Alle Daten vom Kunden" would miss the order.
  order.set(O::kd_nr, (*hearingAidOrder)[Hgauftr::kd_nr]);
  if (const auto customer = session.find<Stamm>(Stamm::kd_nr == (*hearingAidOrder)[Hgauftr::kd_nr])) {
    // vers_nr is text and becomes a number here: "00123" is kept as 123, and text that is no
    // number as 0.
    order.assign({O::kommision.to((*customer)[Stamm::name]), O::otovorname.to((*customer)[Stamm::vorname]),
                  O::otogebdat.to((*customer)[Stamm::gebdat]),
                  O::otoversnr.to((*customer)[Stamm::vers_nr].trimmed().toLongLong())});
  }
  return order;
}

QString earMouldDescription(const Cursor<Otofax>& orders, Side side) {
  QStringList options;
  // Empty options are joined too, so eleven options always give ten separating blanks.
  for (const auto member : describing) options << orders[lab(side).*member].trimmed();
  return options.join(' ');
}

void describeEarMoulds(const Cursor<Otofax>& orders) {
  if (orders.eof()) return;
  for (const Side side : bothSides) orders.set(lab(side).description, earMouldDescription(orders, side));
}

// Needs a current order; the caller has to rule out eof.
void setExclusive(Session& session, const Cursor<Otofax>& orders, const Field<Otofax, bool>& flag) {
  Transaction transaction{session};
  holdRunningNumbers(transaction);
  orders.set(flag, true);
  numberNewOrders(session, orders);
  storePending(orders);
  // Works on the table, not on the cursor, and so comes after storePending: a tick that was
  // pending on another order is stored by then and gets cleared as well.
  session.rows<O>(O::olf_nr == orders[O::olf_nr] && O::recid != orders[O::recid] && flag == true)
      .update({flag.to(false)});
  transaction.commit();
  // The update above went past the cursor, which would otherwise still show the old ticks.
  orders.requery();
}

void setInOrder(const Cursor<Otofax>& orders, bool inOrder) {
  orders.assign({O::status.to(inOrder ? "O" : ""), O::basisprint.to(inOrder ? "9" : "")});
}

// The supplier in lie belongs to the whole order, so filling one side changes it for the other
// side too. The description is not rebuilt; callers do that afterwards.
void fillFromArticle(const Cursor<Otofax>& orders, Side side, const Row<Otoartik>& article, const QString& firstUnit) {
  using A = Otoartik;
  const L& fields = lab(side);
  orders.assign({O::lie.to(article[A::se_lief]), fields.system.to(article[A::se_system]),
                 fields.form.to(article[A::se_form]), fields.material.to(article[A::se_mat]),
                 fields.vent.to(article[A::se_vent]), fields.horn.to(article[A::se_horn]),
                 fields.additions.to(article[A::se_sond]), fields.colour.to(article[A::se_farbe]),
                 fields.surface.to(article[A::se_oberfl]), fields.canalPart.to(article[A::se_zapfl]),
                 fields.waxGuard.to(article[A::se_cersch]), fields.soundDelivery.to(article[A::se_schall]),
                 fields.ordered.to(true), fields.tariffPosition.to(article[A::kkposnr]),
                 fields.price.to(article[A::vk_preis]), fields.article.to(article[A::art_nr])});
  // Unit and count are only defaults: a count of 2 stays 2, a count of 0 becomes 1. Price,
  // position and options are overwritten.
  if (orders[fields.unit].isEmpty()) orders.set(fields.unit, firstUnit);
  if (orders[fields.count] == 0) orders.set(fields.count, 1);
}

// Unlike fillFromArticle this puts the article's name bez into system, and it leaves colour, unit
// and count alone. An unknown number returns before anything is changed.
bool takeLeftArticle(const Session& session, const Cursor<Otofax>& orders, qint64 art_nr) {
  using A = Otoartik;
  const auto found = session.find<A>(A::art_nr == art_nr);
  if (!found) return false;
  const Row<A>& article = *found;
  const L& left = lab(Side::Left);
  orders.assign({left.ordered.to(true), O::lie.to(article[A::se_lief]), left.system.to(article[A::bez]),
                 left.form.to(article[A::se_form]), left.material.to(article[A::se_mat]),
                 left.vent.to(article[A::se_vent]), left.horn.to(article[A::se_horn]),
                 left.additions.to(article[A::se_sond]), left.glitter.to(article[A::se_glitter]),
                 left.pattern.to(article[A::se_muster]), left.receiver.to(article[A::se_hoerer]),
                 left.price.to(article[A::vk_preis])});
  return true;
}

void copyEarMouldSide(const Cursor<Otofax>& orders, Side from) {
  const L& source = lab(from);
  const L& target = lab(otherSide(from));
  for (const auto member : describing) orders.set(target.*member, orders[source.*member]);
  // Built from the target after the options have been copied; earlier it would describe the old
  // ones.
  orders.set(target.description, earMouldDescription(orders, otherSide(from)));
  if (from != Side::Right) return;
  // The tariff position and the side's own number are not copied.
  orders.assign({target.unit.to(orders[source.unit]), target.count.to(orders[source.count]),
                 target.price.to(orders[source.price]), target.article.to(orders[source.article]),
                 target.ordered.to(orders[source.ordered])});
}

// The hearing-aid order, the order number and the ear-mould orders are written in one transaction,
// so they are kept together or not at all.
void storeEarMouldOrders(Session& session, const Cursor<Otofax>& orders) {
  Transaction transaction{session};
  holdRunningNumbers(transaction);
  if (!orders.eof() && orders[O::redefoto]) {
    // Held as it is read, so that what it is given is what it keeps, whatever another workstation stores beside.
    if (auto order = session.rows<Hgauftr>(Hgauftr::lf_nr == orders[O::olf_nr]).firstHeld()) {
      for (const Side side : bothSides) {
        // A side that is not ticked keeps what the hearing-aid order already says about it.
        if (!orders[lab(side).ordered]) continue;
        const EarMouldFields& mould = earMouldFields(side);
        order->assign({mould.number.to(orders[lab(side).number]),
                       mould.tariffPosition.to(orders[lab(side).tariffPosition]),
                       mould.text.to(orders[lab(side).description]), mould.price.to(orders[lab(side).price])});
      }
      session.update(*order);
    }
  }
  // Given once: an order that has a number keeps it at every later storing.
  if (!orders.eof() && orders[O::oto_lf_id] == 0) orders.set(O::oto_lf_id, newEarMouldOrderNumber(session));
  numberNewOrders(session, orders);
  storePending(orders);
  transaction.commit();
}

}  // namespace hearing
