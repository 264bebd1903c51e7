#include "devices/phoropters/windows/phoropter_import.h"

#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/rules/xml_path.h"
#include "devices/hub/windows/device_files.h"
#include "devices/phoropters/rules/phoropter_files.h"
#include "devices/phoropters/rules/topcon_cv5000s.h"

// The phoropter's result, read as the setting `PhorSystem` names the model. Into a refraction entry it becomes a new
// entry of its own; into an order it goes through the preview like any other reading.

namespace devices {
namespace {

/// Stores the reading as an entry of its own when it goes into the refraction protocol, under the order of the
/// entry that the refraction window shows.
bool takeReading(DeviceRead& read) {
  if (!read.intoEntry) return true;
  storeDeviceEntry(read.session, read.values, {}, entryOrder(read.session));
  read.storedItself = true;
  return true;
}

bool importaph550(DeviceRead& read) {
  const QString path = pathWithin(resolvePath(oSettings.PhorUrl), "comdata.dat");
  const std::optional<Folder> folder = chosenFolder(folderPathOf(path));
  const std::optional<QByteArray> capture = folder ? folder->readIfThere(lastNameOf(path)) : std::nullopt;
  if (!capture) {
    read.message = "Es Sind keine Phoropter Daten vorhanden.";
    return false;
  }
  try {
    if (!readAph550Capture(QString::fromLatin1(*capture), read.values))
      throw FileFault({}, "enthält keine Messung des Phoropters");
  } catch (const FileFault& fault) {
    read.values.clearFirstCorrection();
    refuseFile(read, path, fault);
    return false;
  }
  read.values.refart = "Subjektive Refraktion";
  read.values.refmit = "Phoropter";
  read.values.einheit.clear();
  // The APH 550 reports no vertex distance, so the new entry keeps its own.
  read.values.hsa_bvd.clear();
  return takeReading(read);
}

/// The result files in `PhorUrl`.
QStringList resultFiles(const QString& extension) {
  const std::optional<Folder> folder = chosenFolder(resolvePath(oSettings.PhorUrl));
  QStringList files;
  for (const QString& name : folder ? folder->files({"*." + extension}) : QStringList()) files << folder->pathOf(name);
  return files;
}

/// A result file, read as it lies there now: the one that the user chose may lie elsewhere.
QByteArray readResult(const QString& path) { return readChosenFile(path); }

/// The result file of a model that leaves one: the only one, or the user's choice among several; empty, and said,
/// when there is none.
QString resultFile(DeviceRead& read, const QString& extension) {
  const QStringList files = resultFiles(extension);
  if (files.isEmpty()) {
    read.message = "Es Sind keine Phoropter Daten vorhanden.";
    return {};
  }
  return chooseDeviceFile(resolvePath(oSettings.PhorUrl), files, extension);
}

using ResultReader = std::function<bool(const QByteArray&, Measurement&)>;

/// Reads the chosen file whole; one without a measurement, or cut off, is refused with its place, and the values
/// are left cleared.
bool readResultFile(DeviceRead& read, const QString& path, const ResultReader& readValues) {
  try {
    const QByteArray bytes = readResult(path);
    if (path.endsWith(".xml", Qt::CaseInsensitive) && !bytes.isEmpty()) {
      if (const QString place = xmlBreak(bytes); !place.isEmpty())
        throw FileFault(place, "bricht ab (die Datei ist unvollständig oder keine XML-Datei)");
    }
    if (readValues(bytes, read.values)) return true;
    throw FileFault({}, "enthält keine Messung des Phoropters " + oSettings.PhorSystem.trimmed());
  } catch (const FileFault& fault) {
    read.values.clearFirstCorrection();
    refuseFile(read, path, fault);
    return false;
  }
}

/// The file is offered for deletion once what it held was taken: at once for an entry stored here, else after the
/// preview took it into the order.
void offerToDeleteWhenTaken(DeviceRead& read, const QString& path) {
  if (read.storedItself) {
    offerToDelete(path);
  } else {
    read.whenTaken.push_back([path] { offerToDelete(path); });
  }
}

/// A subjective result of a model that leaves a file of its own; `readValues` says whether the file holds one.
bool importSubjective(DeviceRead& read, const QString& extension, const ResultReader& readValues) {
  const QString path = resultFile(read, extension);
  if (path.isEmpty() || !readResultFile(read, path, readValues)) return false;
  read.values.refart = "Subjektive Refraktion";
  takeReading(read);
  offerToDeleteWhenTaken(read, path);
  return true;
}

bool importRt3100(DeviceRead& read) {
  return importSubjective(read, "dat", [](const QByteArray& bytes, Measurement& values) {
    values.einheit = "NIDEK NIDEK RT-3100";
    return readRt3100(bytes, values);
  });
}

/// The entry keeps the kind "Objektive Refraktion" that the import presets, and it names the order's examiner.
bool importCv5000s(DeviceRead& read) {
  const QString path = resultFile(read, "xml");
  if (path.isEmpty() || !readResultFile(read, path, readCv5000sResult)) return false;
  if (read.intoEntry) takeExaminer(read.session, entryOrder(read.session), read.values);
  takeReading(read);
  offerToDeleteWhenTaken(read, path);
  return true;
}

}  // namespace

bool phoropterimport(DeviceRead& read) {
  const QString setting = oSettings.PhorSystem.trimmed();
  read.values.refart = "Objektive Refraktion";
  read.values.refmit = "Phoropter";
  read.values.einheit = setting;
  switch (phoropterModel(setting)) {
    case PhoropterModel::Aph550: return importaph550(read);
    case PhoropterModel::NidekRt3100: return importRt3100(read);
    case PhoropterModel::NidekRt6100: return importSubjective(read, "dat", readRt6100);
    case PhoropterModel::Phoromat2000: return importSubjective(read, "dat", readPhoromat2000);
    case PhoropterModel::VisionixVx65: return importSubjective(read, "xml", readVx65);
    case PhoropterModel::TopconCv5000s: return importCv5000s(read);
    default: read.message = notConnected("PHOROPTER"); return false;
  }
}

bool hasOwnResultFile(const QString& model) {
  switch (phoropterModel(model.trimmed())) {
    case PhoropterModel::Aph550:
    case PhoropterModel::NidekRt3100:
    case PhoropterModel::NidekRt6100:
    case PhoropterModel::VisionixVx65:
    case PhoropterModel::Phoromat2000:
    case PhoropterModel::TopconCv5000s: return true;
    default: return false;
  }
}

}  // namespace devices
