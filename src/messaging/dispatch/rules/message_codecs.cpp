#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/outbox/outbox.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/messages_shared.h"

// The codecs of the messages' media: the JSON that each stores of its message, and how it reads what this and earlier
// deliveries stored.

namespace messaging {

MailRoute olderMailRoute(qint64 entry, bool owed) {
  return entry != 0 ? MailRoute::Entry : owed ? MailRoute::Maker : MailRoute::Window;
}

namespace {

// The JSON of a message's payload. Every medium stores whom it goes to, what it cost and the entry that it sends as the
// deliveries before stored them, which read a payload only with those; each adds what its own medium needs.

QJsonObject written(const QString& recipient, const QString& receiver, int units, qint64 entry, QDate sentOn,
                    bool owed) {
  return {{"recipient", recipient},
          {"receiver", receiver},
          {"units", units},
          {"entry", entry},
          {"sent_on", sentOn.toString(Qt::ISODate)},
          {"owed", owed}};
}

QString storedText(const QJsonObject& payload, bool enveloped) {
  const QString text = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
  // An older version would take a list of several entries for its first, a mail to the maker for one of the
  // messaging window and a kept SMS for one that a send cut off: it refuses them instead, and keeps them for this one.
  return enveloped ? outbox::enveloped(text) : text;
}

/// A list's or sheet's entries, its first as the one entry that the deliveries before read.
void writeEntries(QJsonObject& payload, const std::vector<qint64>& entries) {
  payload["entry"] = entries.empty() ? 0.0 : double(entries.front());
  if (entries.size() > 1) {
    QJsonArray all;
    for (const qint64 entry : entries) all.append(double(entry));
    payload["entries"] = all;
  }
}

/// The JSON object of a stored payload that names whom it goes to, with a number of units and a receiver (a number
/// where `numbered`); none where it is no such.
std::optional<QJsonObject> readObject(const QString& stored, bool numbered) {
  const std::optional<QString> text = outbox::unenveloped(stored);
  if (!text) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
  const QJsonObject values = document.object();
  const bool named = values["recipient"].isString() && !values["recipient"].toString().trimmed().isEmpty();
  const bool reaches =
      values["receiver"].isString() && (!numbered || !values["receiver"].toString().trimmed().isEmpty());
  if (!document.isObject() || !named || !reaches || values["units"].toInt(-1) < 0) return std::nullopt;
  return values;
}

qint64 entryOf(const QJsonObject& values) { return qint64(values["entry"].toDouble()); }
QDate sentOnOf(const QJsonObject& values) { return QDate::fromString(values["sent_on"].toString(), Qt::ISODate); }

/// A list's or sheet's entries; an older one's, or one of one entry, its one `entry`.
std::optional<std::vector<qint64>> readEntries(const QJsonObject& values) {
  if (!values["entries"].isUndefined() && !values["entries"].isArray()) return std::nullopt;
  std::vector<qint64> entries;
  for (const QJsonValue entry : values["entries"].toArray()) {
    if (!entry.isDouble() || entry.toDouble() <= 0) return std::nullopt;
    entries.push_back(qint64(entry.toDouble()));
  }
  if (entries.empty() && entryOf(values) != 0) entries.push_back(entryOf(values));
  return entries;
}

/// The sending window of a stored number; an older one without it went by the messaging window's route.
SmsSender senderOf(int stored) {
  for (const SmsSender sender :
       {SmsSender::Messaging, SmsSender::Dispatch, SmsSender::DeskParts, SmsSender::DeskList, SmsSender::OrderSms})
    if (stored == int(sender)) return sender;
  return SmsSender::Messaging;
}

/// A mail's route as stored; an older one's as it went then (`MailCodec`).
MailRoute mailRouteOf(const QJsonValue& stored, qint64 entry, bool owed) {
  for (const MailRoute route : {MailRoute::Window, MailRoute::Entry, MailRoute::Maker})
    if (stored.isDouble() && stored.toInt() == int(route)) return route;
  return olderMailRoute(entry, owed);
}

/// A mail's payload as stored, with the names of attachments that are not its job's copies where `foreign`.
std::optional<MailMessage> readMail(const QString& stored, bool foreign) {
  const std::optional<QJsonObject> values = readObject(stored, false);
  if (!values) return std::nullopt;
  const QJsonObject& v = *values;
  MailMessage mail{.recipient = v["recipient"].toString(),
                   .address = v["receiver"].toString(),
                   .subject = v["subject"].toString(),
                   .text = v["text"].toString(),
                   .entry = entryOf(v),
                   .sentOn = sentOnOf(v),
                   .owed = v["owed"].toBool()};
  // Only the copies that its job took along; a name of anything else is none that the program wrote.
  for (const QJsonValue attachment : v["attachments"].toArray()) {
    if (attachment.isString() && attachment.toString().trimmed().isEmpty()) continue;
    if (!attachment.isString() || (!foreign && !isTakenAttachment(attachment.toString()))) return std::nullopt;
    mail.attachments << attachment.toString();
  }
  for (const QJsonValue copy : v["copies"].toArray())
    mail.copies.push_back({qint64(copy["size"].toDouble()), copy["sample"].toString().toLatin1()});
  mail.route = mailRouteOf(v["mail"], mail.entry, mail.owed);
  return mail;
}

}  // namespace

QString SmsCodec::write(const SmsMessage& sms) {
  QJsonObject payload = written(sms.recipient, sms.number, sms.units, sms.entry, sms.sentOn, sms.owed);
  payload["kd_nr"] = sms.kd_nr;
  payload["text"] = sms.text;
  payload["via"] = sms.service == SmsService::Pool ? QString(viaPool) : QString();
  payload["sender"] = int(sms.sender);
  if (!sms.keptBecause.isEmpty()) payload["kept_because"] = sms.keptBecause;
  // An older version would give a kept SMS back as one that a send cut off, and never send it.
  return storedText(payload, !sms.keptBecause.isEmpty());
}

std::optional<SmsMessage> SmsCodec::read(const QString& stored) {
  const std::optional<QJsonObject> values = readObject(stored, true);
  if (!values) return std::nullopt;
  const QJsonObject& v = *values;
  return SmsMessage{.recipient = v["recipient"].toString(),
                    .number = v["receiver"].toString(),
                    .text = v["text"].toString(),
                    .units = v["units"].toInt(),
                    .kd_nr = qint64(v["kd_nr"].toDouble()),
                    .entry = entryOf(v),
                    .sentOn = sentOnOf(v),
                    .owed = v["owed"].toBool(),
                    .service = v["via"].toString() == viaPool ? SmsService::Pool : SmsService::Channel,
                    .sender = senderOf(v["sender"].toInt()),
                    .keptBecause = v["kept_because"].toString()};
}

QString MailCodec::write(const MailMessage& mail) {
  QJsonObject payload = written(mail.recipient, mail.address, 0, mail.entry, mail.sentOn, mail.owed);
  payload["subject"] = mail.subject;
  payload["text"] = mail.text;
  payload["attachments"] = QJsonArray::fromStringList(mail.attachments);
  if (!mail.copies.empty()) {
    QJsonArray copies;
    for (const CopyMark& copy : mail.copies)
      copies.append(QJsonObject{{"size", double(copy.size)}, {"sample", QString::fromLatin1(copy.sample)}});
    payload["copies"] = copies;
  }
  payload["mail"] = int(mail.route);
  return storedText(payload, mail.route == MailRoute::Maker);
}

std::optional<MailMessage> MailCodec::read(const QString& stored) { return readMail(stored, false); }

std::optional<MailMessage> MailCodec::named(const QString& stored) {
  std::optional<MailMessage> mail = readMail(stored, true);
  if (!mail || foreignAttachmentText(mail->attachments).isEmpty()) return std::nullopt;
  return mail;
}

QString MailCodec::unread(const QString& text) {
  QStringList attachments;
  for (const QJsonValue attachment : QJsonDocument::fromJson(text.toUtf8()).object()["attachments"].toArray())
    attachments << (attachment.isString() ? attachment.toString() : QString("?"));
  return foreignAttachmentText(attachments);
}

QString PrintCodec::write(const PrintMessage& printout) {
  QJsonObject payload = written(printout.recipient, QString(), 0, 0, printout.sentOn, false);
  writeEntries(payload, printout.entries);
  if (!printout.layout.isEmpty()) payload["layout"] = printout.layout;
  if (!printout.printer.isEmpty()) payload["printer"] = printout.printer;
  if (!printout.printFile.isEmpty()) payload["print_file"] = printout.printFile;
  if (printout.printNumber != 0) payload["print_number"] = printout.printNumber;
  if (printout.onScreen) payload["on_screen"] = true;
  return storedText(payload, printout.entries.size() > 1);
}

std::optional<PrintMessage> PrintCodec::read(const QString& stored) {
  const std::optional<QJsonObject> values = readObject(stored, false);
  if (!values) return std::nullopt;
  const QJsonObject& v = *values;
  std::optional<std::vector<qint64>> entries = readEntries(v);
  if (!entries || v["print_number"].toInt(0) < 0) return std::nullopt;
  return PrintMessage{.recipient = v["recipient"].toString(),
                      .entries = std::move(*entries),
                      .sentOn = sentOnOf(v),
                      .layout = v["layout"].toString(),
                      .printer = v["printer"].toString(),
                      .printFile = v["print_file"].toString(),
                      .printNumber = v["print_number"].toInt(),
                      .onScreen = v["on_screen"].toBool()};
}

QString SheetCodec::write(const SheetMessage& sheet) {
  QJsonObject payload = written(sheet.recipient, QString(), 0, 0, sheet.sentOn, false);
  writeEntries(payload, sheet.entries);
  if (!sheet.layout.isEmpty()) payload["layout"] = sheet.layout;
  return storedText(payload, sheet.entries.size() > 1);
}

std::optional<SheetMessage> SheetCodec::read(const QString& stored) {
  const std::optional<QJsonObject> values = readObject(stored, false);
  if (!values) return std::nullopt;
  std::optional<std::vector<qint64>> entries = readEntries(*values);
  if (!entries) return std::nullopt;
  return SheetMessage{.recipient = (*values)["recipient"].toString(),
                      .entries = std::move(*entries),
                      .sentOn = sentOnOf(*values),
                      .layout = (*values)["layout"].toString()};
}

}  // namespace messaging
