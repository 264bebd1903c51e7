#pragma once

#include "data/session.h"

namespace calendar {

/// The two entries before the stored groups.
inline const QStringList fixedGroups{"eigene Filialen", "alle Filialen"};

/// The stored staff groups, in table order.
QStringList staffGroups(const Session& session);
enum class GroupSaved { Done, Exists, Full };
/// Writes a group into the first empty cell of the selection lists; no row is added.
GroupSaved saveStaffGroup(Session& session, const QString& group);
/// Empties the cell of a stored group; the fixed entries stay.
void deleteStaffGroup(Session& session, const QString& group);

}  // namespace calendar
