#include "messaging/dispatch/rules/mail_attachments.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <set>
#include <utility>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/committed_files/committed_files.h"
#include "data/outbox/outbox.h"
#include "data/session.h"
#include "messaging/dispatch/rules/messages.h"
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

/// The name of the job's own folder below the outbox, in the program folder.
QString jobFolder(const QString& subject) { return QString("%1\\%2").arg(outboxFolder, subject); }

/// The job's own folder where it stands as one; none where it is missing, or where anything else stands in its place
/// or on the way, which the mail's reader refuses, naming it.
std::optional<Folder> jobFolderIfThere(const QString& subject) {
  try {
    return programFolder().folder(jobFolder(subject));
  } catch (const Error&) {
    return std::nullopt;
  }
}

/// Refuses, naming it, a link, a FIFO, a file or anything else that stands in the place of the outbox folder, before
/// anything is copied: a copy would follow it, or fail only in the rollback.
void refuseOtherThanTheFolder() {
  const Folder program = programFolder();
  const Refusal refusal(QString("An der Stelle des Ordners %1 steht eine Verknüpfung, eine Datei oder ein anderer "
                                "Eintrag, der kein Ordner ist. Eine E-Mail mit Anlage kann darum nicht gesendet "
                                "werden; bitte lassen Sie den Eintrag von Ihrem Betreuer entfernen.")
                            .arg(QDir::toNativeSeparators(program.pathOf(outboxFolder))));
  try {
    if (program.has(outboxFolder) && !program.folder(outboxFolder)) throw refusal;
  } catch (const Refusal&) {
    throw;
  } catch (const Error&) {
    throw refusal;
  }
}

/// The name in the job's folder of the copy of that stored name. A Refusal where the name is not one of this job's
/// copies.
QString takenAttachmentName(const QString& subject, const QString& stored) {
  if (!isTakenAttachment(stored) || stored.section('\\', 1, 1) != subject)
    throw Refusal(QString("Die Anlage %1 gehört nicht zu dieser E-Mail; die E-Mail wird nicht gesendet.").arg(stored));
  return stored.section('\\', 2);
}

}  // namespace

Folder::Entry chosenAttachment(const QString& path) {
  // A name is a file's name: one that ends with a blank or a dot is refused with them, never trimmed to another's.
  if (const QString refusal = fileNameRefusal(lastNameOf(QString(path).replace('\\', '/'))); !refusal.isEmpty())
    throw Refusal("Diese Anlage kann die E-Mail nicht mitnehmen. " + refusal);
  const QString resolved = resolvePath(path);
  try {
    if (std::optional<Folder::Entry> file = chosenFile(resolved)) return *std::move(file);
  } catch (const Refusal&) {
    throw;
  } catch (const Error& error) {
    throw Refusal("Die Anlage kann nicht mitgehen: " + error.message());
  }
  throw attachmentMissing(resolved);
}

void takeAttachments(Session& session, const MessageName& of, MailMessage& mail) {
  const QString& subject = of.folder;
  if (!mail.attachments.isEmpty())
    throw Error("Eine E-Mail nimmt ihre Dateien mit, wenn sie geschuldet wird, nicht die Namen von Kopien.");
  const std::vector<Folder::Entry> files = std::exchange(mail.files, {});
  mail.copies.clear();
  if (files.empty()) return;
  refuseOtherThanTheFolder();
  QStringList names;
  removeFolderOnRollback(session.database(), programFolder(), jobFolder(subject));
  // Made with its first copy.
  std::optional<Folder> job;
  for (const Folder::Entry& file : files) {
    // An entry names its own file in the folder that holds it: one named with sub-folders is refused.
    const QString given = file.name;
    QString name = given;
    if (!isPlainName(name))
      throw Refusal(QString("Die Anlage %1 ist keine Datei, die eine E-Mail mitnehmen kann.")
                        .arg(QDir::toNativeSeparators(file.folder.pathOf(file.name))));
    // Two files of one name from two folders: the second is told apart by its number.
    for (int number = 2; names.contains(name, Qt::CaseInsensitive); ++number)
      name = QString("%1 %2").arg(number).arg(given);
    QFile source;
    openAttachment(source, file);
    if (!job) job = programFolder().madeFolder(jobFolder(subject));
    // Copied by the system, at the speed of the disk; one that grew past the bound meanwhile is refused as large.
    const CopyMark copy = copyFileOnCommit(session.database(), *job, name, source, attachmentBound);
    if (copy.size > attachmentBound) throw attachmentTooLarge(file, copy.size);
    names << name;
    mail.attachments << storedName(subject, name);
    mail.copies.push_back(copy);
  }
}

void dropLeftCopies(Session& session) {
  const std::optional<Folder> jobs = programFolder().folder(outboxFolder);
  if (!jobs) return;
  const auto living = [&] {
    std::set<MessageName> subjects;
    for (const outbox::Job& job : outbox::liveJobs(session, {kinds::email}))
      if (std::optional<MessageName> subject = kinds::email.subjectOf(job)) subjects.insert(*subject);
    return subjects;
  };
  const std::set<MessageName> before = living();
  settleJobFolders(*jobs, [&](const QString& folder) -> std::optional<bool> {
    // A folder of a job's copies bears its message's name.
    const std::optional<MessageName> name = MessageNameCodec::read(folder);
    if (!name) return std::nullopt;
    // Asked again once its copies are held, where it was not there before: a job committed since is there now.
    return before.contains(*name) || living().contains(*name);
  });
}

bool isTakenAttachment(const QString& stored) {
  const QStringList parts = stored.split('\\');
  return parts.size() == 3 && parts[0] == outboxFolder && MessageNameCodec::read(parts[1]) && isPlainName(parts[2]);
}

std::vector<Folder::Entry> takenAttachments(const MessageName& of, const MailMessage& mail) {
  const QString& subject = of.folder;
  std::vector<Folder::Entry> files;
  const std::optional<Folder> job = mail.attachments.isEmpty() ? std::nullopt : jobFolderIfThere(subject);
  for (qsizetype one = 0; one < mail.attachments.size(); ++one) {
    const QString name = takenAttachmentName(subject, mail.attachments[one]);
    if (!job) throw attachmentMissing(programFolder().pathOf(mail.attachments[one]));
    if (one < qsizetype(mail.copies.size()) && isCutShort(*job, name, mail.copies[size_t(one)]))
      throw Refusal(QString("Die Kopie der Anlage „%1“ im Postausgang ist nicht vollständig, wie es ein Stromausfall "
                            "kurz nach dem Speichern der E-Mail hinterlassen kann; die E-Mail wird darum nicht "
                            "gesendet. Bitte senden Sie sie neu, mit ihrer Anlage.")
                        .arg(name));
    files.push_back({*job, name});
  }
  return files;
}

void dropAttachments(Session& session, const MessageName& job, const QStringList& stored) {
  const QString& subject = job.folder;
  QStringList names;
  for (const QString& one : stored)
    if (isTakenAttachment(one) && one.section('\\', 1, 1) == subject) names << one.section('\\', 2);
  if (!names.isEmpty()) removeFilesOnCommit(session.database(), programFolder(), jobFolder(subject), names);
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
