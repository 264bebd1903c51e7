
#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/customers/stamm.h"
#include "devices/combined/rules/combined_results.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/pictures.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/rules/topometry.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/windows/device_files.h"
#include "frame/message_box.h"

// The combined refraction units: one device for refraction, keratometry, pressure and topography, whose result
// files are read into the hub, or, for some, stored as entries of their own.

namespace devices {
namespace {

QString noXml(const QString& file) {
  return "Die Datei " + file + " ist keine lesbare Ergebnisdatei des Geräts " + oSettings.KombiSystem.trimmed() +
         "; es wurden keine Werte übernommen.";
}

/// The result the user picks in `KombiUrl`; the values go on through the hub.
bool importnidektonorefiii(DeviceRead& read) {
  const QString folder = resolveFolder(oSettings.KombiUrl.trimmed());
  const QString file = chooseFile("Messdatei wählen", "Messdateien (*.xml)", folder);
  if (file.isEmpty()) return false;
  if (!readTonorefIII(readChosenFile(file), read.values)) {
    read.message = noXml(file);
    return false;
  }
  read.values.xmlfilename = file;
  if (!confirm("Soll die Datei " + file + " gelöscht werden?", YOL_LOC, Answer::No)) return true;
  if (const std::optional<Folder::Entry> found = chosenFile(file)) found->folder.remove(found->name);
  return true;
}

/// The customer's result in `KombiUrl`. Where a letter stands right before the surname, the file may belong to
/// another surname, so it is only offered in the file dialog.
QString visionixFile(const Row<Stamm>& customer) {
  const QString folder = resolveFolder(oSettings.KombiUrl.trimmed());
  const CustomerFiles found = customerFiles(folder, customer[Stamm::name], customer[Stamm::vorname], "xml", true);
  if (found.files.isEmpty() && found.similar.isEmpty()) {
    sayNoData(customer[Stamm::name], customer[Stamm::vorname]);
    return {};
  }
  return chooseDeviceFile(folder, found.files, "xml", found.similar);
}

/// Both pictures beside the result, each under its reading's name in "..\Images\Topo".
void copyPictures(DeviceRead& read, const Row<Stamm>& customer, const PictureOwner& owner) {
  const QString folder = resolveFolder(oSettings.KombiUrl.trimmed());
  const QString person = customer[Stamm::name].trimmed() + "_" + customer[Stamm::vorname].trimmed();
  for (const Side side : bothSides) {
    const QString letter = sideLetter(side);
    for (const QString& name : {"export1_" + person + "_" + letter + ".JPG",
                                "export1_" + person + "_" + QString::number(owner.kd_nr) + "_" + letter + ".JPG"}) {
      const QString source = pathWithin(folder, name);
      if (!hasChosenFile(source)) continue;
      keepPicture(imagecopy(source, letter, owner), letter, read.values, read.notices);
      break;
    }
  }
}

/// A new refraction entry and its topometry with the pictures of the reading, stored together.
void storeVisionix(DeviceRead& read, const Row<Stamm>& customer) {
  Session& session = read.session;
  Transaction transaction{session};
  const QString added = storeDeviceEntry(session, read.values, {}, entryOrder(session));
  const Row<Prtrefday> entry = session.find<Prtrefday>(Prtrefday::refday_nr == added).value();
  const TopometryOwner owner{entry[Prtrefday::kd_nr], entry[Prtrefday::lf_nr], added};
  copyPictures(read, customer, readingPictures(owner.kd_nr, owner.lf_nr, read.values));
  session.insert(impinprttopo(read.values, owner));
  transaction.commit();
}

bool importvisionix(DeviceRead& read) {
  const Cursor<Stamm> current = read.session.fileselect<Stamm>();
  if (current.eof()) return false;
  const Row<Stamm> customer = current.row();
  const QString file = visionixFile(customer);
  if (file.isEmpty()) return false;
  if (!readVisionixResult(readChosenFile(file), read.values)) {
    read.message = noXml(file);
    return false;
  }
  storeVisionix(read, customer);
  read.storedItself = true;
  read.values.xmlfilename = file;
  offerToDelete(file);
  return true;
}

/// Empties the values and hands over to the reader of `KombiSystem`; the units that live elsewhere register theirs.
bool kombisystem(DeviceRead& read) {
  emptyForCombinedUnit(read.values, now());
  const QString model = oSettings.KombiSystem.trimmed();
  if (const DeviceReader* reader = modelReaderFor("KOMBISYSTEM", model)) return (*reader)(read);
  if (model.startsWith("NIDEK TONOREF III")) return importnidektonorefiii(read);
  if (model.startsWith("VISIONIX")) return importvisionix(read);
  read.message = model.isEmpty() ? notConnected("KOMBISYSTEM")
                                 : "Für das Kombisystem " + model + " gibt es kein Einlesen der Messwerte.";
  return false;
}

}  // namespace

REGISTER_DEVICE_READER("KOMBISYSTEM", kombisystem);

}  // namespace devices
