#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include "devices/hub/rules/measurement.h"

// The XML results of the combined refraction units, and what their readers share.

namespace devices {

/// What a combined unit's read starts with: every measured value empty, the measuring angles and the cylinder
/// notation too, with the date and time of `now`.
void emptyForCombinedUnit(Measurement& values, const QDateTime& now);

/// The date of "2024-03-15" or "2024-03-15T10:22:00"; the empty date for an impossible or empty text.
QDate convertiso8601todate(const QString& zcIso8601String);

/// The Tonoref III result into `values`: the median refraction, pressures, corneal and pupil size, half PDs, and the
/// other measurements as notes. False, with nothing set, when the bytes are no XML of the unit.
bool readTonorefIII(const QByteArray& bytes, Measurement& values);

/// The Visionix result into `values`: the wavefront refraction, pressures and topometry, as far as the file has
/// them. False, with nothing set, when the bytes are no XML.
bool readVisionixResult(const QByteArray& bytes, Measurement& values);

/// Only the Visionix unit's mean pressures. `found` tells whether the file holds a tonometry at all.
enum class Pressures { NoXml, NoTonometry, Read };
Pressures readVisionixPressures(const QByteArray& bytes, Measurement& values);

}  // namespace devices
