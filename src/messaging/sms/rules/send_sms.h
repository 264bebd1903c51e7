#pragma once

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
  /// Watches the wait for the service and may give it up (the frame's wait window); none where nobody watches.
  WaitObserver* wait = nullptr;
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
  QString error;  // why it was not sent
};

/// Sends when the credit covers the units and notes the SMS in the customer's history. The units are taken from the
/// credit with the record that it goes out (`oweMessageBegun`), in a short transaction before the send, which runs
/// outside any transaction over a connection that is made first; they are given back when it is refused.
SmsOutcome sendPaidSms(Session& session, const SmsOrder& order, ConnectionBackend& connection = systemConnection());

}  // namespace messaging
