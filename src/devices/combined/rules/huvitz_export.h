#pragma once

#include <QByteArray>

#include "devices/hub/rules/measurement.h"

// The CSV export of the Huvitz refraction unit CDR-3100: a line for each examination, the latest last.

namespace devices {

/// The first correction of the file's last line into `values`: both eyes' sphere, cylinder, axis, addition, PD and
/// prisms. False, with nothing set, when the file holds no line; a `FileFault` when its last line lacks columns or
/// its line break (the unit still writes).
bool readHuvitzExport(const QByteArray& bytes, Measurement& values);

/// The base of a prism as the unit writes its letter: "I" in, "O" out, "U" up, "D" down; empty for another.
QString huvitzBase(QChar letter);

}  // namespace devices
