#pragma once

#include <optional>

#include "data/committed_files/committed_files.h"
#include "data/session.h"
#include "data/tables/suppliers/bestell.h"
#include "platform/programs.h"

// The order files that the desk hands to the lens makers' own ordering programs on the workstation: the WinFit file
// MDMFACT.DAT and a record of WinGlobe's order table.

namespace suppliers {

/// "AT", "DE" or "CH" after the shop's country; the other countries write "DE".
QString winFitCulture(const QString& countryCode);

struct WinFitAccess {
  QString kdnum;
  QString password;
};
/// The "AG" records of one line, right lens before left, with the line's running number in the file. A line whose
/// values do not fit the file refuses.
using WinFitRecords = std::function<QByteArrayList(const Row<Bestell>& line, int running)>;

/// The lines that an order file took, and the messages of those that it refused.
struct WrittenLines {
  Rows<Bestell> written;
  QStringList refused;
};
/// Hands each line to the writer; a line that it refuses is left out, and its message kept.
WrittenLines eachLine(const Rows<Bestell>& lines, const std::function<void(const Row<Bestell>&)>& write);
/// A file for a maker's ordering program, written whole.
struct OrderFile {
  /// Where it is written: the folder that the maker's setting names, and its name there.
  Folder::Entry file;
  QByteArray bytes;
  /// For a sender that takes its files from the folder: whether one of this name that lies there has not been taken
  /// yet, by its content.
  std::function<bool(const QByteArray& lying)> waits = {};
  /// For a settings file of which the order changes some keys: the file made from the one that lies there, in place
  /// of the bytes.
  std::function<QByteArray(const QByteArray& lying)> update = {};
};
/// A sender takes its file away: one that lies there still waits for it.
bool lyingUntilTaken(const QByteArray& lying);
/// Stamps exactly these lines as sent electronically and writes their files, in one transaction: a file takes its
/// name, where the maker's program looks for it, only with the commit, so that no line goes out unstamped and a run
/// that fails leaves nothing to be ordered again. The lines are held, and where one is no longer as it was read
/// (another desk ordered, changed or deleted it), nothing is stored and no file written (Refusal). A file that would
/// replace one of this name that waited after its commit is refused (FileWaits), as is one whose sender has not taken
/// the one that lies there (FileNotTaken), unless `join` makes one file of both.
void stampWritten(Session& session, const Rows<Bestell>& lines, const std::vector<OrderFile>& files,
                  const JoinWaiting& join = {});

/// A folder of the workstation where the files of a maker's channel lie, and the maker's program that the desk starts
/// on a file of the name that it takes ("A*.ASC"), where it starts one.
struct OrderFilePlace {
  QString folder;
  QString takes = {};
  std::function<Program(const QString& file)> program = {};
  /// The settings file beside the order files, which the maker's program reads with them ("ECS050.ini").
  QString settings = {};
  /// Whether the folder keeps copies of what went to the maker, which no program takes.
  bool copies = false;
};
/// The places of the channels that are set up on this workstation.
std::vector<OrderFilePlace> orderFilePlaces();
/// Their folders, each once.
QStringList orderFileFolders();
/// The maker's program that the desk starts on the file, by its folder and name; none where it starts none.
std::optional<Program> makersProgramOn(const QString& file);
/// An order file that waited under its pending name after its lines had been stored as ordered (a run killed after
/// the commit, or whose commit's answer was lost), and has its name now: what to tell of it.
struct FinishedOrderFile {
  QString path;
  QString told;
  /// False where it could not take its name and waits on under its pending name.
  bool named = true;
};
/// Gives those files of the folders their names and starts the maker's program on each, where the desk starts one,
/// so that each reaches its maker once; one that cannot take its name keeps none of the others back. The answers say
/// where each order file lies, with its settings file, and whether its program started; and of each file that could
/// not take its name, why. A settings file or copy is told on its own only where its order file is not.
std::vector<FinishedOrderFile> finishOrderFiles(Session& session, const QStringList& folders);

/// The records of the maker's lines between header and closing record, with the lines written; no bytes when no line
/// is. The password stands in clear, as the file format requires.
std::pair<QByteArray, WrittenLines> framedFile(const WinFitAccess& access, const QString& culture,
                                               const Rows<Bestell>& lines, const QString& maker,
                                               const WinFitRecords& records);
/// The lines of the maker, right or left.
bool isMakersLine(const Row<Bestell>& line, const QString& maker);

/// Writes the maker's lines of the scope into the file, with the branch's access of the maker (the first one under
/// all branches), and stamps exactly the lines written as sent. A file that cannot be written is an Error, and one
/// that lies there still, which the maker's program has not taken, keeps the lines open (FileNotTaken); then no line
/// changes.
WrittenLines sendFramedFile(Session& session, const Condition& scope, qint64 branch, const QString& maker,
                            const QString& path, const WinFitRecords& records);
/// The records of WinFit, or of Rupp+Hubrach with their commission kind, with the due day of the line's pair.
WinFitRecords makersRecords(const Session& session, bool rupp);

/// "65/70" becomes "6570", "65" becomes "6500"; ZEISS and SYNCHRONY take the digits as they stand.
QString winGlobeDiameter(const QString& supplier, const QString& diameter);
/// Hands the open line to WinGlobe: appends it to WinGlobe's order table in the folder, as that table's own header
/// describes it, counts up the order number in winglobe.ini and stamps the line as sent, in one transaction that holds
/// the line. Table and number are read and written under the lock of the folder that every workstation takes before it
/// reads them, and take their names with the commit, after those of a run killed after its own, so that a number is
/// never drawn twice and no record is lost. A line that is no longer open is refused. Answers the order number that
/// the record got.
qint64 appendWinGlobeOrder(Session& session, const QString& folder, qint64 line);

}  // namespace suppliers
