#include <QDir>

#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/tables/frame/filialen.h"
#include "frame/message_box.h"
#include "platform/programs.h"
#include "suppliers/desk/rules/order_files.h"
#include "suppliers/desk/windows/electronic_orders.h"
#include "suppliers/orderfiles/rules/ecs050_file.h"
#include "suppliers/orderfiles/rules/fral_files.h"
#include "suppliers/orderfiles/rules/hoya_edifact.h"
#include "suppliers/orderfiles/rules/lens_records.h"
#include "suppliers/orderfiles/rules/opsys_file.h"

namespace suppliers {
namespace {

using B = Bestell;

/// The open lines of the tab in the chosen scope, once the user wants them ordered; nothing when the run ends.
std::optional<Rows<B>> chosenLines(DeskView& view, const QString& maker, Condition* scope = nullptr) {
  const Condition lines = electronicScope(view.list(), view.filter.branch, view.markScope, maker);
  Rows<B> rows = view.session.rows<B>(lines).orderBy({B::lf_nr, B::brille}).all();
  if (rows.empty()) {
    warn("Es sind keine Daten zum Versenden vorhanden.");
    return {};
  }
  if (!orderstamp(view, lines)) return {};
  if (scope) *scope = lines;
  return rows;
}

/// Tells how many lines went into the file and were marked, and which were refused.
void reportWritten(DeskView& view, const WrittenLines& result, const QString& file) {
  view.refresh();
  QString text = result.written.empty() ? QString("Es wurde keine Position in %1 geschrieben.").arg(file)
                                        : QString("%1 Position(en) in %2 geschrieben und als bestellt markiert.")
                                              .arg(result.written.size())
                                              .arg(QDir::toNativeSeparators(file));
  if (!result.refused.isEmpty()) text += "\r\n\r\nNicht übermittelt:\r\n" + result.refused.join("\r\n");
  if (result.written.empty() || !result.refused.isEmpty()) return warn(text);
  inform(text, "Info");
}

/// Starts the maker's program on the file, once its lines are stamped and the file is there; a program that does not
/// start is told as that, with what is stored.
void startOnFile(const Program& program, const QString& file) {
  afterStored(QString("Die Positionen sind als bestellt markiert, und die Bestelldatei %1 liegt bereit; bitte "
                      "bestellen Sie sie nicht erneut, sondern starten Sie das Programm %2 selbst.")
                  .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(program.file)),
              [&] { startProgram(program); });
}

/// Starts the maker's program on the file.
void startOnFile(const QString& file) {
  if (const std::optional<Program> program = makersProgramOn(file)) startOnFile(*program, file);
}

/// How a channel's new file meets one of its name that waited for its maker: it takes that in, or waits.
enum class Meeting { Joins, Waits };

/// Gives their names to the files of the folders that waited after their lines had been stored as ordered, starts the
/// maker's program on each, and tells of them. Answers those in the first folder of the channel's name ("A*.ASC"),
/// which a new file would replace before the maker has had them, or nothing where the new order waits for them, as it
/// does for a file that could not take its name.
std::optional<QStringList> earlierFiles(DeskView& view, const QStringList& folders, const QString& name,
                                        Meeting meeting) {
  QStringList told, met;
  bool unnamed = false;
  for (const FinishedOrderFile& earlier : finishOrderFiles(view.session, folders)) {
    told << earlier.told;
    unnamed = unnamed || !earlier.named;
    const bool inFirst = QDir::cleanPath(folderPathOf(earlier.path)) == QDir::cleanPath(folders.front());
    if (inFirst && QDir::match(name, lastNameOf(earlier.path))) met << earlier.path;
  }
  if (told.isEmpty()) return met;
  if (!unnamed && (met.isEmpty() || meeting == Meeting::Joins)) {
    inform(told.join("\r\n\r\n"), "Info");
    return met;
  }
  view.refresh();
  warn(told.join("\r\n\r\n") +
       (unnamed ? "\r\n\r\nDie Positionen, die Sie jetzt bestellen wollten, bleiben offen, solange eine frühere Datei "
                  "ihren Namen nicht hat."
                : "\r\n\r\nDie Positionen, die Sie jetzt bestellen wollten, bleiben offen, denn eine neue "
                  "Bestelldatei würde diese ersetzen. Bitte bestellen Sie sie, sobald der Hersteller die Datei "
                  "übernommen hat."));
  return std::nullopt;
}

Row<LiefGl> accessOf(const DeskView& view, const QString& maker) {
  const auto access = view.session.find<LiefGl>(LiefGl::lieferant.is(maker) && LiefGl::filiale == view.filter.branch);
  if (!access) throw Refusal("Lieferant wurde nicht gefunden!");
  return *access;
}

/// WinFit and Rupp+Hubrach read the same lens records between two lines with the shop's access.
struct FramedChannel {
  QStringList tabs;
  QString caption;
  QString Settings::*folder;
  QString file;
  bool rupp;
};
const FramedChannel framedChannels[] = {
    {{"RODENSTOCK"}, "MDMFACT.DAT", &Settings::WinFitPath, "MDMFACT.DAT", false},
    {{"RUPP", "R+H", "FIS"}, "Rupp-Datei", &Settings::RuppFilePath, "RUPPAUFT.DAT", true}};

void framedOrder(DeskView& view, const FramedChannel& channel, const QString& maker) {
  if (!earlierFiles(view, {resolveFolder(oSettings.*channel.folder)}, channel.file, Meeting::Waits)) return;
  Condition scope;
  if (!chosenLines(view, maker, &scope)) return;
  const QString path = resolveFolder(oSettings.*channel.folder) + channel.file;
  WrittenLines result;
  try {
    result =
        sendFramedFile(view.session, scope, view.filter.branch, maker, path, makersRecords(view.session, channel.rupp));
  } catch (const FileNotTaken&) {
    view.refresh();
    return warn(QString("Die vorige Bestelldatei %1 wartet noch im Ordner %2 auf das Programm des Herstellers. Es "
                        "wurde nichts gespeichert: Die Positionen, die Sie jetzt bestellen wollten, bleiben offen. "
                        "Bitte bestellen Sie sie erneut, sobald das Programm die vorige Datei übernommen hat.")
                    .arg(channel.file, QDir::toNativeSeparators(folderPathOf(path))));
  }
  reportWritten(view, result, path);
}

void dx3Order(DeskView& view) {
  const QString path = resolveFolder(oSettings.EssilorDx3Path) + "ESSCOM.DAT";
  // The records follow one another without a head, so a file that waits for its maker takes the new ones in.
  const JoinWaiting appended = [](const QByteArray& waiting, const QByteArray& content) { return waiting + content; };
  if (!earlierFiles(view, {folderPathOf(path)}, "ESSCOM.DAT", Meeting::Joins)) return;
  const Row<LiefGl> access = accessOf(view, "ESSILOR");
  const std::optional<Rows<B>> lines = chosenLines(view, "ESSILOR");
  if (!lines) return;
  const QString password = unseal(access[LiefGl::liefpass]).value_or(QString());
  QByteArray content;
  WrittenLines result = eachLine(*lines, [&](const Row<B>& line) {
    const QByteArray record = dx3Record(line, access[LiefGl::kdnum], password);
    if (record.isEmpty()) throw Refusal(QString("Auftrag %1: kein Glas bestellt.").arg(line[B::lf_nr]));
    content += record;
  });
  // The desk starts no program on the file: one that lies there waits for the maker's, also one that another desk
  // has just written, and is read under the file's lock.
  if (!result.written.empty())
    stampWritten(view.session, result.written, {{*chosenFile(path, true), content, lyingUntilTaken}}, appended);
  reportWritten(view, result, path);
}

QString branchName(const DeskView& view) {
  const auto branch = view.session.find<Filialen>(Filialen::fil_nr == view.filter.branch);
  return branch ? (*branch)[Filialen::name1] : oSettings.name1;
}

void edifactOrder(DeskView& view) {
  const HoyaEdiAccount account = hoyaEdiAccount();
  if (account.senderId.trimmed().isEmpty() || account.buyerId.trimmed().isEmpty()) {
    return warn("Das EDIFACT-Konto bei Hoya ist nicht eingerichtet (Einstellungen, HoyaEdi...).");
  }
  const QString folder = resolveFolder(oSettings.HoyaPath) + "conv/";
  if (!earlierFiles(view, {folder}, "orders.edi", Meeting::Waits)) return;
  const std::optional<Rows<B>> lines = chosenLines(view, "HOYA");
  if (!lines) return;
  WrittenLines result;
  for (const Row<B>& line : *lines) {
    if (!line[B::rglascode].trimmed().isEmpty() || !line[B::lglascode].trimmed().isEmpty()) {
      result.written.push_back(line);
    } else {
      result.refused << QString("Auftrag %1: kein Glascode.").arg(line[B::lf_nr]);
    }
  }
  if (!result.written.empty()) {
    const QByteArray interchange = hoyaInterchange(result.written, account, branchName(view), now()).bytes;
    stampWritten(view.session, result.written, {{*chosenFile(folder + "orders.edi", true), interchange}});
    startOnFile(folder + "orders.edi");
  }
  reportWritten(view, result, folder + "orders.edi");
}

/// Opsys takes the desk's current line.
void opsysOrder(DeskView& view) {
  const QString folder = resolveFolder(oSettings.OpsysPath);
  if (!earlierFiles(view, {folder}, "yolorder.txt", Meeting::Waits)) return;
  const Condition scope = electronicScope(view.list(), view.filter.branch, MarkScope::All, "ESSILOR");
  if (view.lines.eof() ||
      !view.session.find<B>(scope && B::lf_nr == view.lines[B::lf_nr] && B::brille == view.lines[B::brille])) {
    return warn("Bitte eine offene Essilor-Position wählen.");
  }
  const Row<B> line = view.lines.row();
  if (!orderstamp(view, scope && B::lf_nr == line[B::lf_nr] && B::brille == line[B::brille])) return;
  const QString path = folder + "yolorder.txt";
  QByteArray content;
  const WrittenLines result = eachLine({line}, [&](const Row<B>& written) {
    content =
        opsysFile(written, opsysCustomer(view.session, written), opsysSender(), oSettings.dfuclientinfo == 1, now());
  });
  if (!result.written.empty()) {
    stampWritten(view.session, result.written, {{*chosenFile(path, true), content}});
    startOnFile(path);
  }
  reportWritten(view, result, path);
}

/// Reize, Optovision, Knecht and Swiss EasyOrder read a small INI file for each line.
struct FralChannel {
  QString tab;
  QString caption;
  QString Settings::*folder;
  bool easyOrder;
};
const FralChannel fralChannels[] = {{"REIZE", "Fral-Datei", &Settings::ReizePath, false},
                                    {"OPTOVISION", "Fral-Datei", &Settings::OptoPath, false},
                                    {"KNECHT", "Fral-Datei", &Settings::KnechtPath, false},
                                    {"ESSILOR", "EasyOrder", &Settings::EasyOrder, true}};

void fralOrder(DeskView& view, const FralChannel& channel) {
  const QString folder = resolveFolder(oSettings.*channel.folder);
  // A file of the same order that waited is read again as it is written, and its lines stay in the new one.
  if (!earlierFiles(view, {pathWithin(folder, "Fral")}, "*", Meeting::Joins)) return;
  const std::optional<Rows<B>> lines = chosenLines(view, channel.tab);
  if (!lines) return;
  WrittenLines result;
  std::vector<OrderFile> files;
  try {
    result = eachLine(*lines, [&](const Row<B>& line) {
      const QString path = fralOrderPath(folder, channel.easyOrder ? easyOrderFileName(line) : fralFileName(line));
      if (!fralOrderText({}, line))
        throw Refusal(QString("Auftrag %1: kein Glas mit Glascode bestellt.").arg(line[B::lf_nr]));
      // Made from the file as it lies under its lock, and again at the commit, so that what the maker's program or
      // another desk wrote into it meanwhile stays.
      files.push_back(
          {*chosenFile(path, true), {}, {}, [line](const QByteArray& lying) { return *fralOrderText(lying, line); }});
    });
  } catch (const Error& error) {
    return warn(error.message());
  }
  if (!result.written.empty()) stampWritten(view.session, result.written, files);
  reportWritten(view, result, pathWithin(folder, "Fral"));
}

/// ECS050 takes the Essilor lines of an Austrian shop from its own folder, with the access in its INI file; the
/// program reads the password there, so it stands in clear in that file.
void ecs050Order(DeskView& view) {
  const QString folder = resolveFolder(oSettings.EssiAustria);
  if (!earlierFiles(view, {folder, folder + "data/"}, "A*.ASC", Meeting::Waits)) return;
  const Row<LiefGl> shown = accessOf(view, "ESSILOR");
  const std::optional<Rows<B>> lines = chosenLines(view, "ESSILOR");
  if (!lines) return;
  // The run draws its number from the access row held, in the transaction that stamps its lines and writes its files,
  // so that two workstations never give one number twice and a run that stores nothing uses none. A run that writes
  // no lens uses its number all the same.
  Transaction transaction{view.session};
  std::optional<Row<LiefGl>> access = view.session.hold<LiefGl>(shown.recno());
  if (!access) throw Refusal("Lieferant wurde nicht gefunden!");
  const qint64 number = (*access)[LiefGl::orderid].trimmed().toLongLong();
  view.session.update(access->set(LiefGl::orderid, QString::number(number + 1)));
  const Ecs050Order order{ecs050Customer((*access)[LiefGl::kdnum]), number,
                          (*access)[LiefGl::kommtext].trimmed().toUpper() == "JA"};
  const Ecs050File file = ecs050File(*lines, order);
  const QString path = folder + "A" + order.customer + ".ASC";
  if (!file.written.empty()) {
    // Its two keys are set in the settings file as it lies under its lock, and again at the commit, so that what
    // the maker's program keeps there stays.
    const auto settings =
        [customer = order.customer,
         password = unseal((*access)[LiefGl::liefpass]).value_or(QString()).trimmed()](const QByteArray& lying) {
          IniText ini(fromWindowsText(lying));
          ini.set("MAIN", "KundenNr", customer);
          ini.set("MAIN", "Passwort", password);
          return toWindowsText(ini.toString());
        };
    // The copy in "data" keeps what went to the maker.
    const QString copy = folder + "data/A" + now().toString("ddMMyyyyHHmmss") + ".asc";
    stampWritten(view.session, file.written,
                 {{*chosenFile(path, true), file.bytes},
                  {*chosenFile(copy, true), file.bytes},
                  {*chosenFile(folder + "ECS050.ini", true), {}, {}, settings}});
  }
  transaction.commit();
  if (!file.written.empty()) startOnFile(path);
  reportWritten(view, {file.written, file.refused}, path);
}

DeskAction fileAction(const QString& caption, const QString& folder, std::function<void(DeskView&)> run) {
  if (folder.trimmed().isEmpty())
    return {"cmdOrderFile", caption, "Diese Bestelldatei ist nicht eingerichtet", {}, "Path:\\"};
  return {"cmdOrderFile", caption, "Die Positionen in die Bestelldatei des Herstellers schreiben", std::move(run),
          folder.trimmed()};
}

}  // namespace

