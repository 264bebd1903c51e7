/*
 * Carries a read order into a Measurement, lists the values as text, and passes PD and fitting
 * height on to a spectacle order. Both eyes run through the same code, because eyeMembers and
 * icomEye supply pointers to the members of the requested side. impfromicom has to run first: the
 * other two public functions see only what the Measurement holds.
 */
#include "devices/consultation/rules/icom_values.h"

#include "core/numbers.h"

namespace devices {
namespace {

/// The link's own values of an eye.
struct IcomEye {
  Decimal Measurement::*height;
  Decimal Measurement::*prism2;
  QString Measurement::*base2;
  Decimal Measurement::*resulting;
  Decimal Measurement::*resultingAxis;
  Decimal Measurement::*count;
};

// The tables are static, so the returned reference stays valid. Their entries must follow the
// field order of IcomEye, since most fields share a type and a mix-up would compile.
const IcomEye& icomEye(Side side) {
  using M = Measurement;
  static const IcomEye right{&M::nr_eh, &M::nr_pris2, &M::nr_bas2, &M::nr_respris, &M::nr_res_ax, &M::nr_priscount};
  static const IcomEye left{&M::nl_eh, &M::nl_pris2, &M::nl_bas2, &M::nl_respris, &M::nl_res_ax, &M::nl_priscount};
  return side == Side::Right ? right : left;
}

// Everything else counts as not vertical, including the empty base of an oblique angle.
bool isVertical(const QString& base) { return base == "OB" || base == "UN"; }

void takePrisms(const LensReading& lens, Side side, Measurement& values) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const IcomEye& icom = icomEye(side);
  // Stored for every count, because prismsText chooses its wording by it.
  values.*icom.count = lens.prismcount;
  if (lens.prismcount == 1) {
    // A single prism goes into both the link's own members and those of the first correction.
    values.*icom.resulting = values.*eye.resulting = lens.respris;
    values.*icom.resultingAxis = values.*eye.resultingAxis = lens.resprisax;
  }
  if (lens.prismcount != 2) return;
  values.*eye.prism = lens.pr1;
  values.*eye.base = createprismbase(lens.prbas1, side);
  // The link's own second prism keeps the link's order; the swap below affects only the first
  // correction.
  values.*icom.prism2 = lens.pr2;
  values.*icom.base2 = createprismbase(lens.prbas2, side);
  // The order keeps a horizontal and a vertical component, whichever of the two the link names first.
  std::pair<Decimal, QString> horizontal{values.*eye.prism, values.*eye.base};
  std::pair<Decimal, QString> vertical{values.*icom.prism2, values.*icom.base2};
  // Right eye with 2 at 90 and 1 at 0: the link gives 2 OB, then 1 IN, and the swap stores 1 IN as
  // the first prism and 2 OB as the second. Two prisms of the same direction keep their order.
  if (isVertical(horizontal.second) && !isVertical(vertical.second)) std::swap(horizontal, vertical);
  std::tie(values.*eye.prism, values.*eye.base) = horizontal;
  std::tie(values.*eye.prism2, values.*eye.base2) = vertical;
}

QString prismsText(const Measurement& values, Side side) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const IcomEye& icom = icomEye(side);
  const int count = (values.*icom.count).toInt();
  if (count == 1)
    return QString("Prisma %1 Basis %2°")
        .arg(formatNumber(values.*icom.resulting), formatNumber(values.*icom.resultingAxis, 0));
  if (count == 2)
    return QString("Prismen %1 %2, %3 %4")
        .arg(formatNumber(values.*eye.prism), values.*eye.base, formatNumber(values.*eye.prism2), values.*eye.base2);
  // Three prisms read "3 Prismen, nicht übernommen", as takePrisms stores nothing but their count.
  return count == 0 ? "kein Prisma" : QString("%1 Prismen, nicht übernommen").arg(count);
}

}  // namespace

void impfromicom(const B2bopticOrder& order, Measurement& values) {
  for (const Side side : bothSides) {
    // A side without a lens is processed too, and its refraction is overwritten with the defaults
    // of an empty reading.
    const LensReading& lens = order.lens(side);
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    values.*eye.sphere = lens.sph;
    values.*eye.cylinder = lens.cyl;
    values.*eye.axis = lens.ax;
    values.*eye.addition = lens.add;
    values.*eye.pd = lens.pd;
    // The height goes to the link's own member, which is where takeCentration picks it up.
    values.*icomEye(side).height = lens.eh;
    takePrisms(lens, side, values);
  }
}

QStringList takenOverLines(const Measurement& values) {
  QStringList lines;
  for (const Side side : bothSides) {
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    // One arg call fills all eight places in a single pass, so a percent sign inside a value is
    // not mistaken for a placeholder.
    lines << QString("%1: Sph %2  Zyl %3  Achse %4  Add %5  PD %6  Höhe %7  %8")
                 .arg(side == Side::Right ? "Rechts" : "Links", formatNumber(values.*eye.sphere),
                      formatNumber(values.*eye.cylinder), formatNumber(values.*eye.axis, 0),
                      formatNumber(values.*eye.addition), formatNumber(values.*eye.pd),
                      formatNumber(values.*icomEye(side).height), prismsText(values, side));
  }
  return lines;
}

void takeCentration(const Measurement& values, QChar separator, const Cursor<Auftrag>& order) {
  for (const Side side : bothSides) {
    const bool right = side == Side::Right;
    const Decimal pd = values.*eyeMembers(Pair::First, side).pd;
    const Decimal height = values.*icomEye(side).height;
    // Zero stands for "not given" and must not overwrite a value already in the order.
    if (!pd.isZero()) order.set(right ? Auftrag::r_pd : Auftrag::l_pd, pd);
    // The height is stored as text with the caller's decimal separator: with a comma, "21.50"
    // becomes "21,50".
    if (!height.isZero())
      order.set(right ? Auftrag::r_fth : Auftrag::l_fth, height.toString(2).replace('.', separator));
  }
}

}  // namespace devices
