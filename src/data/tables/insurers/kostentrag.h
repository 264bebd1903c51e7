#pragma once

#include "data/table.h"

/// `kostentrag.dbf` in the data folder, the German directory of cost bearers by IK number: read only. Block 01 is the
/// insurer, 02 the responsible cost bearer, 03 the paper and 04 the data acceptance office; each has a house (ha),
/// post-office-box (po) and large-customer (gk) address.
struct Kostentrag {
  FIELDS(Kostentrag);
  INT_FIELD(ikz_01, 9);
  TEXT_FIELD(kurznam_01, 40);
  TEXT_FIELD(name_01_01, 60);
  TEXT_FIELD(name_02_01, 60);
  TEXT_FIELD(name_03_01, 60);
  TEXT_FIELD(plz_ha_01, 10);
  TEXT_FIELD(str_ha_01, 60);
  TEXT_FIELD(ort_ha_01, 50);
  TEXT_FIELD(plz_po_01, 10);
  TEXT_FIELD(str_po_01, 60);
  TEXT_FIELD(ort_po_01, 50);
  TEXT_FIELD(plz_gk_01, 10);
  TEXT_FIELD(str_gk_01, 60);
  TEXT_FIELD(ort_gk_01, 50);
  INT_FIELD(ikz_02, 9);
  TEXT_FIELD(kurznam_02, 40);
  TEXT_FIELD(name_01_02, 60);
  TEXT_FIELD(name_02_02, 60);
  TEXT_FIELD(name_03_02, 60);
  TEXT_FIELD(plz_ha_02, 10);
  TEXT_FIELD(str_ha_02, 60);
  TEXT_FIELD(ort_ha_02, 50);
  TEXT_FIELD(plz_po_02, 10);
  TEXT_FIELD(str_po_02, 60);
  TEXT_FIELD(ort_po_02, 50);
  TEXT_FIELD(plz_gk_02, 10);
  TEXT_FIELD(str_gk_02, 60);
  TEXT_FIELD(ort_gk_02, 50);
  INT_FIELD(ikz_03, 9);
  TEXT_FIELD(kurznam_03, 40);
  TEXT_FIELD(name_01_03, 60);
  TEXT_FIELD(name_02_03, 60);
  TEXT_FIELD(name_03_03, 60);
  TEXT_FIELD(plz_ha_03, 10);
  TEXT_FIELD(str_ha_03, 60);
  TEXT_FIELD(ort_ha_03, 50);
  TEXT_FIELD(plz_po_03, 10);
  TEXT_FIELD(str_po_03, 60);
  TEXT_FIELD(ort_po_03, 50);
  TEXT_FIELD(plz_gk_03, 10);
  TEXT_FIELD(str_gk_03, 60);
  TEXT_FIELD(ort_gk_03, 50);
  INT_FIELD(ikz_04, 9);
  TEXT_FIELD(kurznam_04, 40);
  TEXT_FIELD(name_01_04, 60);
  TEXT_FIELD(name_02_04, 60);
  TEXT_FIELD(name_03_04, 60);
  TEXT_FIELD(plz_ha_04, 10);
  TEXT_FIELD(str_ha_04, 60);
  TEXT_FIELD(ort_ha_04, 50);
  TEXT_FIELD(plz_po_04, 10);
  TEXT_FIELD(str_po_04, 60);
  TEXT_FIELD(ort_po_04, 50);
  TEXT_FIELD(plz_gk_04, 10);
  TEXT_FIELD(str_gk_04, 60);
  TEXT_FIELD(ort_gk_04, 50);
};
