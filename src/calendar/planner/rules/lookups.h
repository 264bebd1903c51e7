#pragma once

#include <QColor>

#include "calendar/planner/rules/layout.h"
#include "data/tables/calendar/popkal.h"

namespace calendar {

/// The colour of an appointment kind in week and month (`artcolor`) or in the day view (`colorrgb`).
std::optional<QColor> kindColour(const Session& session, const QString& kind, bool dayView);
/// The colour of a status, of any letter case; nothing when the status has none.
std::optional<QColor> statusColour(const Session& session, const QString& status);
/// The statuses that have a colour, in table order.
QStringList statuses(const Session& session);
/// One column for each room, in table order, coloured by `colorraum`, or by `colorrgb` for the second day view.
std::vector<PlannerColumn> roomColumns(const Session& session, bool dayColours = false);
/// A colour text "RGB(r,g,b)" of any letter case.
std::optional<QColor> colourOfText(const QString& text);

}  // namespace calendar
