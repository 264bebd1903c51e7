#pragma once

#include "data/session.h"

namespace launcher {

/// On the first four days of a month, once: records the month in `evaluation`, for the firm VANTERO after saving the
/// stock. A save that fails is tried again at the next start.
void checkevaluation(Session& session);
/// Writes the stock tables as text files into zelto\evaluation\save<year>_<month> of the data folder.
void evalvantero(const Session& session, int year, int month);

}  // namespace launcher
