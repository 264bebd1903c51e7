/*
 * Asks for a target, settles its name, turns down a file that is in use and only then writes the
 * text as UTF-8.
 */
#include "messaging/compose/windows/save_text.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "frame/message_box.h"

namespace messaging {

bool saveTextAs(const QString& text) {
  const Folder folder = templatesFolder().madeFolder("Kontrolle/Linsen");
  QString file = chooseFileToSave("Speichern unter", "Textdatei (*.txt)", folder.path());
  if (file.isEmpty()) return false;
  // Runs before the check below, so that check and write see the same name: "brief" becomes
  // "brief.txt".
  if (!file.endsWith(".txt", Qt::CaseInsensitive)) file += ".txt";
  if (!isChosenFileFree(file)) {
    informBriefly("Datei bereits geöffnet", 2000);
    return false;
  }
  const std::optional<Folder::Entry> chosen = chosenFile(file, true);
  chosen->folder.write(chosen->name, text.toUtf8());
  return true;
}

}  // namespace messaging
