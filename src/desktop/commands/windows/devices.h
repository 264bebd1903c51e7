#pragma once

#include "core/settings.h"

namespace desktop {

/// What the workstation's settings say about one of its devices.
struct Device {
  enum class Direction { Export = 1, Import = 2, Both = 3 };

  QString system;
  int direction;
  /// The first one asks for entries in the desktop's menus.
  QString menuFlags;

  bool isOfferedFor(Direction wanted) const {
    const bool goesThatWay = Direction(direction) == wanted || Direction(direction) == Direction::Both;
    return !system.trimmed().isEmpty() && goesThatWay && menuFlags.startsWith('1');
  }
};

inline Device centringSystem() { return {oSettings.MesSystem, oSettings.MesImpExp, oSettings.MesInForm}; }
inline Device combinedUnit() { return {oSettings.KombiSystem, oSettings.KombiImpExp, oSettings.KombiInForm}; }

}  // namespace desktop
