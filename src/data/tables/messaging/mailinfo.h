#pragma once

#include "data/table.h"

/// The register of mailings, one row for each, in the order of registration. Their recipients carry the letter in
/// `stamm.mailkenn`.
struct Mailinfo {
  TABLE(Mailinfo, "mailinfo");
  TEXT_FIELD(mailtext, 100);  // description, at first the data source's file name
  DATE_FIELD(maildatum);
  TEXT_FIELD(mail, 1);  // the mailing's letter: "A", "B" ...
  INT_FIELD(mailstk, 10);  // pieces
  INT_FIELD(mailerfolg, 10);  // success, counted by hand
  TEXT_FIELD(maildatei, 100);  // the data source's file name
  TEXT_FIELD(mailquelle, 254);  // and its full path
};
REGISTER_TABLE(Mailinfo);
