#pragma once

#include "data/session.h"
#include "messaging/notifications/rules/notification_desk.h"

namespace messaging {

/// What the desk's list and its dispatch share: the session, the list of the shown tab and how it was chosen.
struct DeskList {
  Session& session;
  Cursor<Kontrolle> entries;
  DeskView view;

  /// The marked entries that the tab shows.
  Rows<Kontrolle> marked() const;
};

/// Sends the marked entries of the desk's tab through their channels, one status row for each channel.
void runDispatch(DeskList& list);
/// Lists the lenses to order for a range of month or week terms.
void showOrderWindow(Session& session);

}  // namespace messaging
