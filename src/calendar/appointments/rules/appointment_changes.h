#pragma once

#include "data/session.h"

namespace calendar {

/// Deletes an appointment with its participants, and owes the online calendar its deletion there; the row keeps the
/// stamp "D" of its deletion. An appointment that stands in the online calendar, or that an import brought, leaves the
/// ids of its event in `deleted_events`. False when another workstation has deleted it already. Every window that
/// deletes an appointment deletes it so.
bool deleteAppointment(Session& session, const QString& number);
/// Whether this shop has deleted the appointment of an event that the online calendar or a booking companion lists
/// under this id: an import never takes it in again.
bool deletedHere(const Session& session, const QString& event);
/// Removes one day from a series: a `loschtermine` row, and `id` "1", by which the planner looks there. A series that
/// stands in the online calendar under its own id cannot lose single days; that is refused.
void removeOccurrence(Session& session, const QString& number, QDate day);
/// A copy of the appointment that begins on the day and lasts as long, its push to the online calendar owed with it;
/// answers its number.
QString copyAppointment(Session& session, const QString& number, QDate day);

}  // namespace calendar
