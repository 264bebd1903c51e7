#pragma once

#include <QStringList>

#include "core/error.h"
#include "core/folder.h"

class QFile;

struct Mail {
  /// One address, or several separated by commas or semicolons.
  QString recipients;
  QString subject;
  QString text;
  /// The files that it takes along, each by the folder that holds it and its name there, read as `readAttachment`
  /// reads it.
  std::vector<Folder::Entry> attachments = {};
};

struct MailSender {
  QString address;
  QString name = {};
};

/// The largest file that a mail takes along, as mail servers commonly take it once it is encoded.
inline constexpr qint64 attachmentBound = 20 * 1024 * 1024;
/// The file to attach, read in pieces up to `attachmentBound`. A Refusal names it where it is missing or no file of
/// its own (core/folder.h), and names it with its size where it is larger.
QByteArray readAttachment(const Folder::Entry& file);
/// Opens the file to attach as `readAttachment` does, with the same refusals, for a caller that copies it, and hands it
/// to `opened` opened.
void openAttachment(QFile& opened, const Folder::Entry& file);
/// The Refusal of an attachment of that size, larger than a mail takes.
Refusal attachmentTooLarge(const Folder::Entry& file, qint64 size);
/// "Die Anlage … ist nicht vorhanden." for the file of that path.
Refusal attachmentMissing(const QString& path);

/// The single addresses of a list. A Refusal when there is none or one is malformed.
QStringList mailAddresses(const QString& list);
/// The mail as it travels, in MIME form. No value can add a header. Throws Error for a bad address, and a Refusal
/// for an attachment that does not read.
QByteArray mimeMessage(const MailSender& sender, const Mail& mail);
