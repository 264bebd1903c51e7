#pragma once

#include "data/tables/suppliers/linked_file.h"

/// Documents and pictures of customers and suppliers.
struct Linkfiles : LinkedFile {
  TABLE(Linkfiles, "linkfiles");
  // A centration photo: its calibration points and its place in the window, in pixels.
  INT_FIELD(adxleft01, 6);
  INT_FIELD(adxleft02, 6);
  INT_FIELD(adxleft03, 6);
  INT_FIELD(adxleft04, 6);
  INT_FIELD(adxleft05, 6);
  INT_FIELD(adytop01, 6);
  INT_FIELD(adytop02, 6);
  INT_FIELD(adytop03, 6);
  INT_FIELD(adytop04, 6);
  INT_FIELD(bildleft, 6);
  INT_FIELD(bildtop, 6);
};
REGISTER_TABLE(Linkfiles);
