#pragma once

#include <array>
#include <optional>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/measurement.h"

// The exchange with Topcon Harmony: the customer in the section "Harmony" of the handshake file, and the INI result
// that Harmony leaves with the present spectacles, the objective and the subjective refraction, pressures, corneal
// thickness and keratometry.

namespace devices {

inline constexpr char harmonyNoBirthDate[] = "Ohne gültigem Geburtsdatum ist ein Start von Harmony nicht möglich!";
inline constexpr char harmonyOtherCustomer[] = "Harmony lieferte keine gültigen Daten für diesen Kunden!";

/// The keys of the section in the order in which they are written; ToDoStatus comes after them.
IniEntries harmonyCustomer(const Row<Stamm>& customer);

/// The three entries of a result, each with the values common to all of them, and the keratometry in the last.
struct HarmonyResult {
  /// The customer number that the result is for, as Harmony wrote it.
  QString identity;
  /// That number, or 0 when it is none as a whole ("100001.5", "100001-2").
  qint64 identityCode = 0;
  std::array<Measurement, 3> entries;
};
/// `reset` holds the values before the read; nothing when the text is no INI of Harmony.
std::optional<HarmonyResult> readHarmonyResult(const IniText& result, const Measurement& reset, QChar separator);
/// The message that refuses a result for another customer than the one shown, naming both.
QString harmonyForAnother(const HarmonyResult& result, const QString& file, qint64 shown);

}  // namespace devices
