/*
 * Joins the corneal readings inherited from CorneaFields to a customer, an order and a refraction
 * entry, so keratometryFields serves topometries as well as contact-lens orders.
 */
#pragma once

#include "data/tables/common/cornea_fields.h"

/// Corneal topometries.
struct Prttopo : CorneaFields {
  TABLE(Prttopo, "prttopo");
  INT_FIELD(prt_nr, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(refday_nr, 10);  // refraction entry
  DATE_FIELD(datum);
  TEXT_FIELD(time, 8);
  TEXT_FIELD(re_img, 254);  // picture
  TEXT_FIELD(li_img, 254);

  KEY(prt_nr);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_refday_nr, refday_nr);
};
REGISTER_TABLE(Prttopo);
