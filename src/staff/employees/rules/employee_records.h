#pragma once

#include <QColor>

#include "data/session.h"
#include "data/tables/frame/employ.h"

namespace staff {

/// The colour number of an employee who has none.
inline constexpr qint64 noColour = -1;

/// In capitals and without the characters that other lists use as separators.
QString cleanShortCode(const QString& typed);
/// The numbers of a typed list of branches, each followed by a semicolon: "1, 2" becomes "1;2;".
QString cleanBranchList(const QString& typed);

/// The colour that `em_colorgb` names in the form "RGB(r,g,b)"; nothing for any other text.
std::optional<QColor> calendarColour(const Row<Employ>& employee);
/// Writes every employee's colour text anew from the colour number. The number 0 counts as white.
void rewriteColourTexts(Session& session);

/// Gives the shop's default password to those of the cursor's employees who have none. The changes stay pending.
void giveDefaultPasswords(const Cursor<Employ>& employees);
/// Deletes the current employee and stores the cursor. Plans, clock records and appointments stay.
void deleteEmployee(Session& session, const Cursor<Employ>& employee);

}  // namespace staff
