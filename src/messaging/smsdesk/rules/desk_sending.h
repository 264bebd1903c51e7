#pragma once

#include "data/outbox/receiver.h"
#include "data/session.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/smsdesk/rules/phone_book.h"
#include "platform/waiting.h"

namespace messaging {

/// Characters as the desk counts them: the trimmed text, a double quote twice.
int weightedLength(const QString& text);
/// Messages of 160 characters that one recipient gets; none for an empty text.
int smsPerRecipient(const QString& text);

/// What a send from the desk did. `stop` tells why nothing was sent at all.
struct DeskSend {
  int messages = 0;  // units that went out
  int recipientsSent = 0;
  int failed = 0;
  QStringList failures;  // the messages to show, one for each failed recipient or part
  QString stop;
  QString told;  // what went, as the user reads it (`SMSSEND_LOC` and its units); empty where nothing did
};

/// Sends the text to each recipient, normalising list numbers with the window's country code; a number that carries
/// a country code keeps it. A recipient without a number gets nothing and counts as failed. Every message that went
/// out is noted in its customer's history and, unless `free`, paid: the units of all recipients are taken before the
/// first goes out (`oweMessages`), each is claimed before the gateway has it, and those of one that did not go out, or
/// that a stop left, are given back. It goes by `messaging::send` for `user`, who is asked first about what is left
/// and whose wait for the service may be given up: what the service had whole then stays in doubt, to be asked about
/// by name.
DeskSend sendToRecipients(Session& session, const std::vector<Recipient>& recipients, const QString& countryCode,
                          const QString& text, bool free = false, const outbox::User& user = {},
                          ConnectionBackend& connection = systemConnection());
/// The same as one send of a run (`SendRun`: the serial run's, one for all its numbers), which has finished what was
/// left before its first send and holds the line for the rest.
DeskSend sendToRecipients(SendRun& run, const std::vector<Recipient>& recipients, const QString& countryCode,
                          const QString& text, bool free = false);

/// The parts of a long text as the part-wise send numbers them: "1/3 " and 156 characters; a short text whole.
QStringList smsParts(const QString& text);
/// Sends the parts of the text to one number, taken from the credit before the first goes out and given back for
/// those that did not; the customer's history notes it. It goes for `user` as `sendToRecipients` says.
DeskSend sendInParts(Session& session, const Recipient& recipient, const QString& text, const outbox::User& user = {},
                     ConnectionBackend& connection = systemConnection());

}  // namespace messaging
