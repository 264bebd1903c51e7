#pragma once

#include <QByteArray>

#include "data/row.h"
#include "data/tables/customers/stamm.h"

// The patient file that the Oculus autorefractor's program takes the customer from, written as "default.pat" and
// "defaulx.pat".

namespace devices {

struct OculusPatientStyle {
  bool fourDigitYear = false;
  /// The identifier "0" in place of "35".
  bool zeroIdentifier = false;
};
/// Twelve lines with CR LF between them, in Windows-1252.
QByteArray oculusPatient(const Row<Stamm>& customer, OculusPatientStyle style);

inline constexpr char oculusNoBirthDate[] = "Ohne gültigem Geburtsdatum ist ein Start der AutoSoftware nicht möglich!";

}  // namespace devices
