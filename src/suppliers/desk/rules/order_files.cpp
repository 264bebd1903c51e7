/*
 * Builds the order files that makers' programs and WinGlobe pick up, and stamps the order lines in
 * the same transaction that the files are written with. Lines are read without a lock, turned into
 * bytes, and then held and compared again in `stampWritten`, so files and stamps stand for the
 * same state of the lines. A file may be left under a provisional name when a run is cut off after
 * its commit; `finishOrderFiles` names such files later, tells the user and starts the maker's
 * program where one belongs to the folder. `orderFilePlaces` is the shared list of folders, name
 * patterns and programs behind that.
 */
#include "suppliers/desk/rules/order_files.h"

#include <QDir>
#include <map>

#include "core/clock.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/committed_files/committed_files.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/suppliers/lief_gl.h"
#include "formats/dbase/dbase_file.h"
#include "suppliers/orderfiles/rules/lens_records.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace suppliers {
namespace {

using B = Bestell;

// The columns are fixed: customer number "1234" with kind "AGNN" and culture "DE" gives
// "!!00001234", eight places of password, then "AGNN DE", 25 characters in all. Longer values are
// cut to their first eight characters so that what follows keeps its column.
QByteArray frameRecord(const WinFitAccess& access, const QString& kind, const QString& culture) {
  const QString text = "!!" + access.kdnum.trimmed().rightJustified(8, '0', true) +
                       access.password.trimmed().leftJustified(8, ' ', true) + kind + " " + culture;
  return toWindows1252(text);
}

/// A value in the kind of the table's field.
PlainValue fitted(const Value& value, const DbaseField& field) {
  // The table's field decides the kind, not the value, so one value can go as text into one table
  // and as a number into another. Kinds not named here are taken as decimals.
  switch (field.type) {
    case DbaseType::Character:
    case DbaseType::Memo: return value.toText();
    case DbaseType::Date: return value.toDate();
    case DbaseType::Logical: return value.toBool();
    case DbaseType::Integer: return value.toDecimal().toInt();
    default: return value.toDecimal();
  }
}

/// The sides' fields of the line that WinGlobe takes, by the names of its table.
std::vector<std::pair<QString, Value>> sideFields(const Row<B>& line, bool right) {
  // Line and table share these field names, which lets one prefix serve both reading and writing.
  // The second prism's code and the diameter are the exceptions, and are added separately below.
  const QString prefix = right ? "r" : "l";
  const auto field = [&](const QString& name) { return line.value(prefix + name); };
  std::vector<std::pair<QString, Value>> fields;
  for (const char* name : {"glascode", "glasbez", "sphaere", "zylinder", "addition", "achse", "farbcode", "farbzusat",
                           "p1_code", "p1_wert", "p1_achse", "p2_wert", "p2_achse", "randdicke", "mittendic"}) {
    fields.push_back({prefix + name, field(name)});
  }
  // The line has one prism code per side, for both prisms.
  fields.push_back({prefix + "p2_code", field("p1_code")});
  const QString supplier = line.value(right ? "rlieferant" : "llieferant").toText();
  fields.push_back({prefix + "durchm", Value(winGlobeDiameter(supplier, field("durchm").toText()))});
  const bool tinted = !field("farbcode").toText().trimmed().isEmpty();
  // With a tint, the extras 1, 3, 4, 5 and 6 go over with their names; without one, all six do.
  for (int extra = 1; extra <= 6; ++extra) {
    // A tint takes the place of the second extra.
    if (extra == 2 && tinted) continue;
    const QString code = prefix + "zu" + QString::number(extra);
    fields.push_back({code, line.value(code)});
    fields.push_back({code + "bez", line.value(code + "bez")});
  }
  return fields;
}

}  // namespace

// " c " gives "CH"; a code that is neither "A" nor "C", an empty one included, gives "DE".
QString winFitCulture(const QString& countryCode) {
  const QString code = countryCode.trimmed().toUpper();
  if (code == "A") return "AT";
  if (code == "C") return "CH";
  return "DE";
}

// `maker` must come in capitals and trimmed, as just the line's side is normalised. One matching
// side is enough, so a line with two different makers belongs to both.
bool isMakersLine(const Row<Bestell>& line, const QString& maker) {
  return line[B::rlieferant].trimmed().toUpper() == maker || line[B::llieferant].trimmed().toUpper() == maker;
}

