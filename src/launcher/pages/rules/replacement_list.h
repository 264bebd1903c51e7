#pragma once

#include "data/session.h"

namespace launcher {

/// The month whose customers are written to: the second after that of the reference date.
Period replacementMonth(QDate reference);
/// Writes the customers who are due for new hearing aids in that month, once for each of their orders, into a table of
/// the folder "yolauswertungen". Answers its path; empty, writing nothing, when there are none.
QString writeReplacementList(const Session& session, QDate reference);

}  // namespace launcher
