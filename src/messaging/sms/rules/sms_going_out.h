#pragma once

#include "data/session.h"

// What makes an SMS go out once and be paid once: before the gateway has it, its units are taken and it is recorded as
// going out, in one commit; when the gateway has answered, the record is forgotten, and a refused SMS gets its units
// back. A send to several recipients first takes the units of all with a record for each, and marks each as handed
// over in a commit of its own before the gateway has it. A record that a kill or a lost line leaves handed over is an
// SMS in doubt: the gateway gives no message id to ask it by, so the user is asked, and meanwhile it is not sent
// again; one left before it was handed over gives its units back.

namespace messaging {

/// An SMS about to go out.
struct OutgoingSms {
  QString recipient;  // whom, as the messages name it: "Maria Huber, 0664 5551002"
  QString receiver;  // the number
  int units = 0;
  qint64 kd_nr = 0;
  qint64 entry = 0;  // the notification entry that it sends; 0 for none
  QDate sentOn;  // the sent date that the entry took with it
};

/// The record of an SMS going out.
struct BegunSms {
  qint64 recno = 0;
  QString recipient;
};

/// Takes the units of the SMS, when the credit holds at least `needed` (always without), and records that it goes
/// out now, in a transaction of its own or the caller's; that is committed before the SMS is handed to the gateway.
/// Answers the record, none when the credit is short.
std::optional<BegunSms> beginSms(Session& session, const OutgoingSms& sms, std::optional<int> needed);
/// Takes the units of all the SMS, when the credit holds at least `needed` (always without), and records each as
/// going out but not handed over yet, in one commit. Answers the records in the order of `sms`, none when the credit
/// is short.
std::optional<std::vector<BegunSms>> reserveSms(Session& session, const std::vector<OutgoingSms>& sms,
                                                std::optional<int> needed);
/// Marks a reserved SMS as handed over, in a commit of its own, just before the gateway has it.
void handingOver(Session& session, const BegunSms& begun);
/// The gateway has taken it: the record is forgotten and the units stay taken.
void smsWentOut(Session& session, const BegunSms& begun);
/// The gateway has refused it: its units are given back and the record is forgotten, in one commit; a notification
/// entry goes back on the tab "zu benachrichtigen".
void smsRefused(Session& session, const BegunSms& begun);

/// An SMS that was handed to the gateway and never known taken or refused.
struct SmsInDoubt {
  BegunSms begun;
  OutgoingSms sms;
  QDateTime at;
};
/// This workstation's SMS in doubt, the oldest first. A run that goes on elsewhere has its own.
std::vector<SmsInDoubt> smsInDoubt(const Session& session);
/// Gives back the units of this workstation's SMS that were reserved and never handed over, as a send cut off leaves
/// them, and forgets them; for a time when this workstation sends nothing. Answers how many.
int giveBackUnsent(Session& session);
/// Whether the SMS of a notification entry is in doubt.
bool isInDoubt(const Session& session, qint64 entry);
/// Settles one as the user knows it: it went out, and stays paid; or it did not, and its units are given back and a
/// notification entry goes back on the tab "zu benachrichtigen" for the next run.
void settleSmsInDoubt(Session& session, const SmsInDoubt& doubt, bool wentOut);
/// What is known of it, as the user is told: to whom, when, that it is paid and will not go again by itself.
QString doubtText(const SmsInDoubt& doubt);

}  // namespace messaging
