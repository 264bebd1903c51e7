#pragma once

#include "data/outbox/receiver.h"
#include "data/session.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {

/// What is left of an SMS of 160 characters; a quotation mark counts twice. It may be negative.
int charactersLeft(const QString& text);

/// An SMS to one recipient, paid from the shop's credit.
struct SmsOrder {
  SmsSender sender = SmsSender::Messaging;
  QString typedNumber;  // as the window shows it, for the history
  QString receiver;  // normalised
  QString text;
  qint64 kd_nr = 0;  // 0: no customer, no history
  /// Who sends (`messaging::send`): the user at the window, asked first about what is left and whose wait for the
  /// service is watched; nobody by default.
  outbox::User user = {};
};

struct SmsOutcome {
  bool sent = false;
  /// The service had it and did not answer: it stays paid and is asked about by name before the next send.
  bool inDoubt = false;
  /// The service could not be reached: it stays owed and paid, with its text, until it is sent or given up
  /// (`keptSmsText`).
  bool kept = false;
  int units = 0;
  int creditLeft = 0;
  QString error;  // why it was not sent, as its service or the outbox said it
  /// Why nothing was tried (no number or text, the credit short, no connection): the window stays open.
  QString stop;
  /// What the user reads of what did not go out, the maker's top-up mails among it, in the system's words.
  QStringList failures;
  /// What the user reads of it sent (`SMSSEND_LOC` and its units); empty where it was not.
  QString told;
};

/// Sends when the credit covers the units (`messaging::send`), which notes the SMS in the customer's history. The units
/// are taken from the credit with the record that it goes out (`oweMessageBegun`), in a short transaction before the
/// send, which runs outside any transaction over a connection that is made first; they are given back when it is
/// refused. Once it went, the credit of a firm with a standing order is topped up (`topUpSmsCredit`); and whatever it
/// did, the top-up mails that the maker is owed go (`sendOwedTopUpMails`).
SmsOutcome sendPaidSms(Session& session, const SmsOrder& order, ConnectionBackend& connection = systemConnection());

}  // namespace messaging
