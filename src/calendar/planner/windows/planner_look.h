#pragma once

#include <QColor>
#include <QString>

/// What the planner's views share of their look.
namespace calendar::plannerlook {

constexpr int rulerWidth = 44;
constexpr int headerHeight = 22;
constexpr int fullDayHeight = 16;
inline const QColor neutralFill(255, 251, 255);
inline const QColor neutralBorder(63, 125, 145);
inline const QColor roomGrey(226, 226, 226);
inline const QColor roomTimeLine(240, 240, 0);

/// The time column of the second day view's spare room column is built but never shown.
constexpr const char* spareColumn = "spareColumn";

inline QString twoDigits(int number) { return QString("%1").arg(number, 2, 10, QChar('0')); }

}  // namespace calendar::plannerlook
