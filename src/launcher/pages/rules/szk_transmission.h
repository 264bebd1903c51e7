#pragma once

#include "data/session.h"

namespace launcher {

/// Brings the addresses in `szkdata` up to date and writes the table under the firm's name into the data folder and
/// into the folder that is shared with the maker. Answers the shared file; empty while no such folder is set up.
QString transmitSzk(Session& session);

}  // namespace launcher
