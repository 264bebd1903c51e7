#include "optics/lenses/rules/lens_order.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/workstations.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/spectacle_fields.h"
#include "optics/refraction/rules/prism_records.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace optics {
namespace {

using suppliers::OrderChannel;

Pair pairOf(const Cursor<Bestell>& line) { return Pair(line[Bestell::brille]); }

Query<Fsgdaten> centrationOf(const Session& session, const Cursor<Bestell>& line) {
  return session.rows<Fsgdaten>(Fsgdaten::lf_nr == line[Bestell::lf_nr] && Fsgdaten::brille == line[Bestell::brille]);
}

void takePrescription(const Cursor<Bestell>& line, const Record& order, Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  const EyeFields& eye = eyeFields(pairOf(line), side);
  const EyePrism prism = completed(readPrism(order, pairPrismColumns(pairOf(line), side)), side);
  // Resolved one by one, so that a missing base means here what it means in the order's resulting prism.
  EyePrism horizontal = prism, vertical = prism;
  horizontal.vertical = vertical.horizontal = 0;
  const bool isDecentred = order[pairFields(pairOf(line)).prismMode].startsWith("Dez");
  line.assign({lens.sphere.to(order[eye.sphere]), lens.cylinder.to(order[eye.cylinder]), lens.axis.to(order[eye.axis]),
               lens.addition.to(order[eye.addition]), lens.pd.to(order[eye.pd]),
               lens.fittingHeight.to(leadingNumber(order[eye.fittingHeight])),
               lens.prismCode.to(prism.hasComponents() ? (isDecentred ? "D" : "P") : ""),
               lens.horizontalPrism.to(prism.horizontal), lens.verticalPrism.to(prism.vertical),
               lens.horizontalBase.to(resolved(horizontal, side).angle),
               lens.verticalBase.to(resolved(vertical, side).angle)});
}

void takeFrame(const Cursor<Bestell>& line, const Row<Fsgdaten>& centration) {
  line.set(Bestell::formdaten, centration[Fsgdaten::formfdaten]);
  for (const Assignment& measure :
       {Bestell::hsa.to(centration[Fsgdaten::fsghsa]), Bestell::fsgink.to(centration[Fsgdaten::fsgink]),
        Bestell::fsgsbw.to(centration[Fsgdaten::fsgsbw])}) {
    if (!measure.value.isEmpty()) line.assign({measure});
  }
}

void requireLenses(const LensChoice& choice) {
  if (!choice.line[Bestell::rglas] && !choice.line[Bestell::lglas])
    throw Refusal("Bitte mindestens ein Glas zur Bestellung markieren.");
  for (const Side side : bothSides) {
    const OrderedLensFields& lens = orderedLensFields(side);
    if (choice.line[lens.isOrdered] && isBlank(choice.line[lens.code]) && isBlank(choice.line[lens.name]))
      throw Refusal(QString("Bitte das %1 Glas wählen oder eingeben.").arg(side == Side::Right ? "rechte" : "linke"));
  }
}

/// What the order takes of the line, for each of its tables.
using OrderFields = std::map<TablePtr, std::vector<Assignment>>;

/// The centration record gets them too, since the order's distances are read back from there.
void writePrescription(Session& orders, OrderFields& order, const Cursor<Bestell>& line, Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  const EyeFields& eye = eyeFields(pairOf(line), side);
  const Decimal pd = line[lens.pd], height = line[lens.fittingHeight];
  auto& head = order[tableOf<Auftrag>()];
  head.insert(head.end(), {eye.sphere.to(line[lens.sphere]), eye.cylinder.to(line[lens.cylinder]),
                           eye.axis.to(line[lens.axis]), eye.addition.to(line[lens.addition]), eye.pd.to(pd),
                           eye.fittingHeight.to(height.isZero() ? "" : formatFixed(height, 4, 1))});
  const bool isRight = side == Side::Right;
  centrationOf(orders, line)
      .update({(isRight ? Fsgdaten::fsgpdr : Fsgdaten::fsgpdl).to(pd),
               (isRight ? Fsgdaten::fsgehr : Fsgdaten::fsgehl).to(height)});
}

/// A lens that is no longer ordered is taken out of the order.
void writeLens(OrderFields& order, const LensChoice& choice, Side side) {
  const LensFields& sold = lensFields(pairOf(choice.line), side);
  const auto write = [&](const TablePtr& table, const Assignment& entry) {
    const bool isOrdered = choice.line[orderedLensFields(side).isOrdered];
    auto& fields = order[table];
    for (const Assignment& value : isOrdered ? std::vector{entry} : emptied({entry.field})) fields.push_back(value);
  };
  write(tableOf<Auftrag>(), sold.text.to(choice.lens(side).description()));
  write(tableOf<Aufpreis>(), sold.price.to(choice.quote[LensQuote::salesPrice(side)]));
  write(tableOf<Auffssg>(), sold.netPurchasePrice.to(choice.netPurchasePrice(side)));
  write(tableOf<Auffssg>(), sold.bonus.to(choice.bonus(side)));
}

/// Each of the order's rows written once, held: as the lock on the order is, which no other workstation takes
/// meanwhile.
void writeOrder(Session& orders, qint64 lf_nr, const OrderFields& order) {
  for (const TablePtr& table : {tableOf<Auftrag>(), tableOf<Aufpreis>(), tableOf<Auffssg>()}) {
    const auto values = order.find(table);
    if (values == order.end()) continue;
    auto row = orders.rows<OrderKey>(table, OrderKey::lf_nr == lf_nr).firstHeld();
    if (!row) continue;
    row->assign(values->second);
    if (row->isChanged()) orders.update(*row);
  }
}

}  // namespace

