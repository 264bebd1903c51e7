#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "devices/hub/rules/measurement.h"

// The combined unit of lensmeter, refractometer and refractor writes one capture file for all three. Each
// measurement holds device blocks, and each block rows that begin with what they hold ("FR", "AL", "PD" ...).

namespace devices {

/// The blocks of all measurements in file order whose first two characters are `device` ("LM", "RT" ...).
std::vector<QString> combinedBlocks(const QString& text, const QString& device);

/// Takes the rows of one block into the first correction; a later row overwrites what an earlier one set.
void kombizuweis(const QString& block, Measurement& values);

/// One row each: sphere, cylinder and axis (`side` 1 right, 2 left); the addition; the acuity (3 binocular); the
/// total PD, half into each eye.
void get_dpt(const QString& row, int side, Measurement& values);
void get_add(const QString& row, int side, Measurement& values);
void get_visus(const QString& row, int side, Measurement& values);
void get_pd(const QString& row, Measurement& values);

/// Reads every block of `device` of the combined capture file; false when the file holds none.
bool readCombinedFile(const QByteArray& bytes, const QString& device, Measurement& values);

}  // namespace devices
