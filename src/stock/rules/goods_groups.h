#pragma once

#include "data/field.h"

namespace stock {

/// The position types that a goods group can have, by name: "Dienstleistung" to "Gewerbe".
QStringList positionTypeNames();
/// The code itself when it has no name.
QString positionTypeName(const QString& code);
/// The position type of that name together with the display group that belongs to it; nothing for another name.
std::vector<Assignment> positionTypeFields(const QString& name, const QString& goodsKind);

}  // namespace stock
