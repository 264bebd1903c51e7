#pragma once

#include "data/session.h"
#include "messaging/dispatch/rules/messages.h"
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
  /// Watches each wait for a receiver and may give it up (the frame's wait window); none where nobody watches.
  WaitObserver* wait = nullptr;
};

/// A notification entry claimed for its message: stamped as sent and recorded as going out.
struct ClaimedEntry {
  BegunMessage begun;
  Row<Kontrolle> entry;  // as it is stored now
};
/// What a claim took and what it left because its message is in doubt.
struct EntryClaims {
  std::vector<ClaimedEntry> claimed;
  Rows<Kontrolle> inDoubt;
};
/// Claims the listed entries that are still on the view's tab for one hand-over of their message of `kind` (a letter
/// each, or a list of all): each is held, stamped as sent on `sentOn` and recorded as going out, an SMS with its units,
/// in one commit before the receiver has them. A desk that runs the same entries at the same time finds them sent and
/// leaves them, so each goes out once; an entry whose earlier message is in doubt may have gone out, and is left too.
EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn,
                            MessageKind kind);
/// The same for a list other than the desk's tab: `stillListed` says of an entry as it is held whether it stands on it.
EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed,
                            const std::function<bool(const Record&)>& stillListed, QDate sentOn, MessageKind kind);
/// Settles the claimed entries' message, which its caller handed over in one step, by its receiver's answer, through
/// the outbox's dispatch: taken, their records are forgotten and their stamps stay; refused, the entries go back on the
/// tab "zu benachrichtigen", marked as they were, for a later run, with the units of an SMS; in doubt, they stay
/// stamped until the user is asked. What could not be recorded, `user` is told.
void settleEntries(Session& session, const std::vector<ClaimedEntry>& claimed, const StepResult& result,
                   const outbox::User& user);
/// What the user reads of an entry left because its message is in doubt.
QString inDoubtText(const Row<Kontrolle>& entry, MessageKind kind);

/// Sends the listed entries that are still on the view's tab as e-mails, each claimed and recorded as going out in
/// one commit before the mail server has it; one that the server refuses goes back on the tab, and one whose earlier
/// mail is in doubt (`begunMessages`) is not sent again.
ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display = {});
/// Sends them as SMS, when the credit holds one unit for each. Each entry is claimed with its units and recorded as
/// going out in one commit before the gateway has it; one that the gateway refuses gets its units back and goes back
/// on the tab, and one whose earlier SMS is in doubt (`begunMessages`) is not sent again.
ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display = {});

}  // namespace messaging
