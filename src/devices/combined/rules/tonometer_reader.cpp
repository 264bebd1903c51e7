/*
 * Reads eye pressures from the workstation's tonometer and registers the routine under
 * "TONOMETER". It first tries a reader registered for the model in `TonoMeterSystem`; failing
 * that, an `AutoSystem` beginning with "VISIONIX" leads to the customer's result file. Either way
 * the pressures land in the shared `DeviceRead`, where the code here also leaves a message when it
 * finds nothing to read.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/customers/stamm.h"
#include "devices/combined/rules/combined_results.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/readers.h"

namespace devices {
namespace {

/// The customer's one Visionix result in `TonoMeterUrl`, of which only the pressures are taken.
bool visionixPressures(DeviceRead& read) {
  const Cursor<Stamm> customer = read.session.fileselect<Stamm>();
  const QString surname = customer.eof() ? QString() : customer[Stamm::name].trimmed();
  const QString firstName = customer.eof() ? QString() : customer[Stamm::vorname].trimmed();
  const QString folder = resolveFolder(oSettings.TonoMeterUrl.trimmed());
  const QStringList files = customerFiles(folder, surname, firstName, "xml").files;
  // Two or more matching files are refused just like none, since nothing here tells which one
  // holds the current reading.
  if (files.size() != 1) {
    read.message = "Es Sind keine Visionix Daten für " + surname + " " + firstName + " vorhanden.";
    return false;
  }
  if (readVisionixPressures(readChosenFile(files.front()), read.values) != Pressures::Read) {
    read.message = "Es Sind keine Tonometer Daten für " + surname + " " + firstName + " vorhanden.";
    return false;
  }
  read.values.xmlfilename = files.front();
  return true;
}

/// Reads the eye pressures of this workstation's tonometer; the entry keeps everything else.
bool tonometer(DeviceRead& read) {
  Measurement& values = read.values;
  values.r_druck.clear(), values.l_druck.clear(), values.r_text.clear(), values.l_text.clear();
  // Set before any reader runs, so it also holds for a registered one, whose result is returned
  // directly.
  read.pressuresOnly = true;
  if (const DeviceReader* reader = modelReaderFor("TONOMETER", oSettings.TonoMeterSystem)) return (*reader)(read);
  if (oSettings.AutoSystem.trimmed().startsWith("VISIONIX")) return visionixPressures(read);
  read.message = notConnected("TONOMETER");
  return false;
}

}  // namespace

REGISTER_DEVICE_READER("TONOMETER", tonometer);

}  // namespace devices
