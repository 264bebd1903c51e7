#pragma once

#include "data/session.h"

class QWidget;

namespace launcher {

/// "Yol-intern": the maker's repairs, tests and evaluations.
QWidget* internalPage(Session& session);

}  // namespace launcher
