#include "suppliers/desk/windows/electronic_orders.h"

#include <QDir>

#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/outbox/dispatch.h"
#include "frame/dialogs/window_user.h"
#include "frame/message_box.h"
#include "platform/programs.h"
#include "suppliers/desk/rules/maker_orders.h"
#include "suppliers/desk/rules/order_channels.h"
#include "suppliers/desk/rules/order_files.h"

namespace suppliers {
namespace {

QString deliveryGlassFolder() { return resolveFolder(oSettings.DeliverGlassPath); }

/// WinGlobe takes the current line into its own order table.
DeskAction winGlobe(const QString& folder) {
  return {"cmdOrder", "Winglobe", "Die aktuelle Position an WinGlobe übergeben",
          [](DeskView& view) {
            if (view.lines.eof()) return;
            guarded([&] { appendWinGlobeOrder(view.session, deliveryGlassFolder(), view.lines.row().recno()); });
            view.refresh();
          },
          folder};
}

QString stampText(const QDateTime& moment) { return moment.toString("yyyyMMdd_HHmmss"); }

}  // namespace

bool orderstamp(DeskView& view, const Condition& lines) {
  for (const Row<Bestell>& line : view.session.rows<Bestell>(lines).all()) {
    const QString sides = sidesWithoutPower(line);
    if (sides.isEmpty()) continue;
    if (!confirm(sides + " Null-dpt bei " + line[Bestell::kommtext].trimmed() + "\r\nwollen Sie dennoch bestellen?",
                 YOL_LOC, Answer::No)) {
      return false;
    }
  }
  return true;
}

namespace {

/// The lines of one run with the maker's access row, once the user wants them ordered; nothing when the run ends.
struct OrderRun {
  Row<LiefGl> access;
  RunLines lines;
  qint64 count = 0;
  QString folder;
  /// The numbers of the orders whose lines it takes, for the messages that name them.
  QStringList orders = {};
  /// The run's job in the outbox, begun with the marks of its lines; none where its files go with their stamp.
  std::optional<outbox::Job> job = {};

