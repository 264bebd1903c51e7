#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "core/ini_file.h"
#include "devices/hub/rules/measurement.h"

// What the corneal topographers and keratographs leave in their exchange folder: the Medmont Studio export, the
// Oculus parameter, eccentricity and table files, and the Keratron Scout's result file. Each is read into the
// topography members of `Measurement`; radii are in millimetres, axes in degrees.

namespace devices {

/// How `KeratometerSystem` is imported: the first kind whose name the setting begins with.
enum class TopographerImport { MedmontMeridia, MedmontE300, TopconKr1, Oculus, KeratronScout, None };
TopographerImport topographerImport(const QString& setting);

/// The patient of a Medmont file, as it stands there (trimmed).
struct MedmontPatient {
  QString id, lastName, firstName, birthDate;
  /// The curvature maps of the right and the left eye as the device stored them.
  QByteArray rightMap, leftMap;
};

/// The patient, the refraction, the vertex distance and every eye's test; radii from the device's dioptres. Nothing
/// when the bytes are no XML or hold no patient. Numbers are read with the point the device writes; the vertex
/// distance keeps its text with the workstation's separator.
std::optional<MedmontPatient> readMedmontFile(const QByteArray& bytes, QChar decimalSeparator, Measurement& values);

/// The file's names begin with the customer's, and its birth date is the customer's (month/day/year).
bool medmontBelongsTo(const MedmontPatient& patient, const QString& lastName, const QString& firstName,
                      const QDate& born);
/// The user is asked to take the device's identifier only when both exist and differ.
bool medmontIdDiffers(const MedmontPatient& patient, const QString& storedGuid);

/// "ey-para.dat": radii and axes of both eyes; steep axes within 0 to 180.
void readOculusParameters(const QByteArray& bytes, Measurement& values);
/// "ey-exze.dat": the eccentricities of both eyes.
void readOculusEccentricities(const QByteArray& bytes, Measurement& values);
/// The decimal separator of an Oculus file: "." when the file holds one anywhere, else ",".
QChar oculusSeparator(const QByteArray& bytes);
/// The corneal diameter `HHDia` of the first record of "EXPORT.CSV" for the customer and the eye ("RECHTS",
/// "LINKS"); 0 when there is none.
Decimal oculusCorneaDiameter(const QByteArray& csv, const QString& lastName, const QString& firstName,
                             const QDate& born, const QString& eye, QChar decimalSeparator);

/// The patient of "keratron2yol.ini".
struct ScoutPatient {
  QString name, vorname, geburtstag;
};
ScoutPatient scoutPatient(const IniText& result);
/// A date of "keratron2yol.ini": day.month.year with four digits of year; no date when the text is none.
QDate scoutDate(const QString& text);
/// The customer's name begins with the file's, the first name likewise, and the birth date is the file's.
bool scoutBelongsTo(const ScoutPatient& patient, const QString& name, const QString& vorname, const QDate& born);
/// Both eyes' keratometry of "keratron2yol.ini".
void readScoutResult(const IniText& result, Measurement& values);

/// The mean of the horizontal and the vertical eccentricity, to two places.
Decimal totalEccentricity(Decimal horizontal, Decimal vertical);
/// An axis brought into 0 to 180.
Decimal withinHalfCircle(Decimal axis);

/// What was read, for the user to look at before it is stored: refraction, central and peripheral radii and the
/// eccentricities of both eyes, lines separated by a carriage return.
QString keratometryText(const Measurement& values, QChar decimalSeparator);

}  // namespace devices
