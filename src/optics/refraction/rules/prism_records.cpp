/*
 * Translates between the common EyePrism form and the columns of three tables. A PrismLayout
 * bundles the columns of both eyes with the mode field and its codes; its factories choose these
 * per table. Reading goes through readPrism and mode(), writing through prismValues and values(),
 * which return assignments and store nothing themselves.
 */
#include "optics/refraction/rules/prism_records.h"

#include "data/tables/optics/prismendata.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/spectacle_fields.h"

namespace optics {

PrismColumns entryPrismColumns(Side side) {
  using E = Prtrefday;
  if (side == Side::Right) return {E::r_pris, E::r2_pris, E::res_rpris, E::r_bas, E::r2_bas, E::res_rax};
  return {E::l_pris, E::l2_pris, E::res_lpris, E::l_bas, E::l2_bas, E::res_lax};
}

PrismColumns pairPrismColumns(Pair pair, Side side) {
  const PrismFields& f = prismFields(pair, side);
  return {f.horizontal, f.vertical, f.resulting, f.horizontalBase, f.verticalBase, f.resultingAngle};
}

// With numbered bases, a horizontal "2" becomes "AU" and a vertical "2" becomes "UN"; anything but
// "1" and "2" reads as no base. Otherwise the stored code is passed on, trimmed and in upper case.
EyePrism readPrism(const Record& row, const PrismColumns& columns) {
  const auto base = [&](const FieldOf<QString>& field, const QString& first, const QString& second) {
    const QString stored = row[field].trimmed().toUpper();
    if (!columns.numbersBases) return stored;
    return stored == "1" ? first : stored == "2" ? second : QString();
  };
  return {row[columns.horizontal], base(columns.horizontalBase, baseIn, baseOut),
          row[columns.vertical],   base(columns.verticalBase, baseUp, baseDown),
          row[columns.resulting],  row[columns.angle]};
}

std::vector<Assignment> prismValues(const EyePrism& prism, const PrismColumns& columns) {
  const auto base = [&](const QString& code) -> QString {
    if (!columns.numbersBases) return code;
    // One rule serves both directions, as the codes for in and up differ. Any other filled code is
    // written as "2".
    return code.isEmpty() ? "0" : code == baseIn || code == baseUp ? "1" : "2";
  };
  return {columns.horizontal.to(prism.horizontal), columns.horizontalBase.to(base(prism.horizontalBase)),
          columns.vertical.to(prism.vertical),     columns.verticalBase.to(base(prism.verticalBase)),
          columns.resulting.to(prism.resulting),   columns.angle.to(prism.angle)};
}

// Cleared is stored as 0 like Unset, so an entry saved as Cleared reads back as Unset.
PrismLayout PrismLayout::ofEntry() {
  return {entryPrismColumns(Side::Right), entryPrismColumns(Side::Left), Prtrefday::prisdez, {0, 1, 2, 0}};
}

// The mode is a text here. Unset and Cleared are both stored empty, and mode() reads an empty text
// as Cleared.
PrismLayout PrismLayout::ofPair(Pair pair) {
  return {pairPrismColumns(pair, Side::Right),
          pairPrismColumns(pair, Side::Left),
          pairFields(pair).prismMode,
          {"", "Prisma", "Dez.", ""}};
}

// Each mode has its own number here, so all four survive saving and reading. The closing true of
// each eye switches on numbered bases.
PrismLayout PrismLayout::ofLensOrder() {
  using P = Prismendata;
  return {{P::pri_hor_r, P::pri_ver_r, P::res_pri_r, P::pri_hbas_r, P::pri_vbas_r, P::res_bas_r, true},
          {P::pri_hor_l, P::pri_ver_l, P::res_pri_l, P::pri_hbas_l, P::pri_vbas_l, P::res_bas_l, true},
          P::prisdez,
          {0, 1, 2, 3}};
}

Prisms PrismLayout::prisms(const Record& row) const { return {readPrism(row, right_), readPrism(row, left_)}; }

PrismMode PrismLayout::mode(const Record& row) const {
  const Value& stored = row.value(mode_);
  // Clamped before the cast, so that a stray number still gives a valid mode: 7 becomes Cleared,
  // -1 Unset.
  if (mode_.type != FieldType::Text) return PrismMode(std::clamp<qint64>(stored.toInt(), 0, 3));
  const QString text = stored.toText().toUpper();
  // "Prisma" is recognised by its P and "Dez." by its D; P is looked for first, so it wins where
  // both occur.
  return text.contains('P') ? PrismMode::Prism : text.contains('D') ? PrismMode::Decentration : PrismMode::Cleared;
}

std::vector<Assignment> PrismLayout::values(const Prisms& prisms) const {
  std::vector<Assignment> all = prismValues(prisms.right, right_);
  std::ranges::copy(prismValues(prisms.left, left_), std::back_inserter(all));
  return all;
}

// The mode indexes modeCodes_, so the codes must stand in the order of the PrismMode values.
std::vector<Assignment> PrismLayout::values(const Prisms& prisms, PrismMode mode) const {
  std::vector<Assignment> all = values(prisms);
  all.push_back({mode_, modeCodes_[int(mode)]});
  return all;
}

}  // namespace optics
