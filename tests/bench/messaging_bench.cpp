#include <QTemporaryDir>

#include "bench/bench.h"
#include "core/files.h"
#include "data/outbox/states.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/messages.h"

// The messages' actions whose cost grows with what they carry.

namespace {

BENCH(mail_attachment) {
  // The messaging window's mail with a file of 10 MB, owed with its copy into the outbox folder in one commit, as the
  // user waits for it before it goes; what the round owed is settled before the next, untimed.
  const QTemporaryDir documents;
  const QString file = documents.filePath("Aufnahmen.zip");
  QByteArray content(10 * 1024 * 1024, '\0');
  for (qsizetype i = 0; i < content.size(); i += 4096) content[i] = char(i / 4096);
  writeFileWhole(file, content);
  std::optional<messaging::MessageJob> owed;
  const auto settle = [&] {
    if (owed) (void)outbox::settle(bench.session, owed->job(), {StepState::Done});
    owed.reset();
  };
  bench.measure(
      "owe a mail with a 10 MB attachment", 45, 7,
      [&](int) {
        owed = messaging::oweMessageBegun(bench.session,
                                          messaging::MailMessage{.recipient = "Labor",
                                                                 .address = "labor@example.at",
                                                                 .subject = "Aufnahmen",
                                                                 .text = "Anbei",
                                                                 .files = {messaging::chosenAttachment(file)}});
      },
      [&](int) { settle(); });
  settle();
}

}  // namespace
