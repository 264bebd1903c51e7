#pragma once

#include <QStringList>

#include "core/folder.h"

class Session;

// The files that an e-mail takes along are part of its job: copied, when the job is owed, into a folder of its own
// below the program folder's "Postausgang", which every workstation of the shop shares, and mailed only from there.
// A job names each copy as "Postausgang\<job's subject>\<file name>", which an older version, too, reads as the path
// of the copy, and the mark of each copy beside the names, by which a copy that a power cut left short is told before
// it would go. A job that names anything else (a path anywhere, one that climbs out, another job's copy) is none that
// the program wrote, and goes nowhere.

namespace messaging {

struct MailMessage;
struct MessageName;

/// The file that the user chose to take along, by its path as he typed it, resolved as a stored path is. A Refusal
/// where its name ends with a blank or a dot, or where its folder is missing or cannot be reached.
Folder::Entry chosenAttachment(const QString& path);
/// Copies the mail's files for the job of that name, in the open transaction, and puts the names that its payload
/// stores in their place, with the mark of each copy. Each copy appears with the commit and is gone when the
/// transaction is rolled back. A Refusal names a file that is missing, no file of its own, named with sub-folders of
/// its entry's folder or larger than a mail takes, and anything but a folder that stands in the place of "Postausgang".
void takeAttachments(Session& session, const MessageName& subject, MailMessage& mail);
/// Whether the stored name is one that `takeAttachments` gives, for some job.
bool isTakenAttachment(const QString& stored);
/// The job's copies that the mail names, in its folder below the outbox, to mail them from. A Refusal, naming it, where
/// a name is not one of this job's copies, where the job's folder is missing, or where a copy is not as its mark says:
/// a power cut soon after the commit left it short.
std::vector<Folder::Entry> takenAttachments(const MessageName& subject, const MailMessage& mail);
/// Removes, at the opening of the shop, the copies that no job owes, begun or in doubt any more: what a kill or a
/// rollback left before its commit, and what a job settled by an earlier version (which knew no copies) left after it;
/// and gives a living job's copy the name that a kill after its commit left it without.
void dropLeftCopies(Session& session);
/// Removes the job's copies once the open transaction that settles it is committed.
void dropAttachments(Session& session, const MessageName& subject, const QStringList& stored);
/// What the user is told of a job whose payload names an attachment that is not one of its copies, empty where it
/// names none: that it is not mailed, and why.
QString foreignAttachmentText(const QStringList& stored);

}  // namespace messaging