// A `Refusal` costs just its own line and its message is kept for the user; another exception
// leaves the loop and ends the run. `write` must therefore change nothing shared before it can
// refuse, as the lines after it carry on with the same state.
WrittenLines eachLine(const Rows<Bestell>& lines, const std::function<void(const Row<Bestell>&)>& write) {
  WrittenLines result;
  for (const Row<B>& line : lines) {
    try {
      write(line);
      result.written.push_back(line);
    } catch (const Refusal& refusal) {
      result.refused << refusal.message();
    }
  }
  return result;
}

// Handed to `stampWritten` as the test for a file already lying there: whatever its content, it
// counts as not yet taken.
bool lyingUntilTaken(const QByteArray&) { return true; }

// The order is hold, compare, stamp, write, commit. An exception at any step leaves before the
// commit, so lines are not stamped for files that could not be written.
void stampWritten(Session& session, const Rows<Bestell>& lines, const std::vector<OrderFile>& files,
                  const JoinWaiting& join) {
  Transaction transaction{session};
  // Keyed by record number, so a line given twice is held and counted once. The pointers lead into
  // `lines`, which must outlive the comparison.
  std::map<qint64, const Row<B>*> read;
  for (const Row<B>& line : lines) read[line.recno()] = &line;
  std::vector<qint64> recnos;
  for (const auto& [recno, line] : read) recnos.push_back(recno);
  // Held: the files hold the lines as they were read, so that of two workstations that order the same lines at once
  // the second writes none of them again, also not into a file that joins the first one's.
  std::vector<Record> held = session.hold(tableOf<B>(), recnos);
  // Counts held lines that differ from what was read, plus those that could no longer be held.
  // With five read, four held and one of these changed, that is 1 + (5 - 4) = 2. A single changed
  // line stops the whole run, because the bytes of the files were already built from all of them.
  const qint64 changed =
      std::ranges::count_if(held, [&](const Record& line) { return !isAsRead(*read.at(line.recno()), line); }) +
      qint64(read.size() - held.size());
  if (changed > 0)
    throw Refusal(
        (changed == 1 ? QString("Eine der Positionen wurde") : QString("%1 der Positionen wurden").arg(changed)) +
        " inzwischen an einem anderen Arbeitsplatz geändert, bestellt oder gelöscht. Es wurde nichts "
        "gespeichert und keine Bestelldatei geschrieben: Bitte prüfen Sie die Liste und bestellen Sie die "
        "offenen Positionen erneut.");
  // The pointers lead into `held`, which must not grow or shrink until the update is done.
  std::vector<Record*> stamped;
  for (Record& line : held) {
    // Besides the stamp of an order, this clears `ordernow` and `orderedby`, so an ordered line no
    // longer carries a workstation's mark.
    line.assign({B::bestart.to(1), B::bestartxt.to("DFÜ"), B::status.to("S"), B::bestdat.to(today()),
                 B::besttime.to(timeText()), B::erwdat.to(today()), B::bestell.to(false), B::ordernow.to(false),
                 B::orderedby.to(QString())});
    stamped.push_back(&line);
  }
  session.update(stamped);
  for (const OrderFile& file : files) {
    // The two named kinds come first so that they reach the caller unchanged; the last handler
    // would otherwise replace them with the general message about the path.
    try {
      writeFileOnCommit(session.database(), file.file.folder, file.file.name, file.bytes,
                        LyingFile{join, file.waits, file.update});
    } catch (const DataError&) {
      throw;
    } catch (const FileWaits&) {
      throw;
    } catch (const Error&) {
      throw Error("Datei konnte nicht erstellt oder geöffnet werden!\r\n" +
                  QDir::toNativeSeparators(file.file.folder.pathOf(file.file.name)));
    }
  }
  transaction.commit();
}

namespace {

// Makes paths comparable: a relative one counts from the start folder, and a closing slash or a
// "./" no longer makes two spellings of a folder differ.
QString cleanedPath(const QString& path) {
  return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : startedIn() + '/' + path);
}

}  // namespace

