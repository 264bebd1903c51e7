/*
 * Builds the file filter, turning "*.jpg;*.png" into "(*.jpg *.png)", and resolves the stored
 * folder before asking.
 */
#include "frame/dialogs/file_choice.h"

#include "core/paths.h"
#include "frame/message_box.h"

QString getmesurefile(const QString& folder, const QString& description, const QString& mask) {
  return chooseFile("Öffnen", QString("%1 (%2)").arg(description, QString(mask).replace(';', ' ')),
                    resolveFolder(folder));
}
