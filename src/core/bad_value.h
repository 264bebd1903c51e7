#pragma once

#include <QString>

#include "core/messages.h"

/// `BADVALUE_LOC` with the value meant and what it may be: badValue("Achse", "1 bis 180").
inline QString badValue(const QString& what, const QString& allowed) {
  return QString("%1\n%2: %3").arg(BADVALUE_LOC, what, allowed);
}
