#pragma once

#include "data/outbox/receiver.h"
#include "data/session.h"
#include "messaging/dispatch/rules/sending.h"
#include "platform/waiting.h"

// The firms with a standing order have their credit filled up by the maker, who bills each top-up from the mail that
// tells him of it. That mail is owed by the top-up's own transaction (a message, `messages.h`), handed over in
// a commit of its own before the mail server has it, and forgotten once the server has taken it: a kill after the
// top-up leaves it owed, and the next SMS of the messaging window on this workstation, or the window's next opening
// there, sends it once; a kill after it was handed over leaves it in doubt, which the user is asked about by name
// first. One that the server refuses stays owed, so that no top-up goes unbilled.

namespace messaging {

/// Adds 1000 units when the credit has fallen below 100, for the firms with a standing order; checked as held, so
/// that two desks that send at once top up once, and in the same transaction owes the mail that tells the maker.
/// Answers whether it topped up.
bool topUpSmsCredit(Session& session);
/// Whether this workstation has top-up mails owed or in doubt, which the messaging window's opening sends or asks
/// about.
bool topUpMailsLeft(Session& session);
/// Sends the top-up mails that this workstation owes, the oldest first, as a send of `run` on its line (after the
/// messaging window's SMS that made the top-up, or as the window opens), each wait for the mail server watched by the
/// run's user. Answers what the user is told of each that stays owed or is in doubt: what is stored, why it did not go
/// out, and when it goes.
QStringList sendOwedTopUpMails(SendRun& run, Session& session);
/// At the messaging window's opening: where this workstation has top-up mails owed or in doubt (`topUpMailsLeft`),
/// finishes what its messages left first, asking `user` about each in doubt (`finishLeftMessages`), and then sends the
/// maker's mails owed, answering what stays owed as `sendOwedTopUpMails` does: one run of sends.
QStringList finishTopUpMails(Session& session, const outbox::User& user);

}  // namespace messaging
