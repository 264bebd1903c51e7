#pragma once

#include "data/session.h"
#include "messaging/notifications/rules/notification_desk.h"

namespace messaging {

/// What a channel of the dispatch did: so many sent, so many failed, or why it did not run.
struct ChannelRun {
  int done = 0;  // entries, or message units of SMS
  int failed = 0;
  QString blocked;  // a status that replaces the result
};

/// What the dispatch window shows while a channel runs.
struct RunDisplay {
  std::function<void(int done, int of)> progress = [](int, int) {};
  /// A send that failed, with the message to show.
  std::function<void(const QString&)> failed = [](const QString&) {};
};

/// Claims the listed entries that are still on the view's tab for a run: each is held and stamped as sent on
/// `sentOn`, and the claim is committed before anything goes out. A desk that runs the same entries at the same time
/// finds them sent and leaves them, so each goes out once. Answers the entries claimed.
Rows<Kontrolle> claimEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn);
/// Claims SMS entries as `claimEntries` does, when the credit holds one unit for each entry; nothing is claimed when
/// it does not. The units are taken as each message goes out.
std::optional<Rows<Kontrolle>> claimSmsEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                               QDate sentOn);
/// Puts claimed entries that did not go out back on the tab "zu benachrichtigen", marked as they were, for a later
/// run: their sent date is cleared again.
void releaseEntries(Session& session, const Rows<Kontrolle>& entries, QDate sentOn);

/// Sends the listed entries that are still on the view's tab as e-mails, each claimed before it goes out.
ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display = {});
/// Sends them as SMS, claimed with the units of the credit; the units of a message that failed are given back.
ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display = {});

}  // namespace messaging
