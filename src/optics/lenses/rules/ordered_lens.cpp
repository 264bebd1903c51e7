/*
 * Answers questions about one side of an order line from the copy it was given, so a lens read
 * before an edit does not show that edit. The trimmed code, the material and the powers go to the
 * supplier's catalogue, and the codes of the extras go to the lists and rules made from it. The
 * price totals come from the line's own fields instead. checkobokay brings the queries together
 * and ends with extraObjections; an empty result means that no objection was found.
 */
#include "optics/lenses/rules/ordered_lens.h"

#include "core/text.h"
#include "data/tables/suppliers/eigpreis.h"

namespace optics {

using namespace suppliers;

// A name without a code counts too, so an extra typed by hand is noticed although the catalogue
// lookups pass it over.
bool OrderedLens::hasExtra(ExtraSlot slot) const {
  return !extraCode(slot).isEmpty() || !isBlank(line_[fields.extra(slot).name]);
}

LensMaterial OrderedLens::material() const {
  const int code = line_[isBlank(line_[fields.material]) ? Bestell::rfil2 : fields.material].toInt();
  // The range is tested before the cast, so zero, a negative number or one beyond Trivex becomes
  // Any.
  return code > 0 && code <= int(LensMaterial::Trivex) ? LensMaterial(code) : LensMaterial::Any;
}

LensPower OrderedLens::power() const { return {line_[fields.sphere], line_[fields.cylinder], line_[fields.axis]}; }

std::optional<Row<LensType>> OrderedLens::type() const {
  return code().isEmpty() ? std::nullopt : catalogue.find<LensType>(LensType::hstcodegg.is(code()));
}

std::vector<OfferedExtra> OrderedLens::offered(ExtraSlot slot) const {
  // Coating and hard coat depend on each other: each list is narrowed by the code in the other
  // slot once that is filled. Surcharges take the plain list. With SET as coating on ALP167, for
  // example, the hard coats shrink to a mandatory HART.
  const QString other = extraCode(slot == ExtraSlot::Coating ? ExtraSlot::HardCoat : ExtraSlot::Coating);
  return isSurcharge(slot) || other.isEmpty() ? lists().offered(slot) : lists().checkobdoppeltepflicht(slot, other);
}

bool OrderedLens::isMadeIn(const QString& diameter) const {
  return catalogue.isMade(code(), diameter, power(), line_[fields.addition]);
}

std::optional<CataloguePrice> OrderedLens::listPrice() const {
  return code().isEmpty() ? std::nullopt : catalogue.lensPrice(code(), material(), line_[fields.diameter], power());
}

std::optional<CataloguePrice> OrderedLens::listPrice(ExtraSlot slot) const {
  return extraCode(slot).isEmpty() ? std::nullopt : catalogue.optionPrice(extraCode(slot), code());
}

// Surcharges are not part of the key, so changing them keeps the own price. Coating, hard coat and
// colour are, even when empty: ALP160 alone and ALP160 with SET are two prices.
std::vector<Assignment> OrderedLens::ownPriceKey() const {
  return {Eigpreis::art.to("GLASER"),
          Eigpreis::lieferant.to(line_[fields.supplier].trimmed()),
          Eigpreis::code1.to(code()),
          Eigpreis::code2.to(extraCode(ExtraSlot::Coating)),
          Eigpreis::code3.to(extraCode(ExtraSlot::HardCoat)),
          Eigpreis::code4.to(line_[fields.colourCode].trimmed())};
}

Decimal OrderedLens::total(Decimal ownPrice) const {
  Decimal sum = ownPrice.isZero() ? line_[fields.price] : ownPrice;
  for (const ExtraSlot slot : extraSlots) {
    // With 95 for the lens, 25 for a coating and 10 for a surcharge the sum is 130. An own price
    // of 80 replaces the first two and gives 90.
    if (ownPrice.isZero() || isSurcharge(slot)) sum += line_[fields.extra(slot).price];
  }
  return sum;
}

Decimal OrderedLens::purchaseTotal() const {
  Decimal sum = line_[fields.purchasePrice];
  for (const ExtraFields& extra : fields.extras) sum += line_[extra.purchasePrice];
  return sum;
}

QString OrderedLens::description() const {
  const QString diameter = line_[fields.diameter].trimmed();
  QStringList parts{joinFilled(
      {isBlank(line_[fields.name]) ? code() : line_[fields.name], diameter.isEmpty() ? "" : "Ø" + diameter})};
  for (const ExtraSlot slot : extraSlots) {
    QStringList words{line_[fields.extra(slot).name]};
    if (slot == ExtraSlot::Colour) {
      words << line_[fields.colourText];
      const qint64 from = line_[fields.gradientFrom], to = line_[fields.gradientTo];
      // One filled bound is enough: 10 and 75 give "10-75 %", 0 and 75 give "0-75 %".
      if (from != 0 || to != 0) words << QString("%1-%2 %").arg(from).arg(to);
    }
    parts << joinFilled(words);
  }
  return joinFilled(parts, ", ");
}

QStringList OrderedLens::checkobokay() const {
  const auto listed = type();
  // The checks below need the catalogue row, so an unlisted lens gets this one sentence and its
  // extras are not judged.
  if (!listed) return {"Das Glas steht nicht im Katalog des Lieferanten."};
  QStringList objections;
  if (!madeIn(material()).matches(*listed)) objections << "Das Glas wird in diesem Material nicht gefertigt.";
  // The price is looked up just for a lens that is made, so one cause does not yield two
  // sentences.
  if (!isMadeIn(line_[fields.diameter])) {
    objections << "Das Glas wird in dieser Stärke und diesem Durchmesser nicht gefertigt.";
  } else if (!listPrice()) {
    objections << "Der Katalog nennt für dieses Glas keinen Preis.";
  }
  return objections + extraObjections();
}

QStringList OrderedLens::extraObjections() const {
  const ExtraLists rules = lists();
  const QString colour = line_[fields.colourCode].trimmed();
  QStringList chosen{colour}, demanded, objections;
  // All demands are gathered before any extra is judged, because an extra in a later slot may
  // demand one in an earlier slot.
  for (const ExtraSlot slot : extraSlots) {
    if (extraCode(slot).isEmpty()) continue;
    chosen << extraCode(slot);
    demanded << rules.demandedBy(extraCode(slot));
  }
  for (const ExtraSlot slot : extraSlots) {
    const QString extra = extraCode(slot);
    // A demanded extra is accepted without a look at the offers.
    if (extra.isEmpty() || demanded.contains(extra)) continue;
    const auto isIt = [&](const OfferedExtra& offer) { return sameText(offer.code, extra); };
    if (slot == ExtraSlot::Colour ? rules.checkifokay(extra, colour) : std::ranges::any_of(rules.offered(slot), isIt))
      continue;
    objections << joinFilled({extra, line_[fields.extra(slot).name], "ist mit diesem Glas nicht lieferbar."});
  }
  // SET on ALP167 demands HART, so an empty hard coat slot is objected to here.
  for (const QString& extra : demanded) {
    if (!chosen.contains(extra)) objections << QString("Der Pflichtzuschlag %1 fehlt.").arg(extra);
  }
  if (rules.forbidsTogether(chosen)) objections << "Die Zuschläge sind in dieser Kombination nicht lieferbar.";
  return objections;
}

}  // namespace optics
