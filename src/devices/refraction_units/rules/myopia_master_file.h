#pragma once

#include <QByteArray>
#include <QString>

#include "devices/hub/rules/measurement.h"

// The JSON export of the Oculus Myopia Master: objective and subjective refraction, acuity, pupil, corneal diameter,
// axial length and keratometry of each eye.

namespace devices {

enum class MyopiaMasterRead { Read, NoJson, OtherCustomer, OtherName };

struct ExpectedPatient {
  qint64 kd_nr = 0;
  QString name, vorname;
};

/// Fills `values` when the export is of that customer; the unit's name goes into `einheit`. On a refusal `values`
/// are left as they were.
MyopiaMasterRead readMyopiaMaster(const QByteArray& bytes, const ExpectedPatient& patient, Measurement& values);
/// Any subjective value is set.
bool hasSubjectiveValues(const Measurement& values);

/// The refusals' messages.
QString myopiaMasterRefusal(MyopiaMasterRead read, const QString& file);

}  // namespace devices