Condition lineOf(qint64 lf_nr, Pair pair) { return Bestell::lf_nr == lf_nr && Bestell::brille == int(pair); }

void beginLensOrder(Session& session, LensChoice& choice, const accounts::OrderRecords& order, Pair pair,
                    const LensOrderPresets& presets) {
  const Cursor<Bestell>& line = choice.line;
  if (const auto access = session.find<LiefGl>(LiefGl::liefernr == presets.liefernr)) choice.useAccess(*access);
  line.setFilter(lineOf(order.ref.lf_nr, pair));
  if (line.last()) {
    choice.start(order.charges.value(lensFields(pair, Side::Right).price).toDecimal(),
                 order.charges.value(lensFields(pair, Side::Left).price).toDecimal());
  } else {
    line.newappendblank();
    line.assign({Bestell::lf_nr.to(order.ref.lf_nr), Bestell::brille.to(int(pair)), Bestell::kd_nr.to(order.customer()),
                 Bestell::filiale.to(order.head[OrderHead::filiale]), Bestell::rglas.to(true),
                 Bestell::lglas.to(true)});
    choice.start(0, 0);
  }
  const bool isOrdered = suppliers::isSent(line.record());
  if (!isOrdered || OrderChannel(presets.nbestart) == OrderChannel::Stock)
    renewLensOrder(session, choice, order, presets);
}

void renewLensOrder(Session& session, LensChoice& choice, const accounts::OrderRecords& order,
                    const LensOrderPresets& presets) {
  const Cursor<Bestell>& line = choice.line;
  line.assign({Bestell::kommnr.to(presets.ckommnr), Bestell::kommtext.to(presets.ckommtext),
               Bestell::datum.to(presets.ddatum), Bestell::erwdat.to(presets.derwdat)});
  // The presets offer no supplier without a catalogue, and must not cost a lens that was typed by hand.
  if (isBlank(line[Bestell::rlieferant]) || choice.lens(Side::Right).catalogue.exists())
    line.set(Bestell::rlieferant, presets.clieferant);
  suppliers::openLine(line, OrderChannel(presets.nbestart));
  for (const Side side : bothSides) takePrescription(line, order.head, side);
  if (const auto centration = centrationOf(session, line).first()) takeFrame(line, *centration);
  choice.takeSupplier(Side::Right);
}

void storeLensOrder(Session& orders, const LensChoice& choice) {
  requireLenses(choice);
  const Cursor<Bestell>& line = choice.line;
  const Record before = line.isNew() ? Row<Bestell>() : line.record().stored();
  Transaction transaction{orders};
  // The order takes the line's lenses and prescription without comparing them with what it stores: the desktop opens
  // the lens order on the order it edits under the order's lock, which no other workstation takes meanwhile. Where
  // another holds it, that one is editing the order, and its input or this one would be lost. Held until the commit,
  // so that none takes it meanwhile.
  if (const LockResult free = testLockHeld(transaction, orders, Lock::Order, line[Bestell::lf_nr]); !free)
    throw Refusal(free.refusal);
  line.assign(changeStamp(line.isNew() ? "N" : "A"));
  line.newtableupdate();
  OrderFields order;
  for (const Side side : bothSides) {
    const auto isOrdered = orderedLensFields(side).isOrdered;
    if (line[isOrdered] || before[isOrdered]) writeLens(order, choice, side);
    if (line[isOrdered] && !suppliers::isSent(line.record())) writePrescription(orders, order, line, side);
  }
  writeOrder(orders, line[Bestell::lf_nr], order);
  transaction.commit();
}

}  // namespace optics
