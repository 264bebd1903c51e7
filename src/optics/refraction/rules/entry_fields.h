/*
 * Maps each eye to its columns in a refraction entry, so that callers can be written once for both
 * sides. entryEye picks the set of fields for a side, and these fields then index a record, as
 * power() does.
 */
#pragma once

#include "core/lens_power.h"
#include "data/row.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/side.h"

namespace optics {

/// One eye of a refraction entry.
struct EntryEye {
  // The order of the members is fixed by the lists in entryEye, which fill them by position. Many
  // neighbours share a type, so a swapped pair would still compile and read the wrong column.
  Field<Prtrefday, Decimal> sphere, cylinder, addition, secondAddition, acuity, uncorrectedAcuity, pd, cornea, pupil,
      axialLength;
  Field<Prtrefday, qint64> axis;
  Field<Prtrefday, QString> vertexDistance, remark, memo, pressurePicture;
  Field<Prtrefday, bool> dominant;
  /// The prism's components, their bases, and the resulting prism with its base in degrees.
  Field<Prtrefday, Decimal> horizontalPrism, verticalPrism, resultingPrism;
  Field<Prtrefday, QString> horizontalBase, verticalBase;
  Field<Prtrefday, qint64> prismAngle;

  LensPower power(const Record& entry) const { return {entry[sphere], entry[cylinder], entry[axis]}; }
};

inline const EntryEye& entryEye(Side side) {
  using E = Prtrefday;
  // The right eye comes first, as int(side) is the index. Column names are written out because
  // they follow no uniform prefix: refbem pairs with lrefbem, re_img with li_img.
  static constexpr EntryEye eyes[] = {
      {E::r_sph,  E::r_cyl,   E::r_add,     E::r_ab,  E::r_visus, E::r_uvisus, E::r_pd,   E::r_hh,
       E::r_pu,   E::r_blda,  E::r_ax,      E::r_hsa, E::r_anm,   E::refbem,   E::re_img, E::r_fa,
       E::r_pris, E::r2_pris, E::res_rpris, E::r_bas, E::r2_bas,  E::res_rax},
      {E::l_sph,  E::l_cyl,   E::l_add,     E::l_ab,  E::l_visus, E::l_uvisus, E::l_pd,   E::l_hh,
       E::l_pu,   E::l_blda,  E::l_ax,      E::l_hsa, E::l_anm,   E::lrefbem,  E::li_img, E::l_fa,
       E::l_pris, E::l2_pris, E::res_lpris, E::l_bas, E::l2_bas,  E::res_lax}};
  return eyes[int(side)];
}

/// "Rechts" or "Links".
inline QString titleOf(Side side) { return side == Side::Right ? "Rechts" : "Links"; }

}  // namespace optics
