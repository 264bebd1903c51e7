#pragma once

#include "desktop/overview/rules/overview_rows.h"
#include "frame/controls/grid.h"

namespace desktop {

/// The first cell of a row of that kind.
CellLook lookOf(EventKind kind);

/// What both overviews are: a list of a customer's events, with a menu on the second column of a contact-lens order.
class EventGrid : public Grid {
 public:
  /// `kochpop` is to edit the lenses of the order with that number.
  explicit EventGrid(std::function<void(qint64 lf_nr)> kochpop);

 protected:
  void showEvents(std::vector<HistoryEvent> events, const Rows<Cal>& rows);
  /// A copy, since acting on it may refill the list. Nothing on the placeholder.
  std::optional<HistoryEvent> currentEvent() const;

  const Cursor<Cal> cal = workingList<Cal>();

 private:
  std::vector<HistoryEvent> events_;
};

/// The compact overview `contuansicht`, for a window with filters of its own.
class CompactOverview : public EventGrid {
 public:
  explicit CompactOverview(std::function<void(qint64 lf_nr)> kochpop);

  /// Answers the total of the listed amounts.
  Decimal showauftrage(const Session& session, qint64 kd_nr, const EventFilter& filter = {});
};

}  // namespace desktop
