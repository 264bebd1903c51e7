/*
 * Reads what a topographer left in its folder into the caller's `Measurement`. importTopographer()
 * bundles the caller's objects, the customer and the time into one `Reading`, fillContext()
 * presets the values, and readDevice() picks the reader for the configured device. The readers
 * fill the values, copy pictures and then store, in that order, because storing writes the values
 * as they stand at that moment. With `readOnly` no entry is stored and no deletion is offered,
 * while the pictures are still copied.
 */
#include "devices/keratographs/windows/topographer_import.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prttopo.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/pictures.h"
#include "devices/hub/rules/topometry.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/keratographs/rules/topographer_results.h"
#include "devices/refraction_units/rules/refractometer_files.h"
#include "frame/message_box.h"
#include "optics/refraction/rules/refraction_records.h"
#include "optics/refraction/rules/topometry.h"

namespace devices {
namespace {

/// One reading of one customer: the import's context.
struct Reading {
  // The first two members refer to the caller's objects, so a `Reading` must not outlive the
  // import call. Customer and time are held by value, which gives the pictures and the entry of
  // one reading the same time.
  DeviceRead& read;
  const TopographerExchange& exchange;
  Row<Stamm> customer;
  QDateTime when;

  // Gives changeable values out of a const `Reading`, since constness does not reach through the
  // reference `read`.
  Measurement& values() const { return read.values; }
  /// A file of the exchange folder, found in any letter case.
  QString file(const QString& name) const {
    // The result is a path, not a proof that the file exists: without folder or match it is built
    // from the name as asked. If the folder holds "pic-od.BMP", asking for "PIC-OD.bmp" gives the
    // path with the device's spelling.
    const std::optional<Folder> folder = chosenFolder(exchange.folder);
    const QStringList found = folder ? folder->files({name}) : QStringList();
    return pathWithin(exchange.folder, found.isEmpty() ? name : found.front());
  }
  /// That file where a file of its own stands there.
  std::optional<Folder::Entry> present(const QString& name) const {
    std::optional<Folder::Entry> found = chosenFile(file(name));
    if (found && !found->folder.hasFile(found->name)) found.reset();
    return found;
  }
  /// Copies a device picture under a name of this reading, so that no earlier reading loses its own.
  void copyPicture(const QString& path, bool right) const {
    // A missing picture is passed over without a message. One that cannot be kept brings a
    // warning, and the import goes on.
    if (!hasChosenFile(path)) return;
    const QString side = right ? "R" : "L";
    QStringList failed;
    keepPicture(imagecopy(path, side, {customer[Stamm::kd_nr], exchange.order.lf_nr, when}), side, values(), failed);
    for (const QString& error : failed) warn(error);
  }
  void store() const {
    // With `readOnly` the flag `storedItself` is left alone too, since storing is then the
    // caller's task.
    if (exchange.readOnly) return;
    storeKeratometry(read.session, values(), exchange.order);
    read.storedItself = true;
  }
  void sayNoData() const {
    warn("Es Sind keine Keratometerdaten für " + customer[Stamm::name].trimmed() + " " +
         customer[Stamm::vorname].trimmed() + " vorhanden.");
  }
};

/// What the values take of the customer, the order and this moment before a device is read.
void fillContext(Session& session, const Reading& reading) {
  // The reset comes first, so that the assignments below stand on top of whatever it sets.
  Measurement& v = reading.values();
  v.resetdata(reading.when, oSettings.MessWinkel);
  v.datum = reading.when.date();
  v.uhrzeit = reading.when.time().toString("HH:mm:ss");
  v.refart = "Objektive Refraktion";
  v.refmit = "Keratometer";
  v.einheit = oSettings.KeratometerSystem;
  v.re_mw = v.li_mw = oSettings.MessWinkel;
  takeExaminer(session, reading.exchange.order, v);
}

// `meridia` changes just the wording of the question and the picture extension. The file is read
// into the values before its patient is compared, so after false the caller must not use what they
// hold.
bool medmont(const Reading& reading, bool meridia) {
  const QString folder = reading.exchange.folder;
  const QString file = chooseDeviceFile(folder, filesWithExtension(folder, "mxf"), "mxf");
  Measurement& values = reading.values();
  const std::optional<Folder::Entry> found = chosenFile(file);
  // No chosen file, a file that is gone and content that cannot be read all end as an empty
  // patient, and so in the same message as a file of somebody else.
  const std::optional<MedmontPatient> patient =
      !found || !found->folder.hasFile(found->name)
          ? std::nullopt
          : readMedmontFile(found->folder.read(found->name), decimalSeparator(), values);
  const Row<Stamm>& customer = reading.customer;
  if (!patient ||
      !medmontBelongsTo(*patient, customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::gebdat])) {
    reading.sayNoData();
    return false;
  }
  values.xmlfilename = file;
  if (medmontIdDiffers(*patient, customer[Stamm::guid]) &&
      confirm(meridia ? "Die eindeutige Nummer der MERIDIA Software stimmt nicht mit der eindeutigen Nummer von Zelto "
                        "überein. Soll die Medmont Nummer in Zelto übernommen werden?"
                      : "Die eindeutige Nummer der E-300 Software stimmt nicht mit der eindeutigen Nummer von Zelto "
                        "überein. Soll die Medmont Nummer in Zelto übernommen werden?",
              YOL_LOC, Answer::No)) {
    // A copy is changed because the reading is const; its own customer row keeps the old
    // identifier. The transaction is finished before the one in storeKeratometry() starts, so an
    // entry that fails later does not undo the new identifier.
    Row<Stamm> changed = customer;
    changed.set(Stamm::guid, patient->id);
    Transaction transaction{reading.read.session};
    reading.read.session.update(changed);
    transaction.commit();
  }
  const QString extension = meridia ? ".png" : ".bmp";
  for (const bool right : {true, false}) {
    const QByteArray& map = right ? patient->rightMap : patient->leftMap;
    if (map.isEmpty()) continue;
    // The maps come as bytes inside the document, while copyPicture() takes a path, so each is
    // first written to the exchange folder. The right eye gives "CurvatureOD.png" for MERIDIA and
    // "CurvatureOD.bmp" for the E-300.
    const QString written = reading.file(QString("Curvature") + (right ? "OD" : "OS") + extension);
    const std::optional<Folder::Entry> target = chosenFile(written, true);
    target->folder.write(target->name, map);
    reading.copyPicture(written, right);
  }
  reading.store();
  // Asked only after storing, so that the source file is still there if storing fails.
  if (!reading.exchange.readOnly) offerToDelete(file);
  return true;
}

bool topconKr1(const Reading& reading) {
  // importDeviceFile() gets the device's own parts as callbacks: how to read the bytes, how to
  // store, and whether deletion is offered.
  return importDeviceFile(reading.read, {.folder = reading.exchange.folder,
                                         .read =
                                             [&](const QByteArray& bytes) {
                                               Measurement& values = reading.values();
                                               if (!readRefractometerFile(Refractometer::TopconKr1, bytes, reading.when,
                                                                          decimalSeparator(), values))
                                                 return false;
                                               // Set again after reading, because the reader is the
                                               // one for refractometers and these two fields have
                                               // to name the keratometer whatever it put there.
                                               values.refmit = "Keratometer";
                                               values.einheit = oSettings.KeratometerSystem;
                                               return true;
                                             },
                                         .stampsDay = false,
                                         .store = [&] { reading.store(); },
                                         .offersDeletion = !reading.exchange.readOnly});
}

bool oculus(const Reading& reading) {
  // This file is required; the other four are optional, and the import goes on without them.
  const std::optional<Folder::Entry> parameters = reading.present("ey-para.dat");
  if (!parameters) return false;
  Measurement& values = reading.values();
  // Keeps the bytes of the last parameter file read, from which the separator for the CSV is
  // worked out: those of "ey-exze.dat" if it is there, otherwise those of "ey-para.dat".
  QByteArray lastRead = parameters->folder.read(parameters->name);
  readOculusParameters(lastRead, values);
  if (const std::optional<Folder::Entry> eccentricities = reading.present("ey-exze.dat")) {
    lastRead = eccentricities->folder.read(eccentricities->name);
    readOculusEccentricities(lastRead, values);
  }
  if (const std::optional<Folder::Entry> table = reading.present("EXPORT.CSV")) {
    const QByteArray csv = table->folder.read(table->name);
    const Row<Stamm>& c = reading.customer;
    // Pairs the eye's word in the CSV with the field it fills through a pointer to member:
    // "RECHTS" goes to `r_hh`, "LINKS" to `l_hh`.
    for (const auto& [eye, diameter] :
         {std::pair{"RECHTS", &Measurement::r_hh}, std::pair{"LINKS", &Measurement::l_hh}})
      values.*diameter = oculusCorneaDiameter(csv, c[Stamm::name], c[Stamm::vorname], c[Stamm::gebdat], eye,
                                              oculusSeparator(lastRead));
  }
  reading.copyPicture(reading.file("PIC-OD.bmp"), true);
  reading.copyPicture(reading.file("PIC-OS.bmp"), false);
  reading.store();
  if (!reading.exchange.readOnly &&
      confirm("Die Daten wurden korrekt importiert. Sollen die Importdateien jetzt gelöscht werden?", YOL_LOC,
              Answer::No)) {
    // The same five names as read above; a further exchange file has to be added here as well, or
    // it stays behind.
    for (const char* name : {"ey-para.dat", "ey-exze.dat", "EXPORT.CSV", "PIC-OD.bmp", "PIC-OS.bmp"}) {
      if (const std::optional<Folder::Entry> found = chosenFile(reading.file(name))) found->folder.remove(found->name);
    }
  }
  return true;
}

bool keratronScout(const Reading& reading) {
  const std::optional<Folder::Entry> file = chosenFile(reading.file("keratron2yol.ini"));
  const Row<Stamm>& c = reading.customer;
  // The content is only compared and taken once the checks below have passed, so a foreign file
  // leaves the values as fillContext() set them. The test of `file` has to come first there, as
  // the next one dereferences it.
  const IniText result = file ? IniFile(*file).read() : IniText();
  // Without the device's file there is nothing that could belong to the customer.
  if (!file || !IniFile(*file).exists() ||
      !scoutBelongsTo(scoutPatient(result), c[Stamm::name], c[Stamm::vorname], c[Stamm::gebdat])) {
    informBriefly("Die hinterlegten Keratometerdaten passen nicht zu den aktuellen Kundendaten.", 5000);
    return false;
  }
  readScoutResult(result, reading.values());
  reading.copyPicture(reading.file("CurvatureOD.bmp"), true);
  reading.copyPicture(reading.file("CurvatureOS.bmp"), false);
  reading.store();
  // Unlike the other readers, this one offers no deletion, so the files stay in the folder.
  return true;
}

bool readDevice(const Reading& reading) {
  // Without a default label, a compiler that warns about unhandled enumerators points out a new
  // device here. The return after the switch covers values outside the enumeration.
  switch (topographerImport(oSettings.KeratometerSystem)) {
    case TopographerImport::MedmontMeridia: return medmont(reading, true);
    case TopographerImport::MedmontE300: return medmont(reading, false);
    case TopographerImport::TopconKr1: return topconKr1(reading);
    case TopographerImport::Oculus: return oculus(reading);
    case TopographerImport::KeratronScout: return keratronScout(reading);
    case TopographerImport::None: return false;
  }
  return false;
}

}  // namespace

