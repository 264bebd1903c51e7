#pragma once

#include "data/session.h"
#include "data/tables/suppliers/bestell.h"

// The order files that the desk hands to the lens makers' own ordering programs on the workstation: the WinFit file
// MDMFACT.DAT and a record of WinGlobe's order table.

namespace suppliers {

/// "AT", "DE" or "CH" after the shop's country; the other countries write "DE".
QString winFitCulture(const QString& countryCode);

struct WinFitAccess {
  QString kdnum;
  QString password;
};
/// The "AG" records of one line, right lens before left, with the line's running number in the file.
using WinFitRecords = std::function<QByteArrayList(const Row<Bestell>& line, int running)>;
/// Writes the lines' records between header and closing record, and answers the lines written. An existing file is
/// replaced only when at least one line is written. The password stands in clear, as the file format requires.
int writeWinFitFile(const QString& path, const WinFitAccess& access, const QString& culture, const Rows<Bestell>& lines,
                    const WinFitRecords& records);
/// The lines that go into the file: those of Rodenstock, right or left.
bool isWinFitLine(const Row<Bestell>& line);

/// Writes the Rodenstock lines of the scope into MDMFACT.DAT of the WinFit folder, with the branch's Rodenstock access
/// (the first one under all branches), and stamps exactly the lines written as sent. Answers how many. A file that
/// cannot be written is an Error, and no line changes.
int sendWinFit(Session& session, const Condition& scope, qint64 branch, const WinFitRecords& records);

/// "65/70" becomes "6570", "65" becomes "6500"; ZEISS and SYNCHRONY take the digits as they stand.
QString winGlobeDiameter(const QString& supplier, const QString& diameter);
/// Appends the line to WinGlobe's order table in the folder, as that table's own header describes it, and counts up
/// the order number in winglobe.ini. Answers the order number that the record got.
qint64 appendWinGlobeOrder(const QString& folder, const Row<Bestell>& line);

}  // namespace suppliers
