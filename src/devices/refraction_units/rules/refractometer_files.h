#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "devices/hub/rules/measurement.h"

// The XML result files of the Topcon KR-1 and the Nidek ARK-1: objective refraction, keratometry, vertex distance
// and PD of one reading.

namespace devices {

enum class Refractometer { TopconKr1, NidekArk1 };

/// Fills the refraction, keratometry and topography members of `values` from the file, with the device text,
/// today's date and time, "Objektive Refraktion" and "Refraktometer". Nothing when the bytes are no XML or hold no
/// measurement; a single missing value keeps its reset value.
bool readRefractometerFile(Refractometer device, const QByteArray& bytes, const QDateTime& now, QChar decimalSeparator,
                           Measurement& values);

}  // namespace devices