// Built anew at every call, so a folder changed in the settings counts at once. The order matters
// where two settings name the same folder, as `makersProgramOn` takes the first place that fits.
std::vector<OrderFilePlace> orderFilePlaces() {
  // An unset setting must stay empty here: with `within` appended, it would turn into a path such
  // as "Fral/" and escape the removal at the end.
  const auto in = [](const QString& setting, const QString& within) {
    return setting.trimmed().isEmpty() ? QString() : resolveFolder(setting) + within;
  };
  // The program lies in the order file's own folder and also runs there, without arguments, so it
  // has to find its input by itself.
  const auto alone = [](const QString& name) {
    return [name](const QString& file) {
      const QString folder = folderPathOf(file) + '/';
      return Program{folder + name, {}, folder};
    };
  };
  const Settings& s = oSettings;
  std::vector<OrderFilePlace> places{
      {in(s.WinFitPath, "")},
      {in(s.RuppFilePath, "")},
      {in(s.EssilorDx3Path, "")},
      {in(s.HoyaPath, "conv/"), "orders.edi", alone("SA_edi93a.exe")},
      {in(s.OpsysPath, ""), "yolorder.txt",
       [](const QString& file) {
         const QString folder = folderPathOf(file) + '/';
         return Program{folder + "opsys.exe", {"/I", "/F" + QDir::toNativeSeparators(file)}, folder};
       }},
      {in(s.ReizePath, "Fral/")},
      {in(s.OptoPath, "Fral/")},
      {in(s.KnechtPath, "Fral/")},
      {in(s.EasyOrder, "Fral/")},
      {in(s.EssiAustria, ""), "A*.ASC", alone("ECS050.exe"), "ECS050.ini"},
      // The copies of what went to the maker.
      {.folder = in(s.EssiAustria, "data/"), .copies = true},
      // The b2bOptic orders that the senders of Visall and Hoya take from their folders.
      {in(s.VisallPath, "")},
      {in(s.HoyaIlinkPath, "")}};
  // An empty folder would be read by `cleanedPath` as the start folder, and files lying there
  // would be mistaken for a maker's.
  std::erase_if(places, [](const OrderFilePlace& place) { return place.folder.isEmpty(); });
  return places;
}

// Two settings may lead to the same folder; it is listed once, in its first spelling, so that its
// files are not finished and told twice.
QStringList orderFileFolders() {
  QStringList folders;
  for (const OrderFilePlace& place : orderFilePlaces())
    if (std::ranges::none_of(folders,
                             [&](const QString& folder) { return cleanedPath(folder) == cleanedPath(place.folder); }))
      folders << place.folder;
  return folders;
}

// Folder and name must both fit: "A123.ASC" in the folder with the pattern "A*.ASC" yields
// ECS050.exe, while ECS050.ini beside it yields nothing. `QDir::match` ignores letter case.
std::optional<Program> makersProgramOn(const QString& file) {
  for (const OrderFilePlace& place : orderFilePlaces()) {
    if (place.program && cleanedPath(place.folder) == cleanedPath(folderPathOf(file)) &&
        QDir::match(place.takes, lastNameOf(file)))
      return place.program(file);
  }
  return std::nullopt;
}

