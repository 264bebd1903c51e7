#pragma once

#include "data/tables/common/protocol_head.h"

/// The pictures of control examinations.
struct Prtpic : ProtocolHead {
  TABLE(Prtpic, "prtpic");
  INT_FIELD(recid, 10);
  TEXT_FIELD(cam_num, 10);  // picture number
  TEXT_FIELD(cont_nr, 10);
  TEXT_FIELD(c_reli, 1);  // "R" or "L"
  DATE_FIELD(bilddate);
  TEXT_FIELD(bildtime, 8);
  TEXT_FIELD(bildtext, 254);
  TEXT_FIELD(bildname, 254);  // path

  KEY(recid);
  KEY(cam_num);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_cont_nr, cont_nr);
};
REGISTER_TABLE(Prtpic);
