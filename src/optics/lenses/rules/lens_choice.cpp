/*
 * Carries each entry in the order line through to the prices. The take methods complete the line
 * from the supplier's catalogue, feldzuteilen mirrors the right lens into the left one, and
 * preisberech prices both sides. What has changed is found by comparing the line with priced_, its
 * copy from the last pricing, so that copy may be replaced only after every comparison is done.
 * start has to come first, since it fills priced_ and the totals that later prices are measured
 * against.
 */
#include "optics/lenses/rules/lens_choice.h"

#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/suppliers/firmen.h"
#include "optics/lenses/rules/lens_suppliers.h"
#include "optics/lenses/rules/own_prices.h"
#include "stock/rules/prices.h"

namespace optics {
namespace {

using namespace suppliers;
using Fields = std::vector<FieldInfo>;

Fields productFields(const OrderedLensFields& lens) {
  return {lens.code, lens.name, lens.type, lens.diameter, lens.price, lens.purchasePrice};
}

/// What the left lens takes over from the right one.
Fields chosenFields(Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  Fields fields{lens.supplier, lens.material,   lens.code,       lens.name,         lens.type,
                lens.diameter, lens.colourCode, lens.colourText, lens.gradientFrom, lens.gradientTo};
  for (const ExtraFields& extra : lens.extras) fields.insert(fields.end(), {extra.code, extra.name});
  return fields;
}

// The right and the left list have the same order, as copyToLeft pairs them by index.
Fields typedPrices(Side side) {
  Fields fields{orderedLensFields(side).price};
  for (const ExtraFields& extra : orderedLensFields(side).extras) fields.push_back(extra.price);
  return fields;
}

bool differ(const Record& a, const Record& b, const Fields& fields) {
  return std::ranges::any_of(fields, [&](const FieldInfo& field) { return a.value(field) != b.value(field); });
}

/// The preferred material if the lens is made in it, else plastic, else the first one that is.
LensMaterial materialOf(const Row<LensType>& type, LensMaterial preferred) {
  using enum LensMaterial;
  for (const LensMaterial material : {preferred, Kunstst, Silikat, Poly, Trivex}) {
    // Any names no material and is passed over: with Any preferred, a lens made in Silikat and
    // Poly gets Silikat.
    if (material != Any && madeIn(material).matches(type)) return material;
  }
  // Without a match the preferred value goes back unchanged, even if it is Any.
  return preferred;
}

}  // namespace

LensChoice::LensChoice(Session& session, Cursor<Bestell> line)
    : line(std::move(line)), quote(workingList<LensQuote>({Row<LensQuote>()})), session_(session) {}

// The totals are recorded without touching the sales prices, so a given price survives the next
// preisberech unless it is zero or the total changes.
void LensChoice::start(Decimal rightPrice, Decimal leftPrice) {
  priced_ = line.row();
  quote.assign(
      {LensQuote::vkpreisr.to(rightPrice), LensQuote::vkpreisl.to(leftPrice), LensQuote::abweich.to(lensesDiffer())});
  for (const Side side : bothSides) {
    quote.set(LensQuote::ownPrice(side), ownPrice(session_, lens(side)));
    totals_[side] = lens(side).total(quote[LensQuote::ownPrice(side)]);
  }
  startQuote_ = quote.row();
}

bool LensChoice::hasNewPrices() const {
  return differ(quote.record(), startQuote_, {LensQuote::vkpreisr, LensQuote::vkpreisl});
}

void LensChoice::useAccess(const Row<LiefGl>& access) {
  // Replaces an entry that is already there, whereas lensIn only adds missing ones, so this access
  // wins whenever it is given.
  catalogues_.insert_or_assign(supplierName(access), LensCatalogue::of(access));
}

OrderedLens LensChoice::lensIn(const Row<Bestell>& row, Side side) const {
  const QString supplier = row[orderedLensFields(side).supplier].trimmed().toUpper();
  if (!catalogues_.contains(supplier)) {
    const Rows<LiefGl> accesses = lensSuppliers(session_);
    const auto access = std::ranges::find(accesses, supplier, supplierName);
    // An unknown supplier is remembered with an empty catalogue, so a name typed by hand is not
    // searched for again at each call.
    catalogues_.emplace(supplier, access == accesses.end() ? LensCatalogue::none() : LensCatalogue::of(*access));
  }
  return {row, side, catalogues_.at(supplier)};
}

Decimal LensChoice::bonus(Side side) const {
  const auto firm = session_.find<Firmen>(Firmen::kurzname.is(line[orderedLensFields(side).supplier]));
  return firm ? (*firm)[Firmen::gmbonus] : 0;
}

Decimal LensChoice::netPurchasePrice(Side side) const {
  return stock::netPrice(lens(side).purchaseTotal(), bonus(side));
}

void LensChoice::takeSupplier(Side side) {
  const OrderedLensFields& fields = orderedLensFields(side);
  // Compared with the last priced line, so calling this with the supplier unchanged keeps lens and
  // extras and just prices anew.
  if (!sameText(line[fields.supplier], priced_[fields.supplier])) {
    line.assign(emptied(productFields(fields)));
    for (const ExtraSlot slot : extraSlots) clear(side, slot);
  }
  feldzuteilen(side);
}

void LensChoice::takeMaterial(Side side) {
  const OrderedLens chosen = lens(side);
  const auto type = chosen.type();
  // A lens that the catalogue does not know is kept, as nothing tells whether it exists in the new
  // material.
  if (type && !madeIn(chosen.material()).matches(*type)) line.assign(emptied(productFields(chosen.fields)));
  feldzuteilen(side);
}

void LensChoice::takeLens(Side side) {
  const OrderedLensFields& fields = orderedLensFields(side);
  const LensCatalogue& catalogue = lens(side).catalogue;
  const auto successor = catalogue.find<CodeSubstitution>(CodeSubstitution::prodtyp == "0" &&
                                                          CodeSubstitution::altcode.is(line[fields.code]));
  // A replaced code is followed only if the catalogue no longer has a lens under it.
  if (successor && !lens(side).type()) line.set(fields.code, (*successor)[CodeSubstitution::neucode].trimmed());

  const OrderedLens chosen = lens(side);
  if (const auto type = chosen.type()) {
    line.assign({fields.name.to((*type)[LensType::bez].trimmed()), fields.type.to((*type)[LensType::glasart]),
                 fields.material.to(QString::number(int(materialOf(*type, chosen.material()))))});
    const QStringList diameters = catalogue.diameters(chosen.code());
    if (!diameters.isEmpty() && !diameters.contains(line[fields.diameter])) {
      // With 60 and 70 listed and the line's size not among them, 70 is taken if only that one is
      // made, and 60 if neither is.
      const auto made = std::ranges::find_if(diameters, [&](const QString& size) { return chosen.isMadeIn(size); });
      line.set(fields.diameter, made == diameters.end() ? diameters.front() : *made);
    }
    // Demands depend on lens and material, so extras chosen earlier can bring in new ones now.
    for (const ExtraSlot slot : extraSlots) addDemanded(side, chosen.extraCode(slot));
  } else if (lensIn(priced_, side).type()) {
    // Name and type came from the lens priced before; if that was unknown too, they were typed by
    // hand and stay.
    line.assign(emptied({fields.name, fields.type}));
  }
  feldzuteilen(side);
}

void LensChoice::feldzuteilen(Side side, ExtraSlot slot) {
  const OrderedLens chosen = lens(side);
  const auto listed = [&](const QString& code) { return chosen.catalogue.find<Options>(Options::hstcodes.is(code)); };
  const QString code = chosen.extraCode(slot);
  if (const auto option = listed(code)) {
    line.set(chosen.fields.extra(slot).name, (*option)[Options::bez].trimmed());
    addDemanded(side, code);
  } else if (code.isEmpty()) {
    clear(side, slot);
  } else if (listed(priced_[chosen.fields.extra(slot).code])) {
    // The name belonged to the listed code that stood here before. After an unlisted one it is the
    // user's own text and is kept.
    line.set(chosen.fields.extra(slot).name, "");
  }
  feldzuteilen(side);
}

void LensChoice::addDemanded(Side side, const QString& code) const {
  if (code.isEmpty()) return;
  for (const QString& demanded : lens(side).lists().demandedBy(code)) {
    // Read anew for each demanded code, so that a slot filled in the previous round counts as
    // taken. What the added option demands in turn is not followed.
    const OrderedLens chosen = lens(side);
    const auto option = chosen.catalogue.find<Options>(Options::hstcodes.is(demanded));
    const auto holdsIt = [&](ExtraSlot slot) { return chosen.extraCode(slot) == demanded; };
    if (!option || std::ranges::any_of(extraSlots, holdsIt)) continue;
    const auto place = std::ranges::find_if(extraSlots, [&](ExtraSlot slot) {
      // slotOf gives Surcharge1 for any surcharge, so all surcharge slots are compared as that
      // one: with the first taken, the next free one is used.
      return (isSurcharge(slot) ? ExtraSlot::Surcharge1 : slot) == slotOf(*option) && !chosen.hasExtra(slot);
    });
    // With no free slot the demanded option is left out rather than overwriting a chosen extra.
    if (place == extraSlots.end()) continue;
    const ExtraFields& extra = chosen.fields.extra(*place);
    line.assign({extra.code.to(demanded), extra.name.to((*option)[Options::bez].trimmed())});
  }
}

void LensChoice::feldzuteilen(Side side) {
  // The flag is only switched on here; making the left lens equal again does not let it follow the
  // right one.
  if (side == Side::Left && lensesDiffer()) quote.set(LensQuote::abweich, true);
  if (side == Side::Right && !quote[LensQuote::abweich]) copyToLeft();
  preisberech();
}

void LensChoice::FarbFeldZuteilen(Side side, const OfferedColour& colour) {
  const OrderedLensFields& fields = orderedLensFields(side);
  const ExtraFields& extra = fields.extra(ExtraSlot::Colour);
  line.assign({fields.colourCode.to(colour.code), fields.colourText.to(colour.name), extra.code.to(colour.optionCode),
               extra.name.to(colour.optionName)});
  feldzuteilen(side);
}

void LensChoice::empty(Side side, ExtraSlot slot) {
  clear(side, slot);
  feldzuteilen(side);
}

void LensChoice::reset(Side side, ExtraSlot slot) {
  // Needs no pricing of its own, since empty ends in preisberech, which covers both sides.
  clear(Side::Left, slot);
  empty(side, slot);
}

void LensChoice::clear(Side side, ExtraSlot slot) const {
  const OrderedLensFields& fields = orderedLensFields(side);
  const ExtraFields& extra = fields.extra(slot);
  line.assign(emptied({extra.code, extra.name, extra.price, extra.purchasePrice}));
  if (slot == ExtraSlot::Colour)
    line.assign(emptied({fields.colourCode, fields.colourText, fields.gradientFrom, fields.gradientTo}));
}

void LensChoice::takeOwnPrice() {
  const Decimal price = quote[LensQuote::eigenerpreisre];
  // Set before preisberech, because the own price is part of each side's total. A zero leaves the
  // left price as it is.
  if (!price.isZero()) quote.set(LensQuote::eigenerpreisli, price);
  if (!quote[LensQuote::abweich]) storeOwnPrice(session_, lens(Side::Right), price);
  preisberech();
}

bool LensChoice::lensesDiffer() const {
  const auto value = [this](const FieldInfo& field) { return line.value(field); };
  // Prices are not among the compared fields, so two equal lenses at different prices still count
  // as the same.
  return !std::ranges::equal(chosenFields(Side::Right), chosenFields(Side::Left), {}, value, value);
}

void LensChoice::copyToLeft() const {
  const Fields right = chosenFields(Side::Right), left = chosenFields(Side::Left);
  for (size_t index = 0; index < right.size(); ++index) line.setValue(left[index], line.value(right[index]));
  // Prices that were equal stay so; the catalogue has the last word where it knows the lens.
  const Fields rightPrices = typedPrices(Side::Right), leftPrices = typedPrices(Side::Left);
  for (size_t index = 0; index < rightPrices.size(); ++index) {
    // Compares with the right price before the entry: if both were 120 and the right is now 150,
    // the left becomes 150, while a left price of 100 stays. This needs priced_ as it was before
    // preisberech renews it.
    if (line.value(leftPrices[index]) == priced_.value(rightPrices[index]))
      line.setValue(leftPrices[index], line.value(rightPrices[index]));
  }
}

void LensChoice::priceFromCatalogue(Side side) const {
  const OrderedLens present = lens(side), before = lensIn(priced_, side);
  const OrderedLensFields& fields = present.fields;
  const auto hasChanged = [this](const Fields& some) { return differ(line.record(), priced_, some); };
  // A price that was typed for something outside the catalogue is left alone.
  const auto take = [this](const auto& item, std::optional<CataloguePrice> price, bool wasListed) {
    // Only an item unlisted both before and now keeps its price. One that has just left the
    // catalogue gets the default price, so the old list price does not linger.
    if (!price && !wasListed) return;
    const CataloguePrice listed = price.value_or(CataloguePrice());
    line.assign({item.price.to(listed.sale), item.purchasePrice.to(listed.purchase)});
  };
  // Sphere and cylinder count for the lens alone; a change in them does not reprice the extras
  // below.
  if (hasChanged({fields.supplier, fields.code, fields.material, fields.diameter, fields.sphere, fields.cylinder}))
    take(fields, present.listPrice(), before.listPrice().has_value());
  for (const ExtraSlot slot : extraSlots) {
    if (hasChanged({fields.supplier, fields.code, fields.extra(slot).code}))
      take(fields.extra(slot), present.listPrice(slot), before.listPrice(slot).has_value());
  }
  // The own price is read again only when its key changes, so one just typed is not overwritten.
  if (!std::ranges::equal(present.ownPriceKey(), before.ownPriceKey(), {}, &Assignment::value, &Assignment::value))
    quote.set(LensQuote::ownPrice(side), ownPrice(session_, present));
}

void LensChoice::preisberech() {
  for (const Side side : bothSides) {
    priceFromCatalogue(side);
    const Decimal total = lens(side).total(quote[LensQuote::ownPrice(side)]);
    const auto salesPrice = LensQuote::salesPrice(side);
    // With an unchanged total of 200, a typed 180 stays; once an extra raises the total to 230,
    // the sales price becomes 230. The exchange stands first so that the new total is recorded in
    // either case.
    if (std::exchange(totals_[side], total) != total || quote[salesPrice].isZero()) quote.set(salesPrice, total);
  }
  // Last, since both sides are compared with the old copy.
  priced_ = line.row();
}

}  // namespace optics
