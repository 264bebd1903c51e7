/*
 * Prepares the Medmont hand-over in two steps: medmontPatient() builds the document, and
 * handMedmontOver() writes it and then sets the import flag.
 */
#include "devices/keratographs/windows/medmont_exchange.h"

#include <chrono>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/keratographs/rules/topographer_files.h"
#include "frame/message_box.h"
#include "platform/system.h"
#include "platform/waiting.h"

namespace devices {

using namespace std::chrono_literals;

std::optional<QByteArray> medmontPatient(Session& session, Row<Stamm>& customer) {
  if (customer[Stamm::guid].trimmed().isEmpty()) {
    customer.assign({Stamm::guid.to(createGuid())});
    Transaction transaction{session};
    session.update(customer);
    transaction.commit();
  }
  // Checked after the identifier is committed, so a customer refused here keeps the new one.
  if (!customer[Stamm::gebdat].isValid()) {
    refuse(noBirthDate);
    return std::nullopt;
  }
  return medmontExport(customer, customer[Stamm::guid].trimmed());
}

void handMedmontOver(const QByteArray& document) {
  const QString folder = resolvePath(oSettings.KeratometerPath);
  const std::optional<Folder::Entry> file = chosenFile(pathWithin(folder, "MedmontExport.mxf"), true);
  file->folder.write(file->name, document);
  // The flag in the profile asks for the import, so the document must be complete in the folder
  // before it is set.
  waitFor(1s);
  IniFile(file->folder, "Einstellungen.ini").write("Medmont", "start", "import");
}

}  // namespace devices
