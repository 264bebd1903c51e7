/*
 * Creates and updates the centration record of a pair of spectacles and hands its measures back to
 * the order. The rules that start from an order go through `recordOf`, which takes a lock and
 * reads the stored record or prepares a new one, then change that row and pass it to `store`.
 * `storeNewCentration` instead stores a record that a window shows, and takes the same lock before
 * it looks for a rival. A record number of 0 marks a record that is not stored yet. An article
 * number of 0 makes `fsgcompare` look up the frame's data in the stock.
 */
#include "optics/spectacles/rules/centration_record.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/lager.h"
#include "data/typed_change.h"

namespace optics {
namespace {

using F = Fsgdaten;
using Item = ItemStock;

/// A size as it is measured and as box measure, with its field in the stock and its default.
struct Size {
  Field<F, Decimal> measured, boxed;
  Field<FrameArticle, QString> inStock;
  Decimal standard;
};
constexpr Size sizes[] = {{F::fsgbreite, F::fsgkbreite, Item::breite, 48.9_dec},
                          {F::fsghohe, F::fsgkhohe, Item::hohe, 31.9_dec},
                          {F::fsgazg, F::fsgkazg, Item::azg, 14.9_dec}};

constexpr Field<F, Decimal> distances[] = {F::fsgpdr, F::fsgpdl};
constexpr Field<F, Decimal> heights[] = {F::fsgehr, F::fsgehl};

QString rectangleShape() {
  constexpr std::pair<int, int> points[] = {{20, 45}, {20, 25}, {40, 25}, {66, 25}, {80, 25}, {80, 45},
                                            {80, 55}, {80, 75}, {55, 75}, {45, 75}, {20, 75}, {20, 45}};
  // The text is the count in 4 digits, then x and y of each point times 10'000 in 10 digits: 0012,
  // then 0000200000 and 0000450000 for the first point, 244 characters in all. The last point
  // repeats the first to close the outline and is counted too.
  QString shape = zeroPadded(std::size(points), 4);
  for (const auto& [x, y] : points) shape += zeroPadded(x * 10'000, 10) + zeroPadded(y * 10'000, 10);
  return shape;
}

void takeMeasures(Row<F>& record, const Row<Auftrag>& order, Pair pair) {
  for (const Side side : bothSides) {
    record.set(distances[int(side)], order[eyeFields(pair, side).pd]);
    record.set(heights[int(side)], leadingNumber(order[eyeFields(pair, side).fittingHeight]));
  }
}

/// The order's pupillary distances and fitting heights as the record has them.
std::vector<Assignment> measuresOf(const Row<F>& record, Pair pair) {
  std::vector<Assignment> measures;
  for (const Side side : bothSides) {
    const EyeFields& eye = eyeFields(pair, side);
    const Decimal height = record[heights[int(side)]];
    measures.push_back(eye.pd.to(record[distances[int(side)]]));
    // A height of zero means none and leaves the order's text empty instead of showing 0.0.
    measures.push_back(eye.fittingHeight.to(height.isZero() ? QString() : formatFixed(height, 4, 1)));
  }
  return measures;
}

void takeFrameName(Row<F>& record, const Row<Auffssg>& frames, Pair pair) {
  const FrameFields& frame = frameFields(pair);
  record.assign({F::art_nr.to(frames[frame.articleNumber]), F::firm_nam.to(frames[frame.supplier]),
                 F::unfirm_nam.to(frames[frame.brandLine]), F::fa_modell.to(frames[frame.model]),
                 F::fa_farbe.to(frames[frame.colour]), F::fa_grosse.to(frames[frame.size]),
                 F::fa_art.to(frames[frame.kind])});
}

/// An order's pair has one record, also when two workstations store it at once: its number is locked as the
/// measuring import locks it, until the transaction that stores the record ends.
void lockRecords(const Transaction& transaction, qint64 kd_nr, qint64 lf_nr) {
  // The text, such as 100001/1000001, leaves out the pair, so the pairs of one order wait for each
  // other too.
  transaction.lock(topicOf<Fsgdaten>(), QString("%1/%2").arg(kd_nr).arg(lf_nr));
}

/// The stored record, or a new one with the order's measures.
Row<F> recordOf(Session& session, Pair pair, const Row<Auftrag>& order) {
  // The lock must come before the search: otherwise two workstations could both find nothing and
  // both insert. It has to last until the record is stored, so callers hold a transaction of their
  // own open around this call.
  Transaction locked{session};
  lockRecords(locked, order[Auftrag::kd_nr], order[Auftrag::lf_nr]);
  locked.commit();
  if (auto stored = session.find<F>(F::lf_nr == order[Auftrag::lf_nr] && F::brille == int(pair))) return *stored;
  Row<F> record{F::kd_nr.to(order[Auftrag::kd_nr]), F::lf_nr.to(order[Auftrag::lf_nr]), F::brille.to(int(pair))};
  takeMeasures(record, order, pair);
  return record;
}

void store(Session& session, Row<F>& record) {
  // Tested before the change stamp, which would itself change the row.
  if (record.recno() != 0 && !record.isChanged()) return;
  record.assign(changeStamp());
  if (record.recno() == 0) {
    session.insert(record);
  } else {
    // Forced: read under the pair's lock (`recordOf`), which every rule that stores the record takes.
    session.update(record, Force::Yes);
  }
}

QString textOfCode(const Session& session, const FieldOf<QString>& codes, const Field<Popdat, QString>& texts,
                   const QString& code) {
  const auto entry = session.find<Popdat>(codes.beginsWith(code));
  return entry ? (*entry)[texts] : code;
}

/// Type, material and sizes from the frame stock; sunglasses are not read.
void fsgdatenauslager(Session& session, Row<F>& record, const Row<Auffssg>& frames, Pair pair) {
  const qint64 number = frames[frameFields(pair).articleNumber];
  const auto frame = number == 0 ? std::nullopt : session.find<Lager>(Lager::art_nr == number);
  // Without a number or a stock row the record stays as it is; for a new one `fsgcompare` then
  // puts in the default sizes.
  if (!frame) return;
  record.set(F::fsgarte, textOfCode(session, Popdat::fsgartkurz, Popdat::fsgarte, (*frame)[Item::arte]));
  record.set(F::fa_mat, textOfCode(session, Popdat::fsgmatkurz, Popdat::fsgmat, (*frame)[Item::mate]));
  for (const Size& size : sizes) {
    // The boxed size reads back the number just set: the first `set` is finished before the
    // arguments of the second are evaluated.
    record.set(size.measured, leadingNumber((*frame)[size.inStock])).set(size.boxed, record[size.measured]);
  }
}

}  // namespace

void noteFrameForCentration(Session& session, Pair pair, const Row<Auftrag>& order, const Row<Auffssg>& frames,
                            const Row<Item>& frame) {
  Row<F> record = recordOf(session, pair, order);
  // Asked before `takeFrameName` overwrites the number. With 500 in the record, frame 700 is
  // another and frame 500 is not; 0 does not count as another frame, so an existing record with 0
  // keeps its sizes here.
  const bool heldAnother = record[F::art_nr] != 0 && record[F::art_nr] != frame[Item::art_nr];
  const bool takesFrame = record.recno() == 0 || heldAnother;
  takeFrameName(record, frames, pair);
  if (takesFrame) {
    record.assign({F::filiale.to(frame[Item::filiale]), F::fa_mat.to(frame[Item::mate]),
                   F::fsgarte.to(frame[Item::arte]), F::fsggend.to(frame[Item::gend]), F::fsgmode.to(frame[Item::mode]),
                   F::fsgalte.to(frame[Item::alte])});
    for (const Size& size : sizes) record.set(size.measured, leadingNumber(frame[size.inStock]));
  } else {
    // Without a number the next `fsgcompare` fetches the sizes from the stock.
    record.set(F::art_nr, record.stored()[F::art_nr]);
  }
  store(session, record);
}

std::vector<Assignment> fsgcompare(Session& session, Pair pair, const Row<Auftrag>& shown, const Row<Auffssg>& frames,
                                   CentrationCopy direction) {
  Transaction transaction{session};
  Row<F> record = recordOf(session, pair, shown);
  if (record.recno() == 0) {
    takeFrameName(record, frames, pair);
    fsgdatenauslager(session, record, frames, pair);
    for (const Size& size : sizes) {
      // Only a size still at zero takes its default, such as 48.9 for `fsgbreite`, in both
      // measures.
      if (record[size.measured].isZero()) record.set(size.measured, size.standard).set(size.boxed, size.standard);
    }
    record.set(F::tracornahe, "N").set(F::formfdaten, rectangleShape());
  } else {
    // With `IntoOrder` an existing record keeps its own measures, and the answer carries them to
    // the order; a new one has the order's in either direction.
    if (direction == CentrationCopy::FromOrder) takeMeasures(record, shown, pair);
    if (record[F::art_nr] == 0) fsgdatenauslager(session, record, frames, pair);
  }
  store(session, record);
  transaction.commit();
  return measuresOf(record, pair);
}

void storeNewCentration(Session& session, const Cursor<F>& record) {
  Transaction transaction{session};
  lockRecords(transaction, record[F::kd_nr], record[F::lf_nr]);
  // The search follows the lock, so a record stored while this call waited is found. The throw
  // comes before anything is written.
  if (const auto stored = session.find<F>(F::lf_nr == record[F::lf_nr] && F::brille == record[F::brille])) {
    throw reworded(changedMeanwhile(stored->table(), stored->recno(), {F::brille.name}),
                   "Die Zentrierdaten dieses Paares wurden inzwischen an einem anderen Arbeitsplatz angelegt. Sie "
                   "werden jetzt so gezeigt, wie sie dort gespeichert wurden; hier wurde nichts gespeichert.");
  }
  record.newtableupdate();
  transaction.commit();
}

}  // namespace optics
