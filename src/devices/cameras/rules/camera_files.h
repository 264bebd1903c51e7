#pragma once

#include <QByteArray>
#include <QString>

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "platform/programs.h"

// What the slit-lamp cameras' programs are handed of a customer: patient files and a command line.

namespace devices {

/// The systems of `CameraSystem`, each served by the first name that the setting begins with.
enum class CameraSystem { OculusImagecam, EyeSuiteFile, EyeSuiteCommand, Other };
CameraSystem cameraSystem(const QString& setting);

/// "MALE", "FEMALE", or "-" when the sex is not given.
QString genderWord(qint64 gesch);

/// The five lines of the Oculus patient files "default.pat" and "defaulx.pat": names, birth date with four digits of
/// the year when `yearLength` is 4, else two, the customer number and the device code.
QByteArray oculusPatientFile(const Row<Stamm>& customer, int yearLength, const QString& deviceCode);
/// Writes the lines as "default.pat" and "defaulx.pat" into the folder, replacing earlier ones.
void writeOculusPatientFiles(const QString& folder, const QByteArray& lines);
/// "patient.txt" of the EyeSuite camera: seven key=value lines.
QByteArray eyeSuitePatientFile(const Row<Stamm>& customer);
/// The EyeSuite program with the customer as separate arguments: "-f", number, names, birth date dd/mm/yyyy.
Program eyeSuiteCall(const QString& program, const Row<Stamm>& customer);

}  // namespace devices
