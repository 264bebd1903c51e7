#pragma once

#include <QDate>
#include <QString>

namespace messaging {

/// Whether a month or week term ("TM12/26", "TK53/26") is due on `day`: in that very period, or with `upToDay` in it
/// or before it. A week is the one the day belongs to, whatever the calendar year of the day.
bool isPeriodDue(const QString& term, QDate day, bool upToDay);

}  // namespace messaging
