#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/decimal.h"
#include "data/session.h"
#include "data/tables/customers/stamm.h"

// What the corneal topographers' and keratographs' programs are handed of a customer: the Oculus patient file, the
// exam file of the ROD-TS1200 program, the Medmont Studio export and the Keratron Scout's command file.

namespace devices {

/// How `KeratoMeterSystem` hands the customer over: the first kind with a name that the setting begins with.
enum class Topographer { Oculus, RodTs1200, TopconKr8100p, Keratron, Medmont, Other };
Topographer topographer(const QString& setting);

/// The fifth line of the Oculus patient file: the device's code, or "0" when `topokennung` asks for it.
QString oculusDeviceCode(const QString& setting, int topokennung);

/// The 315 bytes of the ROD-TS1200 exam file.
QByteArray rodExamFile(const Row<Stamm>& customer);
/// "Name_Vorname.exm", without characters that would lead out of the folder.
QString rodExamName(const Row<Stamm>& customer);

/// "MedmontExport.mxf" for the customer under the key `guid`.
QByteArray medmontExport(const Row<Stamm>& customer, const QString& guid);

/// Sphere, cylinder and axis of the right eye, then of the left one.
using ScoutRefraction = std::array<Decimal, 6>;
struct ProfileKey {
  QString section, key, value;
};
/// The keys of "DB2Scout.ini" in the order in which they are written; the status 1 comes last.
std::vector<ProfileKey> db2ScoutKeys(const Row<Stamm>& customer, const std::optional<ScoutRefraction>& refraction);

}  // namespace devices
