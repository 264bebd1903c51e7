#pragma once

#include <QString>

#include "core/folder.h"

namespace contactlenses {

/// The data sheet of a catalogue article, in the folder "Pdf\Unterlagen" of the program; none when there is none
/// there. A name that leads out of that folder has none.
std::optional<Folder::Entry> dataSheet(const QString& pdffile);
/// The path that a message about a missing data sheet names.
QString dataSheetShownPath(const QString& pdffile);

}  // namespace contactlenses
