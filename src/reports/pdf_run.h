#pragma once

#include "reports/document.h"

// PDF files for mail and the archive: a PDF printer writes the print file and Ghostscript makes the final one.

/// The PDF printer that needs no installing; the delivered value of the setting PdfPrinterName.
inline constexpr QStringView builtInPdfPrinter = u"Yol PDF";

/// Whether the settings PdfExeFile and PdfPrinterName are both filled.
bool isPdfConfigured();
/// A file in a folder of the program folder, such as "Pdf\Fax". Whatever the name holds, it cannot leave the folder.
QString pdfPath(const QString& folder, const QString& fileName);
/// Writes the file whole or not at all. A missing PDF printer and a Ghostscript that is missing or fails are Errors.
void makePdf(const Document& document, const QString& pdffile);
