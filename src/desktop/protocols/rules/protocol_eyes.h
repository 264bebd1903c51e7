/*
 * Maps a side to the table fields of that eye, so that callers can treat right and left with the
 * same code. Both functions fill their struct by position and are constexpr.
 */
#pragma once

#include "data/tables/contactlenses/protocol_lenses.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/side.h"

namespace desktop {

/// One lens of a fitting session, a control or a repurchase.
struct ProtocolLens {
  // The order of the members is the order of the values in protocolLens. Fifteen of them share one
  // type, so two swapped entries would still compile and mix up the columns.
  Field<ProtocolLenses, QString> name, group, article, supplier, baseCurve, baseCurve2, sphere, cylinder, axis,
      addition, acuity, diameter, prism, material, colour;
  Field<ProtocolLenses, Decimal> price;
};

constexpr ProtocolLens protocolLens(Side side) {
  using L = ProtocolLenses;
  if (side == Side::Right) {
    return {L::bez_r,   L::gruppe_r, L::artik_r, L::lie_r, L::rbas1,  L::rbas2, L::refsph_r, L::refcyl_r,
            L::refax_r, L::refadd_r, L::refvi_r, L::rdm,   L::pris_r, L::mat_r, L::farb_r,   L::pr_cl_r};
  }
  return {L::bez_l,   L::gruppe_l, L::artik_l, L::lie_l, L::lbas1,  L::lbas2, L::refsph_l, L::refcyl_l,
          L::refax_l, L::refadd_l, L::refvi_l, L::ldm,   L::pris_l, L::mat_l, L::farb_l,   L::pr_cl_l};
}

/// One eye of a refraction entry.
struct RefractedEye {
  // Grouped by type, not by meaning: seven decimals, two whole numbers, two texts. refractedEye
  // must list its fields in the same groups.
  Field<Prtrefday, Decimal> sphere, cylinder, addition, acuity, horizontalPrism, verticalPrism, prism;
  Field<Prtrefday, qint64> axis, prismAngle;
  Field<Prtrefday, QString> horizontalBase, verticalBase;
};

constexpr RefractedEye refractedEye(Side side) {
  using R = Prtrefday;
  if (side == Side::Right) {
    return {R::r_sph,     R::r_cyl, R::r_add,   R::r_visus, R::r_pris, R::r2_pris,
            R::res_rpris, R::r_ax,  R::res_rax, R::r_bas,   R::r2_bas};
  }
  return {R::l_sph,     R::l_cyl, R::l_add,   R::l_visus, R::l_pris, R::l2_pris,
          R::res_lpris, R::l_ax,  R::res_lax, R::l_bas,   R::l2_bas};
}

// Everything but the right side gives "L".
inline QString eyeLetter(Side side) { return side == Side::Right ? "R" : "L"; }

}  // namespace desktop
