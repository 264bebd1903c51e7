#pragma once

#include <QByteArray>
#include <QDateTime>

#include "data/row.h"
#include "data/tables/customers/stamm.h"

// The patient file "SetPatient.xml" that the Visionix program takes the customer from.

namespace devices {

inline constexpr char visionixPatientFile[] = "SetPatient.xml";
inline constexpr char visionixNoBirthDate[] = "Das Geburtsdatum ist nicht gültig!";

/// The whole file in UTF-16 as its declaration says; `dayFirst` writes the birth date day-month-year.
QByteArray visionixPatient(const Row<Stamm>& customer, const QDateTime& now, bool dayFirst);

}  // namespace devices
