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
/// Puts claimed entries that did not go out back on the tab "zu benachrichtigen", marked as they were, for a later
/// run: their sent date is cleared again.
void releaseEntries(Session& session, const Rows<Kontrolle>& entries, QDate sentOn);

/// Sends the listed entries that are still on the view's tab as e-mails, each claimed before it goes out.
ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display = {});
/// Sends them as SMS, when the credit holds one unit for each. Each entry is claimed with its units and recorded as
/// going out in one commit before the gateway has it; one that the gateway refuses gets its units back and goes back
/// on the tab, and one whose earlier SMS is in doubt (`smsInDoubt`) is not sent again.
ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display = {});

}  // namespace messaging
