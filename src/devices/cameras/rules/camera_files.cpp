/*
 * Turns a customer row into what each camera program expects: lines of a patient file or arguments
 * of a call. `cameraSystem` picks the system from the setting, and the file builders return bytes
 * that all pass through `crlfLines`. Only `writeOculusPatientFiles` writes to the disk.
 */
#include "devices/cameras/rules/camera_files.h"

#include <QStringList>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "formats/outgoing_text.h"

namespace devices {
namespace {

/// Lines ending with CR LF in Windows-1252, as the device programs read them; a line break in a name is a blank.
QByteArray crlfLines(const QStringList& lines) {
  QByteArray bytes;
  // The last line is ended too: "a" and "b" give "a\r\nb\r\n".
  for (const QString& line : lines) bytes += outgoingBytes(line, {}) + "\r\n";
  return bytes;
}

}  // namespace

CameraSystem cameraSystem(const QString& setting) {
  // The comparison minds case and looks at the beginning only, so the setting may go on after the
  // name. No prefix here begins another, so the order of the tests does not matter.
  if (setting.startsWith("Oculus Imagecam")) return CameraSystem::OculusImagecam;
  if (setting.startsWith("Haag-Streit EyeSuite")) return CameraSystem::EyeSuiteFile;
  if (setting.startsWith("WSHHaag-Streit EyeSuite")) return CameraSystem::EyeSuiteCommand;
  return CameraSystem::Other;
}

QString genderWord(qint64 gesch) { return gesch == 1 ? "MALE" : gesch == 2 ? "FEMALE" : "-"; }

QByteArray oculusPatientFile(const Row<Stamm>& customer, int yearLength, const QString& deviceCode) {
  // The lines have no keys, so their order is the format. An invalid date would give an empty
  // third line; callers check it first.
  const QDate born = customer[Stamm::gebdat];
  return crlfLines({customer[Stamm::name].trimmed(), customer[Stamm::vorname].trimmed(),
                    born.toString(yearLength == 4 ? "dd.MM.yyyy" : "dd.MM.yy"), QString::number(customer[Stamm::kd_nr]),
                    deviceCode});
}

void writeOculusPatientFiles(const QString& folder, const QByteArray& lines) {
  for (const char* name : {"default.pat", "defaulx.pat"}) {
    const std::optional<Folder::Entry> file = chosenFile(pathWithin(resolvePath(folder), name), true);
    file->folder.write(file->name, lines);
  }
}

QByteArray eyeSuitePatientFile(const Row<Stamm>& customer) {
  const QDate born = customer[Stamm::gebdat];
  return crlfLines({"id_number=" + QString::number(customer[Stamm::kd_nr]), "name=" + customer[Stamm::name].trimmed(),
                    "firstname=" + customer[Stamm::vorname].trimmed(), "birthdate_year=" + QString::number(born.year()),
                    "birthdate_month=" + QString::number(born.month()), "birthdate_day=" + QString::number(born.day()),
                    "gender=" + genderWord(customer[Stamm::gesch])});
}

Program eyeSuiteCall(const QString& program, const Row<Stamm>& customer) {
  // As an argument of its own, a name with a blank such as "Huber Maier" stays in one piece. An
  // invalid birth date becomes an empty last argument.
  return {program,
          {"-f", QString::number(customer[Stamm::kd_nr]), customer[Stamm::name].trimmed(),
           customer[Stamm::vorname].trimmed(), customer[Stamm::gebdat].toString("dd/MM/yyyy")}};
}

}  // namespace devices
