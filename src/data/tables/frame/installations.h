#pragma once

#include "data/table.h"

/// Where each branch's installation lies, one row for each branch that has one: a register's number is counted
/// among the workstations of its installation, so a branch has only one.
struct Installations {
  TABLE(Installations, "installations");
  INT_FIELD(fil_nr, 3);  // the installation's branch, the `ShopNumber` of its main file
  MEMO_FIELD(folder);  // its root, as the installer was given it

  ORDER(by_fil_nr, fil_nr);
};
REGISTER_TABLE(Installations);
