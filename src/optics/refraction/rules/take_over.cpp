/*
 * Copies a refraction entry into a pending spectacle or contact-lens order, eye by eye. Powers
 * pass through `prescribed`, which turns them into the shop's notation before the order's fields
 * are set. A spectacle pair also gets its prisms in completed form, while a lens order gets one
 * addition for both eyes.
 */
#include "optics/refraction/rules/take_over.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "optics/refraction/rules/prism_records.h"

namespace optics {

EyeValues prescribed(const Row<Prtrefday>& entry, Side side, const QString& kindOfGlasses) {
  const EntryEye& eye = entryEye(side);
  EyeValues values{CylUmrech(eye.power(entry), shopNotation()), entry[eye.addition]};
  if (beginsWith(kindOfGlasses, u"NÄHE") && !beginsWith(entry[Prtrefday::fer_naeh], u"NÄHE")) {
    // The addition moves rather than being copied: +1,00 with an addition of 2,00 becomes a sphere
    // of +3,00 and an addition of 0, so it cannot count twice.
    values.power.sph += std::exchange(values.addition, 0);
  }
  return values;
}

void takeIntoPair(const Row<Prtrefday>& entry, const Cursor<Auftrag>& order, Pair pair, const QString& kindOfGlasses) {
  Prisms prisms = PrismLayout::ofEntry().prisms(entry);
  for (const Side side : bothSides) {
    const EntryEye& from = entryEye(side);
    const EyeFields& to = eyeFields(pair, side);
    const EyeValues values = prescribed(entry, side, kindOfGlasses);
    order.assign({to.sphere.to(values.power.sph), to.cylinder.to(values.power.cyl), to.axis.to(values.power.ax),
                  to.addition.to(values.addition), to.acuity.to(entry[from.acuity])});
    if (!entry[from.pd].isZero()) order.set(to.pd, entry[from.pd]);
    // Fills in whichever form of the prism is lacking, the result or the components. This has to
    // come before the mode is chosen, which looks at the components.
    if (prisms[side].resulting.isZero() || !prisms[side].hasComponents()) prisms[side] = completed(prisms[side], side);
  }
  PrismMode mode =
      PrismLayout::ofEntry().mode(entry) == PrismMode::Decentration ? PrismMode::Decentration : PrismMode::Prism;
  // Overrides the mode of the entry when neither eye has a prism left after completion.
  if (!prisms.right.hasComponents() && !prisms.left.hasComponents()) mode = PrismMode::Cleared;
  order.assign(PrismLayout::ofPair(pair).values(prisms, mode));
  order.set(pairFields(pair).binocularAcuity, leadingNumber(entry[Prtrefday::visbin]));
  if (!isBlank(kindOfGlasses)) order.set(pairFields(pair).kindOfGlasses, kindOfGlasses);
}

void takeIntoLensOrder(const Row<Prtrefday>& entry, const Cursor<Cauftrag>& order, Pair refraction) {
  for (const Side side : bothSides) {
    const RefractionEyeFields& to = refractionEyeFields(refraction, side);
    const LensPower power = prescribed(entry, side).power;
    order.assign({to.sphere.to(power.sph), to.cylinder.to(power.cyl), to.axis.to(power.ax),
                  to.acuity.to(entry[entryEye(side).acuity])});
  }
  const RefractionFields& both = refractionFields(refraction);
  order.assign({both.refractionist.to(entry[Prtrefday::refraktion]), both.addition.to(commonAddition(entry)),
                both.binocularAcuity.to(leadingNumber(entry[Prtrefday::visbin]))});
}

// Two different additions are not averaged: 2,00 right and 2,50 left give 2,00, while 0 right and
// 2,25 left give 2,25.
Decimal commonAddition(const Row<Prtrefday>& entry) {
  return entry[Prtrefday::r_add].isZero() ? entry[Prtrefday::l_add] : entry[Prtrefday::r_add];
}

// Follows the field list of `CorneaFields`, which both records share, so an empty value in the
// topometry also replaces the order's.
void takeCornea(const Record& topometry, const Cursor<Cauftrag>& order) {
  for (const FieldInfo& field : tableOf<CorneaFields>()->fields()) order.setValue(field, topometry.value(field));
}

}  // namespace optics
