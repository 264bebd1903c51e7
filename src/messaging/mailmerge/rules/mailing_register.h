#pragma once

#include "data/session.h"

// The register of mailings (`mailinfo`) and the letters that the recipients carry in `stamm.mailkenn`.

namespace messaging {

/// The letter of the next mailing: "A" for the first, else the character after the last row's. None is left after
/// the character of code 255: a Refusal.
QString nextMailingLetter(const Session& session);

struct RegisteredMailing {
  QString letter;
  /// Rows of the data source whose customer was found and marked.
  qint64 marked = 0;
};

/// Registers a data source as a mailing and appends its letter to each of its customers, in one transaction: the
/// register row and the marks are stored together or not at all. A data source without `kd_nr_a` or `kd_nr` is
/// refused with "wrong data" and registers nothing; one without rows with "no data".
RegisteredMailing registerMailing(Session& session, const QString& dataSource);

}  // namespace messaging
