/*
 * Handles an eye's sphere, cylinder and axis as one LensPower, to rewrite both pairs in another
 * notation, to fill an empty second pair and to work out a resulting prism. The columns come from
 * the eye's EyeFields, so the same code serves either pair and side. Values are read from the
 * cursor and assigned back to it; nothing is stored here.
 */
#include "optics/spectacles/rules/prescription.h"

#include "core/lens_power.h"
#include "core/text.h"
#include "data/tables/orders/spectacle_fields.h"
#include "optics/refraction/rules/prism_records.h"

namespace optics {
namespace {

LensPower powerOf(const Cursor<Auftrag>& order, const EyeFields& eye) {
  return {order[eye.sphere], order[eye.cylinder], order[eye.axis]};
}

void setPower(const Cursor<Auftrag>& order, const EyeFields& eye, const LensPower& power) {
  // An order that already has the right values gets no assignment.
  if (power == powerOf(order, eye)) return;
  order.assign({eye.sphere.to(power.sph), eye.cylinder.to(power.cyl), eye.axis.to(power.ax)});
}

}  // namespace

void setvalues(const Cursor<Auftrag>& order) {
  for (const EyeFields& eye : allEyeFields) setPower(order, eye, CylUmrech(powerOf(order, eye), shopNotation()));
}

void deriveSecondPair(const Cursor<Auftrag>& order) {
  // Axis and addition don't count: an eye with only those filled in is still blank.
  const auto isBlankEye = [&](Side side) {
    const LensPower power = powerOf(order, eyeFields(Pair::Second, side));
    return power.sph.isZero() && power.cyl.isZero();
  };
  const auto kindIs = [&](QStringView word) { return beginsWith(order[Auftrag::fer_naeh2], word); };
  const bool multifocal = kindIs(u"GLEIT") || kindIs(u"BIFO");
  const bool reading = kindIs(u"NÄHE");
  // One filled eye is enough to keep both as they are.
  if (!std::ranges::all_of(bothSides, isBlankEye) || !(multifocal || reading || kindIs(u"FERNE"))) return;

  for (const Side side : bothSides) {
    const EyeFields& first = eyeFields(Pair::First, side);
    const EyeFields& second = eyeFields(Pair::Second, side);
    LensPower power = powerOf(order, first);
    // Sphere -2 with addition 2.5 gives reading glasses of 0.5.
    if (reading) power.sph += order[first.addition];
    setPower(order, second, power);
    if (multifocal) order.set(second.addition, order[first.addition]);
  }
}

void resolvePrism(const Cursor<Auftrag>& order, Pair pair, Side side) {
  const PrismColumns columns = pairPrismColumns(pair, side);
  const EyePrism prism = resolved(readPrism(order.record(), columns), side);
  order.assign({columns.resulting.to(prism.resulting), columns.angle.to(prism.angle)});
  const FieldOf<QString>& mode = pairFields(pair).prismMode;
  // A mode already chosen stands, and a zero prism sets none.
  if (!prism.resulting.isZero() && order.value(mode).isEmpty()) order.setValue(mode, "Prisma");
}

}  // namespace optics
