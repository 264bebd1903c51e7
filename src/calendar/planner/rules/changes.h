#pragma once

#include "data/session.h"

namespace calendar {

/// Moves an appointment so that it begins on a day, keeping its length as stored at that moment, its times and its
/// employee. Only its two dates are written, so that what another workstation changed meanwhile stays, and its push to
/// the online calendar is owed with them. False when it no longer exists.
bool moveAppointment(Session& session, const QString& number, QDate begin);

/// Whether an appointment has an SMS reminder still to be sent.
bool hasPendingReminder(const Session& session, const QString& number);
/// Sets an appointment's status, trimmed ("0" for none), and stamps the change unless `stamp` is false;
/// `clearReminder` drops its SMS reminder. False when it no longer exists.
bool setStatus(Session& session, const QString& number, const QString& status, bool clearReminder, bool stamp = true);

}  // namespace calendar
