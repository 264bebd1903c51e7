#pragma once

#include <QByteArray>

#include "devices/hub/rules/measurement.h"

// The OMA file of the centring systems: lines LABEL=value, a value of both eyes written right;left.

namespace devices {

/// The refraction and centring values of an OMA file into `values`; a label the file lacks leaves its values empty.
void readOmaFile(const QByteArray& bytes, Measurement& values);

/// What a Visioffice read adds: its addition, PDs and resulting prisms also as the refraction's values.
void takeVisiofficeRefraction(Measurement& values);

}  // namespace devices
