#pragma once

#include "messaging/dispatch/rules/messages.h"

// What the files of the messages share among themselves and no caller needs: what the codecs and the taking-over of
// older versions' records store alike, and how a message becomes a job of its kind.

namespace messaging {

/// The stored name of the pool service (`SmsService::Pool`); the channel's is empty.
inline constexpr char viaPool[] = "Pool";

/// How a mail of an older version, which stored no route, went: by the notification entry that it names, or else,
/// owed by an action, to the maker.
MailRoute olderMailRoute(qint64 entry, bool owed);

/// The job's kind of the SMS: an owed one is the staff's, by its service.
const MessageKind<SmsCodec>& kindOf(const SmsMessage& sms);

/// The name of a new message, its job's subject.
MessageName newSubject();
/// The name of a message's job, read by its kind among the messages' own; none for a job of another kind.
std::optional<MessageName> subjectOf(const outbox::Job& job);

}  // namespace messaging
