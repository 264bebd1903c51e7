#pragma once

#include "messaging/dispatch/rules/sending.h"

// The staff are told by SMS, at the numbers of the settings `smsautonum1` and `smsautonum2`, of what an action stored:
// the desktop of a new customer or order, the daily closing of its total. Each SMS is owed by the transaction that
// stores the action, as a job of the outbox whose kind names the service it goes by (`staffSmsKind`), claimed in a
// commit of its own before the service has it, and settled once the service has answered: a kill after the commit
// leaves it owed, and its sender's next chance on that workstation sends it once (`sendStaffSms` with its service,
// by `messaging::send`, which takes the line for them); a kill after it was claimed leaves it in doubt, which the
// user is asked about by name there. They take no units of the credit.
//
// Each sender enrolls the receiver of its service's kind with its own words (`enrollStaffSms`), so that it finishes
// only the SMS that go by its own service: the desktop's go by the shop's SMS channel from the branch's address, the
// closing's by the pool service from the shop's name, and what the user is told of one that failed names what its own
// action stored.

namespace messaging {

/// In the open transaction of the action that it tells of: owes an SMS with `text` to each staff number, by `service`,
/// named for the user as "436641 (…)" with `about` in the brackets.
void oweStaffSms(Session& session, SmsService service, const QString& text, const QString& about, qint64 kd_nr = 0);

/// What the user is told of a sender's staff SMS that did not go out.
struct StaffSmsTold {
  /// What its action stored, for one that the service refused: "gespeichert ist, was neu ist".
  QString stored;
  /// What is stored and when those owed go out, for those that stay owed.
  QString later;
};

/// The receiver of the staff SMS by `service`, which tells as `told` says. It sends one by its service on the line
/// that its send took; one that the service refused is told and does not go again, one whose service could not be
/// reached stays owed, and one in doubt is asked about by name: "Angekommen", or "Nicht angekommen", and it is sent
/// once more then.
MessageReceiver<SmsCodec> staffSmsReceiver(SmsService service, const StaffSmsTold& told);
/// Enrolls it, for the sender's area to do in a file of its own:
/// `[[maybe_unused]] static const bool enrolled = messaging::enrollStaffSms(…);`. Answers true.
bool enrollStaffSms(SmsService service, const StaffSmsTold& told);

/// Sends what this workstation owes of the staff SMS by `service`, or has in doubt, as their sender's next chance does:
/// by `messaging::send`, which takes the line once for all of them and hangs up what it dialled. One in doubt is asked
/// about by name first; without the line, or where the service cannot be reached, they stay owed, told once with
/// `told.later`, and so do the rest. What does not go is told to `user`, as `told` words it. Nothing is dialled where
/// nothing is left.
void sendStaffSms(Session& session, SmsService service, const StaffSmsTold& told, const outbox::User& user);

}  // namespace messaging
