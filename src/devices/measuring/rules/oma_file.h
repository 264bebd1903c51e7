#pragma once

#include <QByteArray>

#include "devices/hub/rules/measurement.h"

// The OMA file of the centring systems: lines LABEL=value, a value of both eyes written right;left.

namespace devices {

/// The refraction and centring values of an OMA file into `values`; a label the file lacks leaves its values empty.
/// A file whose last line is not ended yet, or a pair of values cut off, is a `FileFault` naming line and label; so
/// is one without any label of the format.
void readOmaFile(const QByteArray& bytes, Measurement& values);

/// What a Visioffice read adds: its addition, PDs and resulting prisms also as the refraction's values.
void takeVisiofficeRefraction(Measurement& values);

}  // namespace devices
