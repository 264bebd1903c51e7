#pragma once

#include <variant>

#include "data/session.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/notifications/rules/notification_desk.h"

// How the notification desk's entries go out: each channel claims its entries and owes their messages in one commit
// (`claimForSending`), then has the outbox finish them (`outbox::finish`), each message claimed in a commit of its own
// before its receiver has it and settled as it answers. A list or a sheet (the call list, the word processor's and the
// data file's sheet, the order list) covers several entries in one printout or file: it is one message, whose payload
// names all of them, so that it goes out once, a kill leaves one doubt about it, and the user's answer settles all.

namespace messaging {

/// What a channel of the dispatch did: so many sent, so many failed, or why it did not run.
struct ChannelRun {
  int done = 0;  // entries, or message units of SMS
  int failed = 0;
  QString blocked;  // a status that replaces the result
};

/// What the dispatch window runs a channel in, and shows while it runs.
struct RunDisplay {
  std::function<void(int done, int of)> progress = [](int, int) {};
  /// A send that failed, with the message to show.
  std::function<void(const QString&)> failed = [](const QString&) {};
  /// The run that the channel is a send of: the dispatch window's run of all its channels, which finished what was
  /// left before its first, holds the line once taken, and whose user watches each wait for a receiver. Without one
  /// the channel is a run of its own, which neither asks nor watches.
  SendRun* run = nullptr;
};

/// How many of the claimed entries one message covers.
enum class Covers {
  /// A message of each: an SMS, an e-mail, a letter.
  EachEntry,
  /// One of all the entries of each template name, in ascending order of the names: a call list, a sheet.
  EachTemplate,
  /// One of all: the order list.
  All
};
/// A kind of message of any medium, as the desk chooses what its entries go out as.
using MediumKind =
    std::variant<MessageKind<SmsCodec>, MessageKind<MailCodec>, MessageKind<PrintCodec>, MessageKind<SheetCodec>>;
/// What the claimed entries go out as.
struct Sending {
  MediumKind kind = kinds::letter;
  Covers covers = Covers::EachEntry;
  /// Where a printout goes, as the user chose it (`PrintMessage::printer`, `printFile`, `onScreen`); a letter into a
  /// PDF file is numbered among the run's letters.
  PrintMessage printout = {};
};
/// What a claim owed, and what it left because its message is in doubt.
struct EntryClaims {
  /// The messages owed, in the order of their entries, for the outbox to finish (`outbox::finish`).
  std::vector<MessageJob> jobs;
  /// The entries stamped, as they are stored now.
  Rows<Kontrolle> claimed;
  Rows<Kontrolle> inDoubt;
};
/// Claims the listed entries that are still on the view's tab for their messages: each is held, stamped as sent on
/// `sentOn`, and its message owed (an SMS with its units taken), in one commit before any receiver has them. A desk
/// that runs the same entries at the same time finds them sent and leaves them, so each goes out once; an entry whose
/// earlier message is owed or in doubt may have gone out, and is left too. A message owed and never claimed, which a
/// kill leaves, gives back what it took when the desk next finishes what its messages left (`finishLeftRuns`).
EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, QDate sentOn,
                            const Sending& sending);
/// The same for a list other than the desk's tab: `stillListed` says of an entry as it is held whether it stands on it.
EntryClaims claimForSending(Session& session, const Rows<Kontrolle>& listed,
                            const std::function<bool(const Record&)>& stillListed, QDate sentOn,
                            const Sending& sending);
/// What the user reads of an entry left because its message is in doubt.
QString inDoubtText(const Row<Kontrolle>& entry, const MediumKind& kind);

/// Finishes what the desk's runs left, as the desk does when it opens: what a run cut off claimed and never handed
/// over stands on its tab again, and a message in doubt is asked about by `user` by name (`finishLeftMessages`).
void finishLeftRuns(Session& session, const outbox::User& user);

/// Sends the listed entries that are still on the view's tab as `sending` says: claims them (`claimForSending`) and
/// has the outbox finish their messages by their receivers, counting entries done and failed (an SMS by its units).
/// A receiver that cannot be reached ends the run where `sending`'s kind goes by a service, and what the run did not
/// reach goes back on the tab.
ChannelRun sendEntries(Session& session, const Rows<Kontrolle>& listed, const DeskView& view, const Sending& sending,
                       const RunDisplay& display = {});
/// Sends the listed entries that are still on the view's tab as e-mails, each claimed and recorded as going out in
/// one commit before the mail server has it; one that the server refuses goes back on the tab, and one whose earlier
/// mail is in doubt is not sent again.
ChannelRun sendNotificationMails(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                                 const RunDisplay& display = {});
/// Sends them as SMS, when the credit holds one unit for each. The entries are claimed with their units and recorded as
/// going out in one commit, each SMS claimed in a commit of its own before the gateway has it; one that the gateway
/// refuses gets its units back and goes back on the tab, and one whose earlier SMS is in doubt is not sent again.
ChannelRun sendNotificationSms(Session& session, const Rows<Kontrolle>& listed, const DeskView& view,
                               const RunDisplay& display = {});

}  // namespace messaging
