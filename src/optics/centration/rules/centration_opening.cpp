/*
 * Prepares the data a centration starts from and translates between table rows and the values used
 * on the drawing. The record of a pair is found by order number and pair number, or built from the
 * order and its frame. Lens values come from texts of the lens order, and the photo's calibration
 * is read from and written to one row of Linkfiles. Rows changed here are not saved here, so the
 * caller has to store them.
 */
#include "optics/centration/rules/centration_opening.h"

#include "core/numbers.h"
#include "data/session.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/suppliers/bestell.h"

namespace optics {
namespace {

using F = Fsgdaten;

Row<F> newRecord(const Row<Auftrag>& order, const Row<Auffssg>& frames, qint64 kd_nr, qint64 lf_nr, Pair pair) {
  const FrameFields& frame = frameFields(pair);
  // The size text feeds three measures: "52/40-18" gives width 52, height 40 and distance 18,
  // while "52/40" gets the distance 14.
  const Boxing boxing = readBoxing(frames[frame.size]);
  Row<F> record{F::kd_nr.to(kd_nr),
                F::lf_nr.to(lf_nr),
                F::brille.to(int(pair)),
                F::art_nr.to(frames[frame.articleNumber]),
                F::firm_nam.to(frames[frame.supplier]),
                F::unfirm_nam.to(frames[frame.brandLine]),
                F::fa_modell.to(frames[frame.model]),
                F::fa_farbe.to(frames[frame.colour]),
                F::fa_grosse.to(frames[frame.size]),
                F::fa_art.to(frames[frame.kind]),
                F::fsgbreite.to(Decimal::fromDouble(boxing.width)),
                F::fsghohe.to(Decimal::fromDouble(boxing.height)),
                F::fsgazg.to(Decimal::fromDouble(boxing.distance)),
                F::fsgink.to(7),
                F::fsgsbw.to(5),
                F::fsghsa.to(14),
                F::diar.to(65),
                F::dial.to(65)};
  // Both arrays are indexed by the number of the side, so right must stay before left.
  constexpr Field<F, Decimal> distances[] = {F::fsgpdr, F::fsgpdl};
  constexpr Field<F, Decimal> heights[] = {F::fsgehr, F::fsgehl};
  for (const Side side : bothSides) {
    record.set(distances[int(side)], order[eyeFields(pair, side).pd]);
    // The order keeps the fitting height as text, of which only the leading number is taken.
    record.set(heights[int(side)], leadingNumber(order[eyeFields(pair, side).fittingHeight]));
  }
  return record;
}

// Spaces around the name and its case do not matter: " glasbild1 " belongs to the pair numbered 1.
bool isPairPhoto(const QString& name, Pair pair) {
  return name.trimmed().compare(QString("Glasbild%1").arg(int(pair)), Qt::CaseInsensitive) == 0;
}

// The text counts hundredths, so "250" becomes 2.5.
double offsetText(const QString& text) { return leadingNumber(text).toDouble() / 100; }

}  // namespace

void openCentrationRecord(const Cursor<Fsgdaten>& record, const Row<Auftrag>& order, const Row<Auffssg>& frames,
                          qint64 kd_nr, qint64 lf_nr, Pair pair) {
  const auto mine = F::lf_nr == lf_nr && F::brille == int(pair);
  record.setFilter(mine);
  // Only a pair without a record gets a new one. An existing record keeps its values, even where
  // the order has changed since.
  if (record.eof()) record.append(newRecord(order, frames, kd_nr, lf_nr, pair));
}

std::optional<LensOrderValues> lensOrderValues(Session& session, qint64 lf_nr, Pair pair) {
  using B = Bestell;
  const auto line = session.find<B>(B::lf_nr == lf_nr && B::brille == int(pair));
  if (!line) return {};
  LensOrderValues values;
  // This one flag for the pair is taken from the right lens's text. The left lens's "E" shows only
  // in its own `diameter.elliptic`.
  values.elliptic = (*line)[B::rdurchm].contains('E');
  const auto lens = [&](Side side, auto diameter, auto offset, auto inset, auto length, auto name) {
    LensOrderValues::Lens& read = values.lenses[int(side)];
    read.diameter = readDiameterText((*line)[diameter]);
    read.offset = offsetText((*line)[offset]);
    read.inset = offsetText((*line)[inset]);
    read.length = (*line)[length].toDouble();
    read.diameterText = (*line)[diameter].trimmed();
    // The outer trim removes the joining space when the name or the diameter is empty.
    read.text = ((*line)[name].trimmed() + " " + read.diameterText).trimmed();
  };
  lens(Side::Right, B::rdurchm, B::vabfbpr, B::habfbpr, B::rprogres, B::rglasbez);
  lens(Side::Left, B::ldurchm, B::vabfbpl, B::habfbpl, B::lprogres, B::lglasbez);
  return values;
}

// The fourth and fifth columns do not form points: adxleft04 and adxleft05 are the two vertical
// lines, adytop04 is the horizontal one. setCalibration must keep the same assignment.
Calibration calibrationOf(const Row<Linkfiles>& row) {
  using L = Linkfiles;
  return {QPointF(row[L::adxleft01], row[L::adytop01]),
          QPointF(row[L::adxleft02], row[L::adytop02]),
          QPointF(row[L::adxleft03], row[L::adytop03]),
          double(row[L::adxleft04]),
          double(row[L::adxleft05]),
          double(row[L::adytop04])};
}

void setCalibration(Row<Linkfiles>& row, const Calibration& calibration) {
  using L = Linkfiles;
  // The values are stored as whole pixels, halves rounded away from zero: 150.5 becomes 151. A
  // calibration read back can therefore differ by up to half a pixel from the one that was set.
  const auto whole = [](double value) { return qint64(std::lround(value)); };
  row.assign({L::adxleft01.to(whole(calibration.first.x())), L::adytop01.to(whole(calibration.first.y())),
              L::adxleft02.to(whole(calibration.second.x())), L::adytop02.to(whole(calibration.second.y())),
              L::adxleft03.to(whole(calibration.centre.x())), L::adytop03.to(whole(calibration.centre.y())),
              L::adxleft04.to(whole(calibration.leftLine)), L::adxleft05.to(whole(calibration.rightLine)),
              L::adytop04.to(whole(calibration.lowLine))});
}

// The two points and the vertical lines keep fixed distances from the middle, whatever the photo's
// size. For 800 by 600 pixels the points are (300, 40) and (500, 40), the centre is (400, 300),
// and the lines stand at 250, 550 and 420.
Calibration startingCalibration(QSizeF photo) {
  const double middle = photo.width() / 2, height = photo.height();
  return {QPointF(middle - 100, 40),
          QPointF(middle + 100, 40),
          QPointF(middle, height / 2),
          middle - 150,
          middle + 150,
          height * 0.7};
}

std::optional<Row<Linkfiles>> photoRow(Session& session, qint64 kd_nr, qint64 lf_nr, Pair pair) {
  using L = Linkfiles;
  std::optional<Row<L>> free;
  for (Row<L> row : session.rows<L>(L::kd_nr == kd_nr).all()) {
    if (!isPairPhoto(row[L::kurzname], pair)) continue;
    if (row[L::lf_nr] == lf_nr) return row;
    // The first free row is only remembered, because a later row may still be the order's own,
    // which takes precedence. That is also why the order number is set after the loop.
    if (row[L::lf_nr] == 0 && !free) free = row;
  }
  if (free) free->set(L::lf_nr, lf_nr);
  return free;
}

QString photoName(qint64 kd_nr, qint64 lf_nr, Pair pair) {
  return QString("measure_%1_%2_%3.JPG").arg(kd_nr).arg(lf_nr).arg(int(pair));
}

}  // namespace optics
