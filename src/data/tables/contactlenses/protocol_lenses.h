#pragma once

#include "data/tables/common/protocol_head.h"

/// The right and left lens of a fitting session, a control or a repurchase.
struct ProtocolLenses : ProtocolHead {
  FIELDS(ProtocolLenses);
  INT_FIELD(art_nr_r, 10);  // stock article number
  INT_FIELD(art_nr_l, 10);
  INT_FIELD(kat_nr_r, 10);  // catalogue number
  INT_FIELD(kat_nr_l, 10);
  TEXT_FIELD(clnr_r, 20);
  TEXT_FIELD(clnr_l, 20);
  TEXT_FIELD(artid_r, 50);  // the maker's article and company keys
  TEXT_FIELD(artid_l, 50);
  TEXT_FIELD(compid_r, 50);
  TEXT_FIELD(compid_l, 50);
  TEXT_FIELD(lie_r, 60);  // supplier
  TEXT_FIELD(lie_l, 60);
  TEXT_FIELD(erz_r, 60);  // maker
  TEXT_FIELD(erz_l, 60);
  TEXT_FIELD(gruppe_r, 60);
  TEXT_FIELD(gruppe_l, 60);
  TEXT_FIELD(kurznam_r, 10);
  TEXT_FIELD(kurznam_l, 10);
  TEXT_FIELD(artik_r, 100);  // product family
  TEXT_FIELD(artik_l, 100);
  TEXT_FIELD(bez_r, 100);  // description
  TEXT_FIELD(bez_l, 100);
  TEXT_FIELD(typ_r, 60);
  TEXT_FIELD(typ_l, 60);
  TEXT_FIELD(clart_r, 40);  // kind
  TEXT_FIELD(clart_l, 40);
  TEXT_FIELD(lber_r, 60);  // delivery range
  TEXT_FIELD(lber_l, 60);
  INT_FIELD(stk_r, 5);  // quantity
  INT_FIELD(stk_l, 5);
  TEXT_FIELD(ein_r, 20);  // unit
  TEXT_FIELD(ein_l, 20);
  DECIMAL_FIELD(pr_cl_r, 12, 2);  // amount of the side
  DECIMAL_FIELD(pr_cl_l, 12, 2);
  TEXT_FIELD(rbas1, 20);  // base curves
  TEXT_FIELD(rbas2, 20);
  TEXT_FIELD(rbas3, 20);
  TEXT_FIELD(rbas4, 20);
  TEXT_FIELD(lbas1, 20);
  TEXT_FIELD(lbas2, 20);
  TEXT_FIELD(lbas3, 20);
  TEXT_FIELD(lbas4, 20);
  TEXT_FIELD(refsph_r, 20);
  TEXT_FIELD(refsph_l, 20);
  TEXT_FIELD(refcyl_r, 20);
  TEXT_FIELD(refcyl_l, 20);
  TEXT_FIELD(refax_r, 20);
  TEXT_FIELD(refax_l, 20);
  TEXT_FIELD(refadd_r, 20);
  TEXT_FIELD(refadd_l, 20);
  TEXT_FIELD(refvi_r, 20);  // visual acuity
  TEXT_FIELD(refvi_l, 20);
  TEXT_FIELD(rdm, 20);  // diameter
  TEXT_FIELD(ldm, 20);
  TEXT_FIELD(exc_r, 20);  // eccentricities
  TEXT_FIELD(exc_l, 20);
  TEXT_FIELD(exc2_r, 20);
  TEXT_FIELD(exc2_l, 20);
  TEXT_FIELD(exc3_r, 20);
  TEXT_FIELD(exc3_l, 20);
  TEXT_FIELD(exc4_r, 20);
  TEXT_FIELD(exc4_l, 20);
  TEXT_FIELD(mat_r, 60);  // material
  TEXT_FIELD(mat_l, 60);
  TEXT_FIELD(farb_r, 40);  // colour
  TEXT_FIELD(farb_l, 40);
  TEXT_FIELD(pris_r, 20);  // stabilising prism
  TEXT_FIELD(pris_l, 20);
  TEXT_FIELD(priba_r, 20);  // its base
  TEXT_FIELD(priba_l, 20);
  TEXT_FIELD(nahteil_r, 60);  // near part
  TEXT_FIELD(nahteil_l, 60);
};
