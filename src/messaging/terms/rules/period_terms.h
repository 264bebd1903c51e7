#pragma once

#include <QDate>
#include <QString>

namespace messaging {

/// Whether a month or week term is due on `day`: in that very period, or with `upToDay` in it or before it.
/// Keys are two digits of the calendar year and two of the month or week ("2612").
bool isPeriodDue(const QString& key, bool isWeek, QDate day, bool upToDay);

}  // namespace messaging
