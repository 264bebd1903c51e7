#pragma once

#include "data/table.h"

/// The corneal measurements of both eyes, in `cauftrag` and `prttopo`.
struct CorneaFields {
  FIELDS(CorneaFields);
  DECIMAL_FIELD(re_h, 5, 2);  // horizontal or flat radius
  DECIMAL_FIELD(li_h, 5, 2);
  INT_FIELD(re_ax, 4);
  INT_FIELD(li_ax, 4);
  DECIMAL_FIELD(re_v, 5, 2);  // vertical or steep radius
  DECIMAL_FIELD(li_v, 5, 2);
  INT_FIELD(re_vax, 4);
  INT_FIELD(li_vax, 4);
  INT_FIELD(re_mw, 4);  // measuring angle
  INT_FIELD(li_mw, 4);
  DECIMAL_FIELD(re_s, 5, 2);  // radii: superior, nasal, temporal, inferior
  DECIMAL_FIELD(re_n, 5, 2);
  DECIMAL_FIELD(re_t, 5, 2);
  DECIMAL_FIELD(re_i, 5, 2);
  DECIMAL_FIELD(li_s, 5, 2);
  DECIMAL_FIELD(li_n, 5, 2);
  DECIMAL_FIELD(li_t, 5, 2);
  DECIMAL_FIELD(li_i, 5, 2);
  DECIMAL_FIELD(re_xs, 6, 2);  // eccentricities of these directions and of the two meridians
  DECIMAL_FIELD(re_xn, 6, 2);
  DECIMAL_FIELD(re_xt, 6, 2);
  DECIMAL_FIELD(re_xi, 6, 2);
  DECIMAL_FIELD(re_xh, 6, 2);
  DECIMAL_FIELD(re_xv, 6, 2);
  DECIMAL_FIELD(li_xs, 6, 2);
  DECIMAL_FIELD(li_xn, 6, 2);
  DECIMAL_FIELD(li_xt, 6, 2);
  DECIMAL_FIELD(li_xi, 6, 2);
  DECIMAL_FIELD(li_xh, 6, 2);
  DECIMAL_FIELD(li_xv, 6, 2);
  DECIMAL_FIELD(re_ges_exc, 6, 2);  // total eccentricity
  DECIMAL_FIELD(li_ges_exc, 6, 2);
};
