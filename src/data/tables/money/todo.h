#pragma once

#include "data/table.h"

/// The shop's to-do list.
struct Todo {
  TABLE(Todo, "todo");
  DATE_FIELD(vondat);  // from when
  TEXT_FIELD(kurzbez, 60);  // title
  MEMO_FIELD(whattodo);
  BOOL_FIELD(erledigt);  // done

  ORDER(by_vondat, vondat);
};
REGISTER_TABLE(Todo);
