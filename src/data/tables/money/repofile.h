#pragma once

#include "data/table.h"

/// The templates of invoices, estimates, delivery notes and credit notes. A new document takes over the fields that
/// `rechnung` has too.
struct Repofile {
  TABLE(Repofile, "repofile");
  TEXT_FIELD(rechkurz, 20);  // short code
  TEXT_FIELD(vorlage, 60);  // name in the list of templates
  BOOL_FIELD(zeigen);  // it is offered
  TEXT_FIELD(cdosname, 200);  // layout
  TEXT_FIELD(numkreis, 20);  // number range
  TEXT_FIELD(kurzbez, 5);  // the code in its numbers
  TEXT_FIELD(rechorkv, 30);
  TEXT_FIELD(printtype, 4);
  BOOL_FIELD(reparatur);
  BOOL_FIELD(kvkasse);
  BOOL_FIELD(gutschrift);
  BOOL_FIELD(auftrbest);
  TEXT_FIELD(zahlart, 30);
  INT_FIELD(tage, 3);  // days until it is due, or for which an estimate holds
  MEMO_FIELD(kopftext);
  MEMO_FIELD(fusstext);

  ORDER(by_rechkurz, rechkurz);
};
REGISTER_TABLE(Repofile);
