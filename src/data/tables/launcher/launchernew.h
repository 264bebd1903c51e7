#pragma once

#include "data/table.h"

/// The entries of the main menu, in the order in which they are shown.
struct Launchernew {
  TABLE(Launchernew, "launchernew");
  TEXT_FIELD(key, 20);
  TEXT_FIELD(parent, 20);  // key of the group; "0_" at the top
  TEXT_FIELD(text, 80);  // caption
  TEXT_FIELD(type,
             1);  // "F" window, "V" program named by a setting, "R" program, "M" operation, "P" page; empty for a group
  TEXT_FIELD(file, 254);  // what is opened or run, with its arguments
  TEXT_FIELD(path, 254);  // a program's folder
  TEXT_FIELD(wincaption, 100);  // name or title of the window, to find it when it is open
  TEXT_FIELD(pwkurz, 20);  // the right to ask for, where what is opened does not ask itself
  INT_FIELD(posrow, 3);  // place of the start button; row 0 for none
  INT_FIELD(poscol, 3);
  INT_FIELD(index, 2);  // 1 for a main button
  INT_FIELD(image, 4);  // picture in the menu tree
  TEXT_FIELD(image2, 100);  // picture of the start button
  INT_FIELD(treenum, 2);  // 1 for the menu tree

  ORDER(by_key, key);
};
REGISTER_TABLE(Launchernew);