namespace {

/// What a file of an order's run is, for the user: its maker's order file, the settings file beside it, or a copy.
enum class Kind { Order, Settings, Copy };

struct FileOfRun {
  Kind kind = Kind::Order;
  /// The place of its maker's channel, where it is known.
  std::optional<OrderFilePlace> place;
};

// A folder for copies decides by itself, a settings file by its name. Whatever is left counts as
// an order file, with a place just where a program takes files of that name; without one, no
// program is started for it.
FileOfRun fileOfRun(const QString& file) {
  const QString name = lastNameOf(file);
  FileOfRun found;
  for (const OrderFilePlace& place : orderFilePlaces()) {
    if (cleanedPath(place.folder) != cleanedPath(folderPathOf(file))) continue;
    if (place.copies) return {Kind::Copy, place};
    if (!place.settings.isEmpty() && name.compare(place.settings, Qt::CaseInsensitive) == 0)
      return {Kind::Settings, place};
    if (place.program && QDir::match(place.takes, name)) found.place = place;
  }
  return found;
}

// The texts open a sentence that the callers continue with "ihre Positionen" and "Sie", so a new
// kind needs a feminine singular noun as well.
QString nameOf(Kind kind, const QString& file) {
  const QString native = QDir::toNativeSeparators(file);
  switch (kind) {
    case Kind::Order: return "Die Bestelldatei " + native;
    case Kind::Settings: return "Die Einstellungsdatei " + native + " der Bestelldatei";
    case Kind::Copy: return "Die Kopie " + native + " der Bestelldatei";
  }
  return native;
}

// Without a place on both sides there is no telling whether they belong together, so the answer is
// no.
bool isSettingsOf(const FileOfRun& settings, const FileOfRun& order) {
  return settings.kind == Kind::Settings && order.place && settings.place &&
         cleanedPath(settings.place->folder) == cleanedPath(order.place->folder);
}

/// Tells of the folder's files that waited, and starts the maker's program on each order file that has its name now,
/// unless its settings file could not take its own.
void tellFinished(const std::vector<CommittedFile>& files, std::vector<FinishedOrderFile>& finished) {
  // Both groups are needed before the first message is made: what is said of an order file depends
  // on whether its settings file has its name too, and the other way round.
  std::vector<std::pair<QString, FileOfRun>> named, unnamed;
  for (const CommittedFile& file : files)
    (file.named.state == StepState::Done ? named : unnamed).emplace_back(file.path(), fileOfRun(file.path()));
  const auto settingsOf = [](const std::vector<std::pair<QString, FileOfRun>>& among, const FileOfRun& order) {
    const auto found = std::ranges::find_if(among, [&](const auto& file) { return isSettingsOf(file.second, order); });
    return found == among.end() ? QString() : found->first;
  };
  // Judged over all files of the call, which is why the caller passes one folder at a time.
  const bool anOrderNamed =
      std::ranges::any_of(named, [](const auto& file) { return file.second.kind == Kind::Order; });
  for (const auto& [path, file] : named) {
    // A settings file goes with the order file that is told.
    if (file.kind == Kind::Settings && anOrderNamed) continue;
    QString told = nameOf(file.kind, path) +
                   " lag nach einem Abbruch noch unter einem vorläufigen Namen, obwohl ihre Positionen als bestellt "
                   "gespeichert sind.";
    // Settings files and copies start no program. `fileOfRun` gives both of them a place, which
    // the lambda below relies on when it reads `file.place`.
    if (file.kind != Kind::Order) {
      told += " Sie hat nun ihren Namen.";
      const bool orderWaits = std::ranges::any_of(unnamed, [&](const auto& other) {
        return other.second.kind == Kind::Order && other.second.place &&
               cleanedPath(other.second.place->folder) == cleanedPath(file.place->folder);
      });
      // Here the settings file was the last piece missing: the order file had its name earlier, so
      // the program may still have to be started by hand. While the order file itself waits, that
      // advice would come too early and is left out.
      if (file.kind == Kind::Settings && file.place && file.place->program && !orderWaits)
        told += QString(
                    " Bitte starten Sie das Programm %1 selbst, falls es die Bestelldatei noch nicht übernommen "
                    "hat.")
                    .arg(QDir::toNativeSeparators(file.place->program(path).file));
      finished.push_back({path, told});
      continue;
    }
    told += " Sie liegt nun für den Hersteller bereit";
    if (const QString settings = settingsOf(named, file); !settings.isEmpty())
      told += QString(", mit ihrer Einstellungsdatei %1").arg(lastNameOf(settings));
    // A folder without a program ends with the message that the file lies ready, since the maker's
    // side takes it from there.
    if (const std::optional<Program> program = makersProgramOn(path)) {
      const QString programFile = QDir::toNativeSeparators(program->file);
      if (const QString settings = settingsOf(unnamed, file); !settings.isEmpty()) {
        // The program would read the settings of an earlier order.
        told += QString(
                    "; das Programm %1 wurde nicht gestartet, denn es liest die Einstellungsdatei %2, die ihren "
                    "Namen noch nicht hat. Bitte bestellen Sie die Positionen nicht erneut, sondern starten Sie das "
                    "Programm selbst, sobald die Einstellungsdatei ihren Namen hat")
                    .arg(programFile, lastNameOf(settings));
      } else {
        // A failed start becomes part of the message instead of an exception: the lines are
        // already stored as ordered, the remaining files must still be told, and the user must not
        // order again.
        try {
          startProgram(*program);
          told += QString(", und das Programm %1 ist gestartet.").arg(programFile);
        } catch (const Error& error) {
          told += QString(
                      "; bitte bestellen Sie die Positionen nicht erneut, sondern starten Sie das Programm %1 "
                      "selbst (%2)")
                      .arg(programFile, error.message());
        }
      }
    }
    // The branch that started a program has already closed its sentence; the others get their full
    // stop here.
    finished.push_back({path, told.endsWith('.') ? told : told + '.'});
  }
  // A second pass puts the files still waiting after the named ones, with the reason and the
  // provisional name, so that the user can find them on the disk.
  for (const CommittedFile& file : files) {
    if (file.named.state == StepState::Done) continue;
    finished.push_back(
        {file.path(),
         nameOf(fileOfRun(file.path()).kind, file.path()) +
             QString(" liegt nach einem Abbruch noch unter dem vorläufigen Namen %1, obwohl ihre Positionen als "
                     "bestellt gespeichert sind, und kann ihren Namen nicht bekommen: %2 Bitte bestellen Sie die "
                     "Positionen nicht erneut; sobald die Datei ihren Namen bekommen kann, erhält sie ihn beim "
                     "nächsten Start oder bei der nächsten Bestellung dieses Herstellers.")
                 .arg(pendingNameOf(file.name), file.named.why),
         false});
  }
}

}  // namespace

