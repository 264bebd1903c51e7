#pragma once

#include "messaging/connection/rules/dial_up.h"
#include "messaging/dispatch/rules/messages.h"

// The one way a window's messages go out. A send, or a run of several (`SendRun`), first finishes what this
// workstation's messages left, where the user can be asked (`finishLeftMessages`), takes the line once, owes its
// messages with their units in one commit and has the outbox finish them, each claimed in a commit of its own before
// its receiver has it; it hears each answer and words each failure once, a refusal in its medium's words
// (`refusedText`), so that the windows only show what it answers.

namespace messaging {

/// Whether a send takes the workstation's line (`HeldLine`), as the medium of what it owes says.
enum class Line {
  /// Taken before anything is owed, by an SMS or a mail; without it nothing is owed and the send stops
  /// (`NOCONNECT_LOC`).
  Taken,
  /// Taken where it can be; what an action owes goes all the same without it, since it is never given back.
  TriedFirst,
  /// Not taken: a printout or a sheet needs none.
  NotTaken
};
/// Whether the messages of a kind take the workstation's line, as their medium says.
Line lineOf(const KindText& text);

/// What the customer's history notes of a mail once it went (`AddToKHistorie`, by its medium's entry): whose it is, and
/// the addresses that it went to. Nothing is noted for a customer number 0. An SMS says it itself (`historyEntry`), so
/// that one kept and sent later is noted alike.
struct Noted {
  qint64 kd_nr = 0;
  QString to = {};
};

/// What a send owes, in one commit before any receiver has it, or what its action owed already: the jobs of its
/// messages, none where the credit is short. It throws `Refusal` where a message cannot be owed at all (an attachment
/// that cannot go along), in the words that the user reads, and nothing is owed then.
struct Owing {
  std::function<std::optional<std::vector<MessageJob>>(Session& session)> owe;
  /// Whether the send takes the line for them: as their medium does, or tried first for what an action owed.
  Line line = Line::Taken;
  /// What the customer's history notes of each mail once it went, in the order owed; nothing beyond.
  std::vector<Noted> noted = {};
};
/// Owes the SMS, claimed as each goes (`oweMessages`), with their units when the credit holds `needed`.
Owing owing(std::vector<SmsMessage> messages, std::optional<int> needed);
/// Owes the SMS or the mail begun with its commit, for one that goes at once (`oweMessageBegun`): a kill before its
/// receiver answers leaves it in doubt, never unpaid. A mail that cannot be owed is refused in the mail's words.
Owing owingAtOnce(SmsMessage sms, std::optional<int> needed);
Owing owingAtOnce(MailMessage mail, Noted noted = {});
/// What an action owed before, as read from the outbox: a top-up's mails to the maker, tried with the line and sent
/// without it all the same; the staff's SMS, owed or in doubt, which take it (`Line::Taken`) and are left owed without
/// it. One in doubt is asked about by name before it goes again.
Owing owedBefore(std::vector<MessageJob> messages, Line line = Line::TriedFirst);
/// What the caller's own claim owes of the kind (a notification run's entries, an order list), with the line as its
/// medium takes it.
template <outbox::PayloadCodec C>
Owing claimedAs(const MessageKind<C>& kind,
                std::function<std::optional<std::vector<MessageJob>>(Session& session)> claim) {
  return {.owe = std::move(claim), .line = lineOf(*kind.text)};
}

/// A window's send, where the windows differ.
struct Send {
  Owing owe;
  /// What the window asks once what this workstation's messages left is finished, and before anything is owed (the
  /// order window whether there is anything to order, and how it is shown): nothing is owed where it answers false.
  std::function<bool()> first = {};
  /// A refusal ends the send: the SMS desk's over a mail route that fails for all alike.
  bool refusalEndsIt = false;
  /// A receiver that cannot be reached ends the send: a notification run's service cannot be reached for the rest
  /// either.
  bool unreachableEndsIt = false;
  /// What stays stored of the action that owed a message which was refused (a top-up's credit), read before the
  /// refusal.
  std::function<QString(const MessageJob& message)> actionKept = {};
  /// How far the run has come, for a window's progress.
  std::function<void(size_t done, size_t of)> progress = {};
  /// Whether its run first finishes what this workstation's window messages left (`finishLeftMessages`): not for the
  /// staff's SMS, whose senders finish their own kind alone.
  bool finishesWhatWasLeft = true;
  ConnectionBackend* connection = nullptr;  // the workstation's (`systemConnection`) where none; a run's is its own
};

/// What a send answers the window.
struct Sent {
  /// Why nothing went out, where it stopped before anything was owed: the credit is short (`SMSPOOL_LOC`), no line
  /// (`NOCONNECT_LOC`), or a message that cannot be owed, in its medium's words.
  QString stop;
  /// The jobs owed, in their order, and what the step of each answered; none for one that the run did not reach.
  std::vector<MessageJob> jobs;
  std::vector<std::optional<StepResult>> answers;
  /// How many of the jobs the run came to; those after a stop gave back what they took.
  size_t reached = 0;
  int done = 0;
  int inDoubt = 0;
  /// A user's SMS whose service could not be reached: it stays owed with its text (`keptSmsText`).
  int kept = 0;
  /// What did not go out, in the system's words, each once and in the order they came.
  QStringList failures;
  /// The SMS credit after the send.
  int creditLeft = 0;
  /// What went, in its medium's words, for the window to show: the SMS's with their units (`SMSSEND_LOC`), the
  /// mail's (`EMAILSEND_LOC`); empty where nothing did, or a printout or a sheet, whose windows count them.
  QString told;
};

/// Finishes what this workstation's messages left (`outbox::finish` over `kinds::windowMessages`), asking `user` about
/// each in doubt by name; what a send cut off had not handed over gives back what it took. What may go again there (a
/// kept SMS that the user sends now) goes on a line of its own, taken first where any such is left and hung up at its
/// end.
void finishLeftMessages(Session& session, const outbox::User& user);

/// A run of sends one after another, each made when the run comes to it (the dispatch's channels): what this
/// workstation's messages left is finished once, where `user.ask` is there and `finishesWhatWasLeft`, before the first,
/// so that one the user put off ("Später fragen") is not asked about again at each send, on the run's line where
/// anything left may go again; the line is taken at the first send whose medium takes it and held until the run ends,
/// where what it dialled is hung up. A message in doubt among what a send hands over is asked about by name, by
/// `user.ask`, and goes again on the run's line where the user says so. Each send answers what its window shows.
class SendRun {
 public:
  SendRun(Session& session, outbox::User user = {}, ConnectionBackend* connection = nullptr,
          bool finishesWhatWasLeft = true);
  SendRun(const SendRun&) = delete;
  SendRun& operator=(const SendRun&) = delete;

  /// Sends as `how` says (its `connection` is the run's): takes the line where its medium takes it and the run has it
  /// not yet, or a send before could not take it; without it an SMS or a mail owes nothing (`NOCONNECT_LOC`).
  Sent send(const Send& how);

 private:
  Session& session_;
  outbox::User user_;
  HeldLine line_;
};

/// Sends as `how` says, for `user`, as a run of this one send (`SendRun`): the user at a window, asked about what this
/// workstation's messages left before anything is owed (`finishLeftMessages`, where `user.ask` is there and the send
/// finishes what was left) and told
/// through `failures`; `user.wait` watches each wait for a receiver. It takes the line as the medium of what it owes
/// says, and writes the customer's history of each message that went as it is noted, once for the same customer and
/// number or addresses (the parts of a long SMS).
Sent send(Session& session, const Send& how, const outbox::User& user = {});

}  // namespace messaging
