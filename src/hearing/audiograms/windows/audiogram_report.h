#pragma once

#include "hearing/audiograms/rules/measured_actions.h"

namespace hearing {

/// Prints the audiogram report of a measurement for the customer and the hearing-aid order, after the print question.
/// A print also leaves a PDF in "Pdf\" when the shop has a PDF printer, and the customer history names that file.
void printAudiogram(Session& session, const MeasuredAction& action, qint64 kd_nr, qint64 lf_nr);

}  // namespace hearing
