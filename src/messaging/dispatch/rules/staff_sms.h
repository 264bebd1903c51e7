#pragma once

#include "messaging/dispatch/rules/going_out.h"

// The staff are told by SMS, at the numbers of the settings `smsautonum1` and `smsautonum2`, of what an action stored:
// the desktop of a new customer or order, the daily closing of its total. Each SMS is owed by the transaction that
// stores the action (`going_out`, reserved and owed, with the service it goes by), handed over in a commit of its own
// before the service has it, and forgotten once the service has answered: a kill after the commit leaves it owed, and
// its sender's next chance on that workstation sends it once; a kill after it was handed over leaves it in doubt,
// which the user is asked about by name before the next send. They take no units of the credit.
//
// Each sender finishes only the SMS that go by its own service: the desktop's go by the shop's SMS channel from the
// branch's address, the closing's by the pool service from the shop's name, and what the user is told of one that
// failed names what its own action stored.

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

/// What a send of the owed staff SMS left.
struct StaffSmsSent {
  /// Why each one that the service refused did not go out (it is forgotten and does not go again), and of each that
  /// it had and did not answer, that it is asked about by name before the next send.
  QStringList told;
  /// No connection could be made: all stay owed for the next send.
  bool offline = false;
};
/// Sends the staff SMS that this workstation owes by `service`, the oldest first, each handed over in a commit of its
/// own before the service has it (`sendReserved`), going on after a refusal. Those in doubt are not among them; they
/// are for the user to be asked about first.
StaffSmsSent sendOwedStaffSms(Session& session, SmsService service, const StaffSmsTold& told);

/// Where this workstation owes staff SMS by `service` or has one in doubt: asks about the messages in doubt, by name,
/// then sends those owed and tells of each that did not go out. For the time after the action's commit, and for the
/// sender's next chance after a kill.
void finishStaffSms(Session& session, SmsService service, const StaffSmsTold& told, const AskUser& ask,
                    const std::function<void(const QString&)>& tell);

}  // namespace messaging
