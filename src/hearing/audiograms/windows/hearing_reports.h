#pragma once

#include "data/session.h"

namespace hearing {

/// The hearing reports of `lilarepolist` whose kind the audiogram view prepares, as (code, description).
std::vector<std::pair<QString, QString>> hearingReports(const Session& session);
/// Prints the report whose `basisprint` is the code for the customer and the hearing-aid order.
void printmitaudiogramm(const Session& session, const QString& code, qint64 kd_nr, qint64 lf_nr);

}  // namespace hearing
