#pragma once

#include "core/dates.h"
#include "data/session.h"

namespace launcher {

/// The day, week or month that the appointment strip shows.
struct ShownPeriod {
  enum class Span { Day = 1, Week, Month };
  Span termwahl = Span::Day;
  /// Any day of it.
  QDate showdate;

  Period days() const;
  /// "17.03.2026", "KW 12" or "2026/3".
  QString caption() const;
  /// A day of the period that lies so many before or after this one.
  QDate stepped(int periods) const;
};

/// An appointment, or an entry of the room planner.
struct Curtermin {
  FIELDS(Curtermin);
  TEXT_FIELD(tkurz, 10);
  TEXT_FIELD(temploy, 80);
  DATE_FIELD(begindat);
  TEXT_FIELD(begintim, 5);
  TEXT_FIELD(endtim, 5);
  TEXT_FIELD(ttitel, 100);
  TEXT_FIELD(tart, 80);
  TEXT_FIELD(filiale, 40);  // branch or room
  INT_FIELD(kd_nr, 10);
};

/// The firm's strip shows the room planner in place of the appointments.
bool plansRooms();
/// The rooms that the planner knows.
QStringList plannedRooms(const Session& session);
/// The period's entries of all employees, by their beginning. `place` is a branch number, or a room where `plansRooms`;
/// an empty one stands for all.
Rows<Curtermin> appointmentsIn(const Session& session, const ShownPeriod& period, const Value& place);

}  // namespace launcher
