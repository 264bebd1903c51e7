#include <QRegularExpression>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/measuring/rules/oma_file.h"
#include "devices/search_strings/rules/device_rows.h"
#include "frame/message_box.h"

// Centring and measuring systems that leave their result in a file.

namespace devices {
namespace {

/// The hand-over gives the measuring system the customer number as its job number, and the file brings it back: a
/// file of another customer is refused with both named. A file without a job number was not handed over by us.
std::optional<FileFault> otherCustomersFile(const QByteArray& bytes, const Measurement& values,
                                            const Cursor<Stamm>& customer) {
  const QString job = values.pmsjob.trimmed();
  const QString shown = customer.eof() ? QString() : QString::number(customer[Stamm::kd_nr]);
  if (job.isEmpty() || job == shown) return std::nullopt;
  static const QRegularExpression lineBreak("\r\n|\r|\n");
  const QStringList lines = deviceText(bytes).split(lineBreak);
  const qsizetype line = lines.indexOf(QRegularExpression("^.*_PMSJOB=.*$")) + 1;
  const QString whose =
      customer.eof() ? QString("es ist kein Kunde angezeigt")
                     : "angezeigt ist der Kunde " + shown + " (" +
                           joinFilled({customer[Stamm::name].trimmed(), customer[Stamm::vorname].trimmed()}) + ")";
  return FileFault(linePlace(line, "_PMSJOB"), "nennt den Kunden " + job + ", " + whose);
}

/// The one OMA file in `MesUrl`, or the one the user picks among several.
bool importvisioffice(DeviceRead& read) {
  const QString folder = resolveFolder(oSettings.MesUrl.trimmed());
  const QStringList files = filesWithExtension(folder, "oma");
  if (files.isEmpty()) {
    warn(noDataFor(read.session));
    return false;
  }
  const QString file = chooseDeviceFile(folder, files, "oma");
  if (file.isEmpty()) return false;
  const QByteArray bytes = readChosenFile(file);
  Measurement taken = read.values;
  try {
    readOmaFile(bytes, taken);
    if (const auto fault = otherCustomersFile(bytes, taken, read.session.fileselect<Stamm>())) throw *fault;
  } catch (const FileFault& fault) {
    refuseFile(read, file, fault);
    return false;
  }
  read.values = taken;
  const QDateTime moment = now();
  read.values.datum = moment.date();
  read.values.uhrzeit = moment.time().toString("HH:mm:ss");
  read.values.refart = "Objektive Refraktion";
  read.values.refmit = "Refraktometer";
  read.values.xmlfilename = file;
  read.whenTaken.push_back([file] { offerToDelete(file); });
  return true;
}

/// Reads this workstation's measuring system: by its device row, else by the built-in readers.
bool messystem(DeviceRead& read) {
  read.values.clearFirstCorrection();
  const QString system = oSettings.MesSystem.trimmed();
  if (const auto row = deviceRow(read.session, system, NameMatch::IgnoringCase)) {
    const QString file = read.file.isEmpty() ? oSettings.MesPath.trimmed() : read.file;
    return readFileByRow(*row, resolvePath(file), Cut::Separated, read);
  }
  if (const DeviceReader* reader = modelReaderFor("MESSYSTEM", system, Qt::CaseInsensitive)) return (*reader)(read);
  const QString model = system.toUpper();
  if (model == "VISIOFFICE" || model == "VISIOOFFICE") {
    if (!importvisioffice(read)) return false;
    takeVisiofficeRefraction(read.values);
    read.values.messgeraet = "VISIOFFICE";
    return true;
  }
  if (model == "VOX") return importvisioffice(read);
  read.message = notConnected("MESSYSTEM");
  return false;
}

}  // namespace

REGISTER_DEVICE_READER("MESSYSTEM", messystem);

}  // namespace devices
