#pragma once

#include "frame/controls/grid_column.h"

namespace messaging {

/// The template column in the colour of the entry's state: red when sent, amber while waiting, green when settled.
CellLook templateLook(const Record& entry);

/// Why a data file's name is refused.
inline constexpr char fileNameWithFolder[] = "Der Dateiname darf keinen Ordner und kein \"..\" enthalten!";

}  // namespace messaging
