#pragma once

#include <QString>

namespace contactlenses {

/// The data sheet of a catalogue article, in the folder "Pdf\Unterlagen" of the program: its real path, or empty when
/// there is none there. A name that leads out of that folder has none.
QString dataSheetPath(const QString& pdffile);
/// The path that a message about a missing data sheet names.
QString dataSheetShownPath(const QString& pdffile);

}  // namespace contactlenses
