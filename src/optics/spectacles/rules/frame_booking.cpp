#include "optics/spectacles/rules/frame_booking.h"

#include "core/clock.h"
#include "core/label_codes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/assignments.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"
#include "data/tables/stock/wgruppen.h"
#include "data/typed_change.h"
#include "optics/spectacles/rules/centration_record.h"
#include "stock/lookup/rules/article_lookup.h"

namespace optics {
namespace {

using Item = ItemStock;

/// In fixed columns, which lists and order sheets cut apart again.
QString frameText(const Row<Item>& frame, const QString& barcode) {
  return padded(frame[Item::firm_nam], 4) + padded(frame[Item::unfirm_nam], 4) + ' ' +
         padded(frame[Item::fa_modell], 12) + padded(frame[Item::fa_farbe], 6) + ' ' +
         padded(frame[Item::fa_grosse], Item::fa_grosse.width) + ' ' + padded(frame[Item::fa_art], 5) + ' ' + barcode;
}

/// A missing purchase price is estimated with the mark-up of the frames' goods group.
std::vector<Assignment> stockData(const Session& session, const FrameFields& fields, const Row<Item>& frame) {
  Decimal purchase = frame[Item::fa_ek_prei];
  Decimal net = frame[Item::nettoek];
  const auto group = session.find<Wgruppen>(Wgruppen::kurznam.beginsWith("BF"));
  if (group && !(*group)[Wgruppen::avrohauf].isZero()) {
    if (purchase.isZero()) purchase = frame[Item::fa_vk_prei] / (*group)[Wgruppen::avrohauf];
    if (net.isZero()) net = purchase;
  }
  return {fields.articleNumber.to(frame[Item::art_nr]),
          fields.supplier.to(frame[Item::firm_nam]),
          fields.brandLine.to(frame[Item::unfirm_nam]),
          fields.model.to(frame[Item::fa_modell]),
          fields.colour.to(frame[Item::fa_farbe]),
          fields.size.to(frame[Item::fa_grosse]),
          fields.kind.to(frame[Item::fa_art]),
          fields.purchasePrice.to(purchase),
          fields.netPurchasePrice.to(net),
          fields.awPrice.to(frame[Item::fa_aw_prei]),
          fields.bonus.to(frame[Item::bonus])};
}

void setSaleDate(Session& session, Row<Item> frame, QDate date) {
  frame.set(Item::vk_datum, date).assign(changeStamp());
  // Every caller holds the frame in its transaction.
  session.update(frame);
}

/// A copied order names the frame of the order it was copied from, and that one stays sold.
bool isInAnotherOrder(const Session& session, qint64 art_nr, qint64 lf_nr) {
  return std::ranges::any_of(allFrameFields, [&](const FrameFields& fields) {
    return session.rows<Auffssg>(fields.articleNumber == art_nr && Auffssg::lf_nr != lf_nr).exists();
  });
}

const TablePtr& stockOf(qint64 art_nr) {
  return QString::number(art_nr).startsWith('2') ? tableOf<Slager>() : tableOf<Lager>();
}

/// Holds the frame that is taken and the rows of the one that it replaces in one order, by table and record number,
/// so that two workstations that swap frames between their orders wait for each other instead of each holding one
/// frame that the other needs. Answers the taken frame as it is stored now.
std::optional<Record> holdWithReplaced(Session& session, const Row<Item>& frame, qint64 replaced) {
  std::vector<std::pair<TablePtr, qint64>> rows{{frame.tablePtr(), frame.recno()}};
  if (replaced != 0) {
    for (const Row<Item>& row : session.rows<Item>(stockOf(replaced), Item::art_nr == replaced).all())
      rows.emplace_back(row.tablePtr(), row.recno());
  }
  std::ranges::sort(rows, {}, [](const auto& row) { return std::pair(row.first->name, row.second); });
  std::optional<Record> taken;
  for (const auto& [table, recno] : rows) {
    auto held = session.hold(table, recno);
    if (table->name == frame.tablePtr()->name && recno == frame.recno()) taken = std::move(held);
  }
  return taken;
}

/// Answers the frame's row, if the stock has one. A frame that an order other than `keptBy` names stays sold.
std::optional<Row<Item>> restock(Session& session, qint64 art_nr, qint64 keptBy = 0) {
  if (art_nr == 0) return std::nullopt;
  const TablePtr& table = stockOf(art_nr);
  const Condition sold = Item::vk_datum.isFilled();
  // Two branches may hold the same number.
  for (const Condition& preferred : {sold && Item::filiale == oSettings.ShopNumber, sold, Condition()}) {
    // Held before the orders are asked: an order that takes the frame meanwhile keeps it sold.
    if (const auto frame = session.rows<Item>(table, Item::art_nr == art_nr && preferred).firstHeld()) {
      if (keptBy != 0 && isInAnotherOrder(session, art_nr, keptBy)) return std::nullopt;
      setSaleDate(session, *frame, {});
      return frame;
    }
  }
  return std::nullopt;
}

void queueLabel(Session& session, const Row<Item>& frame) {
  Row<Etlager> label;
  label.copyFrom(frame);
  label.set(Etlager::status, "O").set(Etlager::markiert, true);
  session.insert(
      label.set(Etlager::schiffer, EkSchiffer(frame[isFirm("RISTOVAL") ? Item::nettoek : Item::fa_ek_prei])));
}

/// The order's row of a table, held in the open transaction.
template <class T>
Row<T> heldRow(Session& session, qint64 lf_nr) {
  auto row = session.rows<T>(T::lf_nr == lf_nr).firstHeld();
  if (!row) throw goneMeanwhile();
  return *row;
}

}  // namespace

void fsgnumhol(Session& session, Pair pair, const Row<Auftrag>& shown, const Row<Item>& frame, const QString& barcode) {
  const FrameFields& fields = frameFields(pair);
  const qint64 lf_nr = shown[Auftrag::lf_nr];
  Transaction transaction{session};
  // Held before the frames: the frame that goes back is the one that the order holds now.
  Row<Auffssg> frames = heldRow<Auffssg>(session, lf_nr);
  const qint64 replaced = frames[fields.articleNumber];
  const auto stored = holdWithReplaced(session, frame, replaced);
  if (!stored) throw Refusal(FASSNOTFOUND_LOC);
  const Row<Item> current(*stored);
  if (current[Item::vk_datum].isValid()) throw Refusal(stock::soldFrameText(current));

  restock(session, replaced, lf_nr);
  setSaleDate(session, current, today());
  frames.assign(stockData(session, fields, current));
  session.update(frames);
  Row<Aufpreis> prices = heldRow<Aufpreis>(session, lf_nr);
  session.update(prices.set(fields.price, current[Item::fa_vk_prei]));
  Row<Auftrag> head = heldRow<Auftrag>(session, lf_nr);
  session.update(head.set(fields.text, frameText(current, barcode)));
  noteFrameForCentration(session, pair, shown, frames, current);
  transaction.commit();
}

void fsgnumhol(Session& session, Pair pair, const Row<Auftrag>& shown, const QString& digits) {
  // Leading zeros and very long codes only survive in the text barcode.
  const bool isText = digits.startsWith('0') || digits.size() > Item::barcode.width;
  const qint64 number = digits.toLongLong();
  fsgnumhol(session, pair, shown,
            isText ? stock::frameToSellByTextBarcode(session, digits) : stock::frameToSell(session, number),
            isText || number > 30'000'000 ? digits : QString());
}

void fassdelete(Session& session, Pair pair, qint64 lf_nr, FrameReturn how) {
  const FrameFields& fields = frameFields(pair);
  Transaction transaction{session};
  Row<Auffssg> frames = heldRow<Auffssg>(session, lf_nr);
  const auto frame = restock(session, frames[fields.articleNumber]);
  if (frame && how.queuesLabel) queueLabel(session, *frame);
  frames.set(fields.articleNumber, 0);
  if (!how.keepsData) {
    const LensFields& right = lensFields(pair, Side::Right);
    const LensFields& left = lensFields(pair, Side::Left);
    // The frame's data go with the frame.
    frames.assign(emptied({fields.supplier, fields.brandLine, fields.model, fields.colour, fields.size, fields.kind,
                           fields.batch, fields.purchasePrice, fields.netPurchasePrice, fields.awPrice, fields.bonus,
                           right.netPurchasePrice, right.bonus, left.netPurchasePrice, left.bonus}));
    Row<Aufpreis> prices = heldRow<Aufpreis>(session, lf_nr);
    session.update(prices.set(fields.price, 0));
    Row<Auftrag> head = heldRow<Auftrag>(session, lf_nr);
    session.update(head.set(fields.text, ""));
  }
  session.update(frames);
  transaction.commit();
}

}  // namespace optics
