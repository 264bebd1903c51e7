#pragma once

#include <QStringList>

struct Mail {
  /// One address, or several separated by commas or semicolons.
  QString recipients;
  QString subject;
  QString text;
  /// Stored paths; blank ones are skipped.
  QStringList attachments = {};
};

struct MailSender {
  QString address;
  QString name = {};
};

/// The single addresses of a list. A Refusal when there is none or one is malformed.
QStringList mailAddresses(const QString& list);
/// The mail as it travels, in MIME form. No value can add a header. Throws Error for a bad address or a missing
/// attachment.
QByteArray mimeMessage(const MailSender& sender, const Mail& mail);
