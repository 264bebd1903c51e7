#pragma once

#include "data/outbox/receiver.h"

// How the receiver of the mails (`kinds::email`) sends one: by the route of the window that owed it
// (`MailRoute`), from what its job stores and, for a notification, from the entry as it is stored when it goes.

namespace messaging {

struct MailMessage;
struct MessageName;

/// Sends the e-mail of the job about `subject` (whose folder holds its copies) as its payload holds it, waiting for its
/// mail server or mail program no longer than `receiverBound()` and only as long as `user.wait` lets it. One that the
/// receiver had whole and did not answer is in doubt.
StepResult sendStoredMail(Session& session, const MessageName& subject, const MailMessage& message,
                          const outbox::User& user);
/// The name of the mail program that the e-mail goes to at this workstation (`windowMailProgram`), empty where none is
/// set; none where it goes over the mail server.
std::optional<QString> mailProgramOf(const MailMessage& mail);

}  // namespace messaging
