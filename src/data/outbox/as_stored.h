#pragma once

#include "data/outbox/outbox.h"

// A job recorded as it was stored, its subject's and payload's text as they stand and never written by its kind's
// codec: for the outbox's own tests and for those of an area whose stored payloads of earlier versions, or unreadable
// ones, must still be refused or finished. A program owes a job by its kind (`Kind::owe`).

namespace outbox {

/// The job of that kind's name about `subject`, as an action would owe it now (begun with it where `begun`), its
/// payload's text as it stands: to owe it so (`oweAsStored`), or to name a job that a test settles or claims.
Job asStored(const QString& kind, const QString& subject, const QString& payload = {}, Reach reach = Reach::Workstation,
             bool begun = false);
/// The same of a kind, for a test that names a job by its kind and subject.
Job asStored(const KindName& kind, const QString& subject, const QString& payload = {}, bool begun = false);
/// The job of the kind about `subject`, its text as it stands, with the payload that its codec writes, as an action
/// would owe it now.
template <PayloadCodec C, SubjectCodec S>
Job asStored(const Kind<C, S>& kind, const QString& subject, const typename C::Payload& payload, bool begun = false) {
  return asStored(QString(kind.name), subject, C::write(payload), kind.reach, begun);
}
/// Records, in the open transaction, that this workstation owes the job, as `Kind::owe` does; answers it as owed.
Job oweAsStored(Session& session, const Job& job, Begin begin = Begin::Later);
/// The subject's and the payload's text of the job as it was read or owed, and its kind's name.
QString subjectAsStored(const Job& job);
QString payloadAsStored(const Job& job);
QString kindAsStored(const Job& job);
/// Whether the job stands begun: with its action, or before and not known done.
bool begunAsStored(const Job& job);

}  // namespace outbox
