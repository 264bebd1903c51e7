#include "messaging/dispatch/rules/mail_attachments.h"

#include <QUuid>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "data/committed_files/committed_files.h"
#include "data/session.h"
#include "platform/mail_message.h"

namespace messaging {
namespace {

constexpr char outboxFolder[] = "Postausgang";

/// A file's own name, which leads nowhere else: no folder, no drive, nothing hidden or unprintable.
bool isPlainName(const QString& name) {
  static const QString forbidden = "/\\:";
  return !name.isEmpty() && !name.startsWith('.') &&
         std::ranges::none_of(name, [](QChar c) { return c.unicode() < 0x20 || forbidden.contains(c); });
}

QString storedName(const QString& subject, const QString& name) {
  return QString("%1\\%2\\%3").arg(outboxFolder, subject, name);
}

/// The job's own folder below the outbox.
QString jobFolder(const QString& subject) { return programPath(QString("%1\\%2").arg(outboxFolder, subject)); }

}  // namespace

QStringList takeAttachments(Session& session, const QString& subject, const QStringList& files) {
  if (std::ranges::all_of(files, [](const QString& file) { return file.trimmed().isEmpty(); })) return {};
  QStringList names;
  removeFolderOnRollback(session.database(), jobFolder(subject));
  QStringList stored;
  for (const QString& file : files) {
    if (file.trimmed().isEmpty()) continue;
    // A name is a file's name: one that ends with a blank or a dot is refused with them, never trimmed to another's.
    if (const QString refusal = fileNameRefusal(lastNameOf(QString(file).replace('\\', '/'))); !refusal.isEmpty())
      throw Refusal("Diese Anlage kann die E-Mail nicht mitnehmen. " + refusal);
    const QString path = resolvePath(file);
    QString name = lastNameOf(path);
    if (!isPlainName(name))
      throw Refusal(QString("Die Anlage %1 ist keine Datei, die eine E-Mail mitnehmen kann.").arg(file.trimmed()));
    // Two files of one name from two folders: the second is told apart by its number.
    for (int number = 2; names.contains(name, Qt::CaseInsensitive); ++number)
      name = QString("%1 %2").arg(number).arg(lastNameOf(path));
    const QByteArray content = readAttachment(path);
    writeFileOnCommit(session.database(), programPath(storedName(subject, name)), content);
    names << name;
    stored << storedName(subject, name);
  }
  return stored;
}

bool isTakenAttachment(const QString& stored) {
  const QStringList parts = stored.split('\\');
  return parts.size() == 3 && parts[0] == outboxFolder && !QUuid::fromString(parts[1]).isNull() &&
         QUuid::fromString(parts[1]).toString(QUuid::WithoutBraces) == parts[1] && isPlainName(parts[2]);
}

QString takenAttachmentPath(const QString& subject, const QString& stored) {
  if (!isTakenAttachment(stored) || stored.section('\\', 1, 1) != subject)
    throw Refusal(QString("Die Anlage %1 gehört nicht zu dieser E-Mail; die E-Mail wird nicht gesendet.").arg(stored));
  return programPath(stored);
}

void dropAttachments(Session& session, const QString& subject, const QStringList& stored) {
  QStringList names;
  for (const QString& one : stored)
    if (isTakenAttachment(one) && one.section('\\', 1, 1) == subject) names << one.section('\\', 2);
  if (!names.isEmpty()) removeFilesOnCommit(session.database(), jobFolder(subject), names);
}

QString foreignAttachmentText(const QStringList& stored) {
  QStringList foreign;
  for (const QString& one : stored)
    if (!one.trimmed().isEmpty() && !isTakenAttachment(one)) foreign << "„" + one + "“";
  if (foreign.isEmpty()) return {};
  return QString(
             "Die E-Mail nennt als Anlage %1, nicht eine Kopie im Postausgang des Programms. Eine E-Mail nimmt "
             "nur mit, was das Programm beim Senden in ihren Postausgang kopiert hat; sie wird daher nicht gesendet. "
             "Bitte senden Sie sie bei Bedarf neu, mit ihrer Anlage.")
      .arg(foreign.join(", "));
}

}  // namespace messaging