// A folder that `chosenFolder` does not yield is passed over. Each folder is finished and told by
// itself, so a settings file is matched just with orders from its own folder.
std::vector<FinishedOrderFile> finishOrderFiles(Session& session, const QStringList& folders) {
  std::vector<FinishedOrderFile> finished;
  for (const QString& folder : folders)
    if (const std::optional<Folder> files = chosenFolder(folder))
      tellFinished(finishCommittedFiles(session.database(), *files), finished);
  return finished;
}

// Returns empty content when no line could be written, so a file of nothing but head and closing
// record does not arise; the refusals are returned even then.
std::pair<QByteArray, WrittenLines> framedFile(const WinFitAccess& access, const QString& culture,
                                               const Rows<Bestell>& lines, const QString& maker,
                                               const WinFitRecords& records) {
  QByteArray content = frameRecord(access, "AGNN", culture);
  int running = 0;
  // Lines of other makers are dropped beforehand and appear neither as written nor as refused.
  Rows<B> ofMaker;
  for (const Row<B>& line : lines) {
    if (isMakersLine(line, maker)) ofMaker.push_back(line);
  }
  WrittenLines result = eachLine(ofMaker, [&](const Row<B>& line) {
    // Collected apart from `content`, so that a line refused at its second record leaves no first
    // record behind.
    QByteArray part;
    for (const QByteArray& record : records(line, running + 1)) part += "\r\n" + record;
    content += part;
    // Raised after the line's records are complete, so a refusal leaves no gap: of three lines
    // with the second refused, the first gets 1 and the third gets 2.
    ++running;
  });
  if (running == 0) return {{}, result};
  return {content + "\r\n" + frameRecord(access, "AENN", culture), result};
}

// Reads the maker's lines, frames them and hands bytes and written lines together to
// `stampWritten`. Refused lines are not stamped and stay open for a later run.
WrittenLines sendFramedFile(Session& session, const Condition& scope, qint64 branch, const QString& maker,
                            const QString& path, const WinFitRecords& records) {
  const Rows<B> lines = session.rows<B>(scope && (B::rlieferant.is(maker) || B::llieferant.is(maker))).all();
  const Condition ofMaker = LiefGl::lieferant.is(maker);
  // Branch 0 stands for no restriction, and the maker's row is then looked up without its branch.
  // With no row found, the head record carries eight zeros and eight blanks.
  auto access = session.find<LiefGl>(branch == 0 ? ofMaker : ofMaker && LiefGl::filiale == branch);
  const WinFitAccess given{access ? (*access)[LiefGl::kdnum] : QString(),
                           access ? unseal((*access)[LiefGl::liefpass]).value_or(QString()) : QString()};
  const auto [content, result] = framedFile(given, winFitCulture(oSettings.CountryCode), lines, maker, records);
  // Leaves before a folder is made or a transaction is opened, so a run with nothing to send
  // changes nothing.
  if (result.written.empty()) return result;
  // A file's folder is never an empty path, so the folder is there or Error has said why.
  madeChosenFolder(folderPathOf(path)).madeFolder("sent");
  // The maker's program takes the file from the folder, and the desk starts none on it: one that lies there has not
  // been taken. It holds one run between its head and its closing record, so the new one waits for it.
  stampWritten(session, result.written, {{*chosenFile(path, true), content, lyingUntilTaken}});
  return result;
}

// The function returned keeps a reference to `session` and must not outlive it. It looks up the
// order of the line at each call.
WinFitRecords makersRecords(const Session& session, bool rupp) {
  return [&session, rupp](const Row<Bestell>& line, int running) {
    const auto order = session.find<Auftrag>(Auftrag::lf_nr == line[B::lf_nr]);
    // `brille` picks which of the order's two dates is due: 1 takes `akbis1`, any other value
    // `akbis2`. A line whose order is not found goes with a null date.
    const QDate due = !order ? QDate() : line[B::brille] == 1 ? (*order)[Auftrag::akbis1] : (*order)[Auftrag::akbis2];
    return lensRecords(line, running, due, rupp ? ruppCommission(line) : winFitCommission(line));
  };
}