std::vector<DeskAction> orderFileActions(const DeskView& view) {
  const QString tab = view.filter.supplier.trimmed().toUpper();
  std::vector<DeskAction> actions;
  for (const FramedChannel& channel : framedChannels) {
    if (!channel.tabs.contains(tab)) continue;
    actions.push_back(fileAction(channel.caption, oSettings.*channel.folder,
                                 [channel, tab](DeskView& desk) { framedOrder(desk, channel, tab); }));
  }
  for (const FralChannel& channel : fralChannels) {
    if (channel.tab != tab || (channel.easyOrder && !isCountry(Country::Switzerland))) continue;
    actions.push_back(fileAction(channel.caption, oSettings.*channel.folder,
                                 [channel](DeskView& desk) { fralOrder(desk, channel); }));
  }
  if (tab == "HOYA") actions.push_back(fileAction("EDIFACT", oSettings.HoyaPath, edifactOrder));
  if (tab == "ESSILOR") {
    actions.push_back(fileAction("Opsys", oSettings.OpsysPath, opsysOrder));
    actions.push_back(fileAction("DX3-Datei", oSettings.EssilorDx3Path, dx3Order));
    if (isCountry(Country::Austria)) actions.push_back(fileAction("ECS050", oSettings.EssiAustria, ecs050Order));
  }
  return actions;
}

}  // namespace suppliers
