#pragma once

#include "data/session.h"
#include "data/tables/frame/employ.h"

namespace staff {

/// Whether a rights string grants the right with that record number in `pwsource`.
bool getcode(const QString& em_pwcode, qint64 position);
/// The string with that one flag written; all others stay as they are.
QString putcode(const QString& em_pwcode, qint64 position, bool held);

/// Whether a right may be asked at all. The dialog of the fitting protocols has no field for a password.
bool canBeAsked(const QString& right);
/// Refuses a staff of whom nobody at this branch could pass the right that guards employees and rights.
void refuseLockOut(const Session& session, const Rows<Employ>& staff);

}  // namespace staff