  /// The folder of the maker's files, where its answer comes; none where it is missing.
  std::optional<Folder> exchange() const { return chosenFolder(folder); }
};

/// Moves the run's file into "sent", where it lies there.
void archiveRunFile(const OrderRun& run, const QString& name, const QString& archived) {
  if (const std::optional<Folder> exchange = run.exchange()) archiveExchangeFile(*exchange, name, archived);
}

/// Which lines a run takes, and what it says when there are none.
struct RunScope {
  Condition list;
  QString nothingToSend = "Es sind keine Daten zum Versenden vorhanden.";
};

QStringList ordersOf(const Session& session, const RunLines& lines) {
  QStringList orders;
  for (const qint64 recno : lines) {
    if (const auto line = session.findRecno<Bestell>(recno)) {
      const QString order = QString::number((*line)[Bestell::lf_nr]);
      if (!orders.contains(order)) orders << order;
    }
  }
  return orders;
}

/// Asks by name about the maker's earlier runs that hold lines of the scope, before any of them goes again.
void askAboutEarlierRuns(DeskView& view, const QString& maker, const Condition& lines) {
  askAboutEarlierOrders(view.session, lines, maker, windowUser());
  view.refresh();
}

/// Whether a run marks its lines in a commit of their own before they leave, with its job begun for its receiver to
/// send (`Marked`, for a sending whose outcome comes later), or stamps them with the order file that it writes
/// (`WithFile`).
enum class Claim { Marked, WithFile };

std::optional<OrderRun> startRun(DeskView& view, const QString& maker, const QString& folderSetting,
                                 const std::optional<RunScope>& given = {}, Claim claim = Claim::Marked,
                                 OrderId orderId = OrderId::Kept) {
  const RunScope scope = given.value_or(RunScope{view.list()});
  const auto access = view.session.find<LiefGl>(LiefGl::lieferant.is(maker) && LiefGl::filiale == view.filter.branch);
  // Without its access row the order would go out under no customer number.
  if (!access) {
    waitwindow("Lieferant wurde nicht gefunden!");
    return {};
  }
  const Condition lines = electronicScope(scope.list, view.filter.branch, view.markScope, maker);
  askAboutEarlierRuns(view, maker, lines);
  const Condition free = lines && Bestell::ordernow == false;
  if (view.session.rows<Bestell>(free).count() == 0) {
    warn(scope.nothingToSend);
    return {};
  }
  if (!orderstamp(view, free)) return {};
  OrderRun run{*access, {}, 0, resolveFolder(folderSetting)};
  if (claim == Claim::Marked) {
    if (const std::optional<MakerRun> begun =
            beginMakerOrder(view.session, free, maker, *access, orderId, view.markScope)) {
      run.job = begun->job;
      run.lines = begun->order.lines;
    }
  } else {
    for (const Row<Bestell>& line : view.session.rows<Bestell>(free).all()) run.lines.push_back(line.recno());
  }
  run.orders = ordersOf(view.session, run.lines);
  run.count = qint64(run.lines.size());
  if (run.count == 0) {
    warn(scope.nothingToSend);
    return {};
  }
  // An answer of an earlier run must not be taken for this one's; the receiver of a run's job sees to its own.
  if (!run.job) archiveRunFile(run, "response.xml", archiveName("response_old", now()));
  return run;
}

B2BOrderComponent::Properties properties(const DeskView& view, const OrderRun& run, const QString& maker,
                                         const QString& messageType) {
  return orderProperties(run.access, view.filter.branch, view.markScope, run.folder, maker, messageType);
}

/// Has the run's job sent by its receiver, which drives the maker's channel (`outbox::finish`): the desk is covered
/// while it goes, and tells what the maker answered. A sending left in doubt has been asked about by name at once.
void sendRun(DeskView& view, const OrderRun& run) {
  struct Uncover {
    DeskView& view;
    ~Uncover() { view.cover({}); }
  } uncover{view};
  const outbox::Seen seen{
      .progress =
          [&](size_t done, size_t of) {
            view.cover(done < of ? "Bitte kurz warten, ich übermittle die Bestelldaten,........." : QString());
          },
      .answered =
          [&](const outbox::Job&, const StepResult& result) {
            view.cover({});
            view.refresh();
            if (result.state != StepState::InDoubt && !result.why.isEmpty()) warn(result.why);
          }};
  outbox::finish(view.session, std::vector{*run.job}, {.user = windowUser(), .seen = seen});
  view.refresh();
}

/// Sends the lines of the tab's maker that the desk lists: by its web service, by mail or by the order-id program.
/// They are stamped once the sending is known to have reached the maker; where that stays open, the user is asked.
void orderexecute(DeskView& view, const B2BChannel& channel) {
  const std::optional<OrderRun> run =
      startRun(view, channel.maker, oSettings.*channel.folder, {}, Claim::Marked,
               wayOf(channel) == ChannelWay::Exchange ? OrderId::Counted : OrderId::Kept);
  if (run) sendRun(view, *run);
}

/// MPO either takes the order ("ORDER") or only gets the file written ("CALCULATION"); an order counts once MPO
/// answers "200".
void mpoorder(DeskView& view) {
  const QString messageType = oSettings.mpoOrderMsgType.trimmed().toUpper();
  // Any other type would send nothing; the stamp must not be offered then.
  if (messageType != "ORDER" && messageType != "CALCULATION") {
    return inform("mpoOrderMsgType muss 'ORDER' oser 'CALCULATION' sein!", "Info");
  }
  const std::optional<OrderRun> run = startRun(view, "MPO", oSettings.MPOPath, {}, Claim::Marked,
                                               messageType == "ORDER" ? OrderId::Counted : OrderId::Kept);
  if (run) sendRun(view, *run);
}

/// Essilor takes every open line of the branch in the mark filter, listed or not, through its web service or portal.
void essilororder(DeskView& view) {
  const RunScope scope{deskCondition({.page = DeskPage::Electronic}), "Es sind keine Daten zur Bestellung vorhanden!"};
  const std::optional<OrderRun> run =
      startRun(view, "ESSILOR", oSettings.EssiAustria, scope, Claim::Marked, OrderId::Counted);
  if (run) sendRun(view, *run);
}

/// The maker's sender has not taken the previous order yet, which a new one would replace: the new one stored
/// nothing, and its lines stay open.
void tellSenderWaits(DeskView& view, const QString& earlier, const QString& folder) {
  view.refresh();
  warn(QString("%1 wartet noch im Ordner %2 auf das Sendeprogramm des Herstellers. Es wurde nichts gespeichert: Die "
               "Positionen, die Sie jetzt bestellen wollten, bleiben offen. Bitte bestellen Sie sie erneut, sobald "
               "das Sendeprogramm die vorige Bestellung übernommen hat.")
           .arg(earlier, QDir::toNativeSeparators(folder)));
}

/// Rodenstock and Visall get the order file written, with the stamp of its lines; their sender takes it from the
/// folder, and a new order waits until it has.
void fileMakerOrder(DeskView& view, const FileMaker& maker) {
  const std::optional<OrderRun> run = startRun(view, maker.maker, oSettings.*maker.folder, {}, Claim::WithFile);
  if (!run) return;
  B2BExchange component(view.session, QUrl(), run->lines);
  component.properties =
      properties(view, *run, maker.maker, localIni().value("Defaults", maker.messageTypeKey, "ORDER"));
  qint64 stamped = 0;
  try {
    stamped =
        component.StampWithOutputFile([](const QByteArray&) { return std::vector<OrderFile>{}; }, lyingUntilTaken);
  } catch (const FileNotTaken& waiting) {
    return tellSenderWaits(view,
                           QString("Die vorige Bestelldatei %1 an %2").arg(lastNameOf(waiting.path()), maker.maker),
                           folderPathOf(waiting.path()));
  }
  view.refresh();
  if (stamped == 0) return warn("Es sind keine Daten zum Versenden vorhanden.");
  warn(QString::number(stamped) + " " + maker.countMessage);
}

/// The source goes only once the copy is there.
void moveExchangeFile(const Folder& from, const QString& name, const Folder& to, const QString& target) {
  const std::optional<QByteArray> content = from.readIfThere(name);
  if (!content) return;
  to.write(target, *content);
  from.remove(name);
}

/// Hoya's sender takes the order up once "ToDoStatus" of its settings is "1", and sets it back once it has: a "1"
/// that stands there is an order not taken yet.
bool hoyaOrderWaits(const QByteArray& settings) {
  return IniText(fromWindowsText(settings)).value("Defaults", "ToDoStatus") == "1";
}

/// The settings of Hoya's sender with the order's customer number and its go; the sender's other keys as they stand.
QByteArray hoyaDaemonSettings(const QByteArray& lying, const QString& customerNumber) {
  IniText settings(fromWindowsText(lying));
  settings.set("Defaults", "CustomerNumber", customerNumber);
  settings.set("Defaults", "ToDoStatus", "1");
  return toWindowsText(settings.toString());
}

/// Hoya's sender takes the order from its folder once "ToDoStatus" says so, and leaves an information file. Order
/// file and settings appear there with the stamp of the lines, the settings changed key by key as they lie at the
/// commit; while the sender has not taken the previous order, a new one waits.
void hoyaorder(DeskView& view) {
  const QString sender = resolveFolder(oSettings.HoyaIlinkPath);
  if (sender.isEmpty()) return warn("Der Ordner des Hoya-Senders (HoyaIlinkPath) ist nicht eingerichtet.");
  const std::optional<OrderRun> run = startRun(view, "HOYA", oSettings.HoyaPath, {}, Claim::WithFile);
  if (!run) return;
  B2BExchange component(view.session, QUrl(), run->lines);
  component.properties = properties(view, *run, "HOYA", oSettings.hoyaOrderMsgType);
  const QString customer = component.properties.DistributorsOrderId;
  qint64 stamped = 0;
  try {
    stamped = component.StampWithOutputFile([&](const QByteArray& order) {
      const auto settings = [customer](const QByteArray& lying) { return hoyaDaemonSettings(lying, customer); };
      return std::vector<OrderFile>{{*chosenFile(sender + "b2boptic2hoya.xml", true), order},
                                    {*chosenFile(sender + "HoyaIlinkDaemon.ini", true), {}, hoyaOrderWaits, settings}};
    });
  } catch (const FileNotTaken&) {
    return tellSenderWaits(view, "Die vorige Bestellung an HOYA (in HoyaIlinkDaemon.ini steht noch ToDoStatus=1)",
                           sender);
  }
  view.refresh();
  if (stamped == 0) return warn("Es sind keine Daten zum Versenden vorhanden.");
  const Program program{sender + "b2bOptic2HoyaIlink/b2bOptic2HoyaIlink.exe",
                        {"b2bopticOrderfile=" + component.properties.OutputFile, "CustomerNumber=" + customer}};
  if (!findProgram(program).isEmpty()) {
    afterStored(QString("Die Positionen der Aufträge %1 sind als bestellt gespeichert und liegen für den Hoya-Sender "
                        "bereit; bitte bestellen Sie sie nicht erneut.")
                    .arg(run->orders.join(", ")),
                [&] { startProgram(program); });
  }
  warn(QString::number(stamped) + " " + HOYAEIN_LOC);
  const std::optional<Folder> ilink = chosenFolder(sender + "b2bOptic2HoyaIlink");
  if (ilink && ilink->hasFile("b2bOpticInfo.xml")) {
    const QString stamp = stampText(now());
    const Folder exchange = madeChosenFolder(run->folder);
    const Folder sent = exchange.madeFolder("sent");
    moveExchangeFile(*ilink, "b2bOpticInfo.xml", sent, "b2bOpticInfo_" + stamp + ".xml");
    moveExchangeFile(exchange, "data.xml", sent, "b2boptic2hoya_" + stamp + ".xml");
  }
}

DeskAction noChannel() {
  return {"cmdOrder", "no data", "Dieser Weg der Bestellung ist nicht eingerichtet", {}, "Path:\\"};
}

DeskAction channelAction(const QString& caption, const QString& folder, std::function<void(DeskView&)> run) {
  if (folder.trimmed().isEmpty()) return noChannel();
  return {"cmdOrder", caption, "Die Positionen elektronisch bestellen", std::move(run), folder.trimmed()};
}

/// Essilor orders from this desk in Austria only; elsewhere its own programs take the lines.
std::optional<DeskAction> essilorAction() {
  if (!isCountry(Country::Austria) || oSettings.EssiAustria.trimmed().isEmpty()) return {};
  return channelAction("Essilor Austria", oSettings.EssiAustria, essilororder);
}

}  // namespace

void loadOrderDefaults() {
  for (QString Settings::*messageType : orderMessageTypes()) oSettingSeekWritten(messageType, "ORDER");
  // Another workstation may have moved the delivery glasses meanwhile.
  oSettingSeek(&Settings::DeliverGlassPath);
}

namespace {

std::optional<DeskAction> orderOfTab(const DeskView& view) {
  const TabOrder order = tabOrder(view.filter.supplier);
  switch (order.way) {
    case TabOrder::WinGlobe: {
      const QString folder = deliveryGlassFolder();
      const std::optional<Folder> glasses = chosenFolder(folder);
      return glasses && glasses->hasFile("auftragwg.dbf") ? winGlobe(folder) : noChannel();
    }
    case TabOrder::Essilor: return essilorAction();
    case TabOrder::Mpo:
      // The workstation keeps MPO's folder; it is read again each time, and a missing key is written empty.
      return channelAction("B2B-MPO", oSettingSeekWritten(&Settings::MPOPath, {}), mpoorder);
    case TabOrder::Hoya: return channelAction("HoyaIlog", oSettings.HoyaPath, hoyaorder);
    case TabOrder::File:
      return channelAction(order.fileMaker->caption, oSettings.*order.fileMaker->folder,
                           [maker = order.fileMaker](DeskView& view) { fileMakerOrder(view, *maker); });
    case TabOrder::Unknown:
      return channelAction(order.unknownMaker->caption, oSettings.*order.unknownMaker->folder,
                           [](DeskView&) { waitwindow("Lieferfrma unbekannt!"); });
    case TabOrder::Exchange:
      return channelAction(order.channel->caption, oSettings.*order.channel->folder,
                           [channel = order.channel](DeskView& view) { orderexecute(view, *channel); });
    case TabOrder::None: break;
  }
  return noChannel();
}

}  // namespace

std::vector<DeskAction> electronicOrders(const DeskView& view) {
  std::vector<DeskAction> actions;
  if (std::optional<DeskAction> order = orderOfTab(view)) actions.push_back(*order);
  for (DeskAction& file : orderFileActions(view)) actions.push_back(std::move(file));
  return actions;
}

}  // namespace suppliers
