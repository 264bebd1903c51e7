/*
 * Refreshes the stored addresses, writes the table as a local copy and passes that copy on to a
 * shared folder. The database is committed before a file is written, so a Refusal over the folder
 * leaves the new addresses and the local copy in place. The shared folder comes from the start ini
 * file.
 */
#include "launcher/pages/rules/szk_transmission.h"

#include "core/files.h"
#include "core/folder.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/subscriptions/szkdata.h"

namespace launcher {
namespace {

Rows<Szkdata> refreshAddresses(Session& session) {
  Transaction transaction{session};
  Rows<Szkdata> rows = session.rows<Szkdata>().all();
  for (Row<Szkdata>& row : rows) {
    const auto customer = session.find<Stamm>(Stamm::kd_nr == row[Szkdata::kd_nr]);
    // A row whose customer is gone keeps its last stored address and is still sent.
    if (!customer) continue;
    for (const FieldInfo& field :
         {Stamm::name, Stamm::titel, Stamm::anrede, Stamm::vorname, Stamm::strasse, Stamm::plz, Stamm::ort}) {
      // The target column is the customer's column with "szk" in front: name goes to szkname, ort
      // to szkort.
      row.setValue(QString("szk") + field.name, customer->value(field));
    }
    session.update(row);
  }
  transaction.commit();
  return rows;
}

/// Leaves a key in the file for whoever sets the folder up.
QString sharedFolder() {
  const QString placeholder = "Pfad für SZK";
  const QString stored = startIni().value("SZKDATA", "szktonextcloudpath");
  if (stored.isEmpty()) startIni().write("SZKDATA", "szktonextcloudpath", placeholder);
  // The placeholder counts as no folder, so it is never taken for a path.
  return stored == placeholder ? QString() : resolveFolder(stored);
}

}  // namespace

QString transmitSzk(Session& session) {
  const QString name = safeFileName("szk" + oSettings.ClientToCode);
  const Folder copies = dataFolder().madeFolder("zelto\\szkkunden");
  writeDbase({copies, name + ".DBF"}, refreshAddresses(session));
  const QString folder = sharedFolder();
  if (folder.isEmpty()) return {};
  // A folder made here would be shared with nobody.
  const std::optional<Folder> there = chosenFolder(folder);
  if (!there) throw Refusal(QString(NODIRECTOTY_LOC) + '\n' + folder);
  // Copied from the local file byte for byte, so both hold the same rows.
  there->write(name + ".dbf", copies.read(name + ".DBF"));
  return there->pathOf(name + ".dbf");
}

}  // namespace launcher
