#pragma once

#include <QString>

// The one gate in front of protected functions.

/// Whether the user may go on. A right that is not listed, or not asked, is granted without a dialog.
bool granted(const QString& right);