// "65/70" becomes "6570" for every supplier, but a plain "65" stays "65" for Zeiss and Synchrony
// and becomes "6500" for the others. In the five-character form the middle character is dropped
// whatever it is.
QString winGlobeDiameter(const QString& supplier, const QString& diameter) {
  const QString maker = supplier.trimmed().toUpper();
  const QString text = diameter.trimmed();
  if (maker == "ZEISS" || maker == "SYNCHRONY") return QString(text).remove('/');
  if (text.size() == 5) return text.left(2) + text.mid(3, 2);
  return text + "00";
}

// Lock the folder, finish old files, hold the line, read number and table, then write both back
// with the stamp. Reading earlier than that could give two workstations the same number or lose a
// record, as the whole table is written anew.
qint64 appendWinGlobeOrder(Session& session, const QString& folder, qint64 recno) {
  // Every workstation that hands a line over holds the folder from before it reads table and number until both have
  // their names again, so that the next one reads them as this one wrote them.
  const Folder shared = madeChosenFolder(folder);
  // Declared before the transaction and therefore released after it, so the next workstation gets
  // in once this one has committed or given up.
  const FolderLock handingOver(session.database(), shared);
  // A run killed after its commit left its table and number waiting: they take their names before this one reads them.
  finishCommittedFiles(session.database(), shared);
  Transaction transaction{session};
  // Held before its status is read, so a line that another run has ordered meanwhile no longer
  // shows "O" and is refused here.
  const std::optional<Row<B>> held = session.hold<B>(recno);
  if (!held || (*held)[B::status] != "O") {
    throw Refusal("Diese Position ist bereits bestellt und wird nicht noch einmal an WinGlobe übergeben.");
  }
  const Row<B>& line = *held;
  const QString iniPath = pathWithin(folder, "winglobe.ini");
  const std::optional<Folder::Entry> iniFile = chosenFile(iniPath);
  IniText ini = iniFile ? IniFile(*iniFile).read() : IniText();
  // Text that is no number reads as 0, and the file is then written with 1.
  const qint64 number = ini.value("MAIN", "Auftragsnr").left(99).trimmed().toLongLong();
  const QString tablePath = pathWithin(folder, "auftragwg.dbf");
  const std::optional<Folder::Entry> tableFile = chosenFile(tablePath);
  // The table's structure comes from WinGlobe's own file, so without it there is nothing to append
  // to; a missing winglobe.ini, in contrast, is created.
  if (!tableFile) refuseMissingTable(tablePath);
  DbaseTable table = DbaseTable::load(tableFile->folder, tableFile->name);
  const qint64 record = table.append();
  // A field that this table does not have is passed over, so tables with fewer fields can still be
  // filled.
  const auto put = [&](const QString& name, const Value& value) {
    const int index = table.structure().indexOf(name);
    if (index >= 0) table.set(record, index, fitted(value, table.structure().fields[std::size_t(index)]));
  };
  const bool right = line[B::rglas];
  const bool left = line[B::lglas];
  if (right || left) {
    // A left lens alone is an order too, of the left supplier.
    put("auftnr", Value(number));
    put("lieferant", Value(right ? line[B::rlieferant] : line[B::llieferant]));
    put("kommnr", line.value(B::kommnr));
    put("kommtext", line.value(B::kommtext));
    put("datum", line.value(B::datum));
    put("status", Value(QString("O")));
  }
  // A side without a lens is skipped, so its fields keep what `append` gave them.
  for (const bool side : {true, false}) {
    if (side ? !right : !left) continue;
    for (const auto& [name, value] : sideFields(line, side)) put(name, value);
  }
  // The number read goes into the record and back to the caller, the next one into the file: with
  // 41 stored, the order gets 41 and the file 42.
  ini.set("MAIN", "Auftragsnr", QString::number(number + 1));
  // Table and number go into one list so that they are written with the same stamp; one without
  // the other would repeat a number or skip one.
  std::vector<OrderFile> files;
  for (auto& [name, bytes] : table.files(tableFile->folder, tableFile->name))
    files.push_back({{tableFile->folder, name}, bytes});
  files.push_back({*chosenFile(iniPath, true), toWindowsText(ini.toString())});
  // Compares the held line once more and writes the files inside the transaction opened above,
  // whose own commit follows.
  stampWritten(session, {line}, files);
  transaction.commit();
  return number;
}

}  // namespace suppliers
