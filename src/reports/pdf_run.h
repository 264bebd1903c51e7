#pragma once

#include "reports/document.h"

// PDF files for mail and the archive: a PDF printer writes the print file and Ghostscript makes the final one.

/// The PDF printer that needs no installing; the delivered value of the setting PdfPrinterName.
inline constexpr QStringView builtInPdfPrinter = u"Yol PDF";

/// Whether the settings PdfExeFile and PdfPrinterName are both filled.
bool isPdfConfigured();
/// The name in the program folder of a file in a folder of it, such as "Pdf\Fax". Whatever the file's name holds, it
/// cannot leave that folder.
QString pdfName(const QString& folder, const QString& fileName);
/// Writes the file of that name in the program folder (`pdfName`) whole or not at all, making its folders. A missing
/// PDF printer and a Ghostscript that is missing or fails are Errors.
void makePdf(const Document& document, const QString& name);
