#pragma once

#include "data/row.h"

namespace launcher {

/// One kind of error in the error log.
struct Analyse {
  FIELDS(Analyse);
  DATE_FIELD(datum);  // when it last occurred
  TEXT_FIELD(fnummer, 10);
  TEXT_FIELD(fmeldung, 254);
  TEXT_FIELD(fprog, 100);
  TEXT_FIELD(fzeilnum, 10);
  INT_FIELD(anzahl, 8);
};

/// The blocks of the log that have a message, grouped by message, line, program and number; the most frequent first.
Rows<Analyse> analyseErrorLog(const QString& log);

}  // namespace launcher
