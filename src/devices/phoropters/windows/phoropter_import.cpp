#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "core/settings.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/phoropters/rules/phoropter_files.h"

// The phoropter's result, read as the setting `PhorSystem` names the model. Into a refraction entry it becomes a new
// entry of its own; into an order it goes through the preview like any other reading.

namespace devices {
namespace {

/// Stores the reading as an entry of its own when it goes into the refraction protocol.
bool takeReading(DeviceRead& read) {
  if (!read.intoEntry) return true;
  storeDeviceEntry(read.session, read.values);
  read.storedItself = true;
  return true;
}

bool importaph550(DeviceRead& read) {
  QFile file{pathWithin(resolvePath(oSettings.PhorUrl), "comdata.dat")};
  if (!file.open(QIODevice::ReadOnly)) {
    read.message = "Es Sind keine Phoropter Daten vorhanden.";
    return false;
  }
  readAph550Capture(QString::fromLatin1(file.readAll()), read.values);
  read.values.refart = "Subjektive Refraktion";
  read.values.refmit = "Phoropter";
  read.values.einheit.clear();
  return takeReading(read);
}

bool importRt3100(DeviceRead& read) {
  const QString folder = resolvePath(oSettings.PhorUrl);
  QStringList files;
  for (const QString& name : QDir(folder).entryList({"*.dat"}, QDir::Files)) files << pathWithin(folder, name);
  const QString path = chooseDeviceFile(folder, files, "dat");
  QFile file{path};
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  readRt3100(file.readAll(), read.values);
  read.values.einheit = "NIDEK NIDEK RT-3100";
  read.values.refart = "Subjektive Refraktion";
  read.values.refmit = "Phoropter";
  file.close();
  takeReading(read);
  offerToDelete(path);
  return true;
}

bool phoropterimport(DeviceRead& read) {
  const QString setting = oSettings.PhorSystem.trimmed();
  read.values.refart = "Objektive Refraktion";
  read.values.refmit = "Phoropter";
  read.values.einheit = setting;
  switch (phoropterModel(setting)) {
    case PhoropterModel::Aph550: return importaph550(read);
    case PhoropterModel::NidekRt3100: return importRt3100(read);
    default: read.message = notConnected("PHOROPTER"); return false;
  }
}

}  // namespace

REGISTER_DEVICE_READER("PHOROPTER", phoropterimport);

}  // namespace devices