bool importTopographer(DeviceRead& read, const TopographerExchange& exchange) {
  const Cursor<Stamm> customer = read.session.fileselect<Stamm>();
  if (customer.eof()) return false;
  // Prefers the row as it is stored now over the one in the caller's cursor, which serves only if
  // none is found.
  const auto stored = read.session.find<Stamm>(Stamm::kd_nr == customer[Stamm::kd_nr]);
  const Reading reading{read, exchange, stored.value_or(customer.row()), now()};
  fillContext(read.session, reading);
  return readDevice(reading);
}

// A customer who is not found gives an empty key, and no transaction is begun.
QString storeKeratometry(Session& session, const Measurement& values, OrderRef order) {
  const auto customer = session.find<Stamm>(Stamm::kd_nr == session.fileselect<Stamm>()[Stamm::kd_nr]);
  if (!customer) return {};
  Transaction transaction{session};
  const QString refday_nr = optics::addEntry(session, *customer, order, optics::Protocol::Todays)[Prtrefday::refday_nr];
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  // The values are written through the cursor, so it has to stand on the entry just added before
  // `impinprtrefday` runs.
  entry.newseek(Prtrefday::by_refday_nr, refday_nr);
  impinprtrefday(values, entry);
  entry.newtableupdate();
  session.insert(impinprttopo(values, {(*customer)[Stamm::kd_nr], order.lf_nr, refday_nr}));
  // Works on the topometry record inserted just above, found by the same key, so the insert must
  // come first. Both sides are calculated before the one update, and all of it lies before the
  // commit.
  if (oSettings.AutoCalcExcentricity == 1) {
    const Cursor<Prttopo> topometry = session.fileselect<Prttopo>();
    topometry.newseek(Prttopo::by_refday_nr, refday_nr);
    optics::topometer(topometry, Side::Left);
    optics::topometer(topometry, Side::Right);
    topometry.newtableupdate();
  }
  transaction.commit();
  return refday_nr;
}

// `readOnly` keeps its default of false here, so this way in stores the entry itself and may ask
// about deleting the files.
REGISTER_DEVICE_READER("KERATOMETER", [](DeviceRead& read) {
  return importTopographer(read, {entryOrder(read.session), resolveFolder(oSettings.KeratometerUrl.trimmed())});
});

}  // namespace devices
