#pragma once

#include "data/table.h"

/// The insurers' register of contract doctors.
struct Vpnrarzt {
  TABLE(Vpnrarzt, "vpnrarzt");
  INT_FIELD(vpnr, 6);  // contract number
  TEXT_FIELD(vorname, 100);
  TEXT_FIELD(zuname, 100);  // surname
  TEXT_FIELD(akad_grad, 40);  // degree
  TEXT_FIELD(adresse, 100);
  INT_FIELD(plz, 6);
  TEXT_FIELD(ort, 50);

  ORDER(by_vpnr, vpnr);
};
REGISTER_TABLE(Vpnrarzt);
