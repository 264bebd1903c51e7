/*
 * Turns the topography part of a reading into one `Prttopo` row and hands it back; storing it is
 * left to the caller. The owner's numbers, date, time and picture paths come first, then the same
 * sixteen columns for the right eye and for the left.
 */
#include "devices/hub/rules/topometry.h"

namespace devices {

Row<Prttopo> impinprttopo(const Measurement& v, const TopometryOwner& owner) {
  using T = Prttopo;
  Row<T> row{T::kd_nr.to(owner.kd_nr), T::lf_nr.to(owner.lf_nr), T::refday_nr.to(owner.refday_nr),
             T::datum.to(v.datum),     T::time.to(v.uhrzeit),    T::re_img.to(v.re_img),
             T::li_img.to(v.li_img)};
  // A column added here needs its twin in the `li_` block below, or the two eyes differ.
  row.assign({T::re_mw.to(v.re_mw.toInt()), T::re_h.to(v.re_h), T::re_v.to(v.re_v), T::re_ax.to(v.re_ax.toInt()),
              T::re_vax.to(v.re_vax.toInt()), T::re_n.to(v.re_n), T::re_t.to(v.re_t), T::re_s.to(v.re_s),
              T::re_i.to(v.re_i), T::re_xh.to(v.re_xh), T::re_xv.to(v.re_xv), T::re_ges_exc.to(v.re_ges_exc),
              T::re_xn.to(v.re_xn), T::re_xt.to(v.re_xt), T::re_xs.to(v.re_xs), T::re_xi.to(v.re_xi)});
  row.assign({T::li_mw.to(v.li_mw.toInt()), T::li_h.to(v.li_h), T::li_v.to(v.li_v), T::li_ax.to(v.li_ax.toInt()),
              T::li_vax.to(v.li_vax.toInt()), T::li_n.to(v.li_n), T::li_t.to(v.li_t), T::li_s.to(v.li_s),
              T::li_i.to(v.li_i), T::li_xh.to(v.li_xh), T::li_xv.to(v.li_xv), T::li_ges_exc.to(v.li_ges_exc),
              T::li_xn.to(v.li_xn), T::li_xt.to(v.li_xt), T::li_xs.to(v.li_xs), T::li_xi.to(v.li_xi)});
  return row;
}

}  // namespace devices
