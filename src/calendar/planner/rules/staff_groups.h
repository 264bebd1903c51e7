#pragma once

#include "data/session.h"

namespace calendar {

/// The two entries before the stored groups.
inline const QStringList fixedGroups{"eigene Filialen", "alle Filialen"};

/// The stored staff groups, trimmed and each once, in table order.
QStringList staffGroups(const Session& session);
enum class GroupSaved { Done, Exists, Full };
/// Writes a group, trimmed, into the first empty cell of the selection lists, unless a cell holds it already, blanks
/// around it aside; no row is added.
GroupSaved saveStaffGroup(Session& session, const QString& group);
/// Empties the cells that hold a stored group; the fixed entries stay.
void deleteStaffGroup(Session& session, const QString& group);

}  // namespace calendar
