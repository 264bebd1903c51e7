/*
 * Translates a row of the lens stock into field assignments for the right or left lens of a
 * fitting or repurchase. Nothing is stored here: the caller applies the returned assignments to a
 * record of its own.
 */
#include "contactlenses/care/rules/stock_lenses.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"

namespace contactlenses {

using C = Clager;

std::vector<Assignment> stockLens(const Row<Clager>& article, Side side) {
  const SessionLensFields& lens = sessionLens(side);
  // The type field is picked by hand for the side, while the other targets come from the side's
  // SessionLensFields.
  const auto typ = side == Side::Right ? ProtocolLenses::typ_r : ProtocolLenses::typ_l;
  return {lens.catalogueNumber.to(article[C::kat_nr]),
          typ.to(article[C::gruppe].trimmed()),
          lens.supplier.to(article[C::handler].trimmed()),
          lens.unit.to(article[C::einheit]),
          lens.description.to(article[C::artikel].trimmed()),
          lens.baseCurve.to(article[C::bas1]),
          lens.baseCurve2.to(article[C::bas2]),
          lens.power.to(article[C::sta]),
          lens.cylinder.to(article[C::cyl]),
          lens.axis.to(article[C::ax]),
          lens.diameter.to(article[C::dur]),
          lens.addition.to(article[C::add]),
          lens.material.to(article[C::mat]),
          lens.eccentricity.to(article[C::exc])};
}

// The expiry is kept as month and year only, so the last day of March 2031 becomes "03/31". The
// price is the article's sales price times the pieces: 6 at 24.50 give 147.00, and 0 pieces give
// 0.
std::vector<Assignment> stockPurchase(const Row<Clager>& article, Side side, qint64 pieces) {
  const bool right = side == Side::Right;
  using N = Prtnachk;
  return {(right ? N::lfsnr_r : N::lfsnr_l).to(article[C::liefsch]),
          (right ? N::charge_r : N::charge_l).to(article[C::lot]),
          (right ? N::expdatc_r : N::expdatc_l).to(article[C::expdate].toString("MM/yy")),
          (right ? N::pr_cl_r : N::pr_cl_l).to(article[C::vk_preis] * pieces)};
}

}  // namespace contactlenses
