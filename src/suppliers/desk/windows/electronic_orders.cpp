#include "suppliers/desk/windows/electronic_orders.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "platform/mail.h"
#include "platform/opener.h"
#include "platform/programs.h"
#include "platform/waiting.h"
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
            guarded([&] { appendWinGlobeOrder(deliveryGlassFolder(), view.lines.row()); });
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

void showConfirmations(const std::vector<OrderConfirmation>& confirmations) {
  ReportData data{{"title", "Bestätigung der elektronischen Bestellung"}};
  std::vector<ReportData> rows;
  for (const OrderConfirmation& confirmation : confirmations) {
    rows.push_back(ReportData{{"ReferenceNo", confirmation.ReferenceNo},
                              {"ConfirmOrderID", confirmation.ConfirmOrderID},
                              {"OrderStatus", confirmation.OrderStatus},
                              {"Manufakturer", confirmation.Manufakturer},
                              {"OrderName", confirmation.OrderName}});
  }
  data.set("rows", rows);
  print(Report{"response", data}, Destination::screen());
}

/// The lines of one run with the maker's access row, once the user wants them ordered; nothing when the run ends.
struct OrderRun {
  Row<LiefGl> access;
  Condition lines;
  qint64 count = 0;
  QString folder;
  /// The numbers of the orders whose lines it takes, for a stamp that fails after they went out.
  QStringList orders = {};
};

/// Which lines a run takes, and what it says when there are none.
struct RunScope {
  Condition list;
  QString nothingToSend = "Es sind keine Daten zum Versenden vorhanden.";
};

std::optional<OrderRun> startRun(DeskView& view, const QString& maker, const QString& folderSetting,
                                 const std::optional<RunScope>& given = {}) {
  const RunScope scope = given.value_or(RunScope{view.list()});
  const auto access = view.session.find<LiefGl>(LiefGl::lieferant.is(maker) && LiefGl::filiale == view.filter.branch);
  // Without its access row the order would go out under no customer number.
  if (!access) {
    waitwindow("Lieferant wurde nicht gefunden!");
    return {};
  }
  OrderRun run{*access, electronicScope(scope.list, view.filter.branch, view.markScope, maker), 0,
               resolveFolder(folderSetting)};
  for (const Row<Bestell>& line : view.session.rows<Bestell>(run.lines).all())
    run.orders << QString::number(line[Bestell::lf_nr]);
  run.count = qint64(run.orders.size());
  if (run.count == 0) {
    warn(scope.nothingToSend);
    return {};
  }
  if (!orderstamp(view, run.lines)) return {};
  markForOrder(view.session, run.lines);
  // An answer of an earlier run must not be taken for this one's.
  archiveExchangeFile(run.folder + "response.xml", archiveName("response_old", now()));
  return run;
}

B2BOrderComponent::Properties properties(const DeskView& view, const OrderRun& run, const QString& maker,
                                         const QString& messageType) {
  return orderProperties(run.access, view.filter.branch, view.markScope, run.folder, maker, messageType);
}

/// Writes and, when asked, sends the order; on failure says why, writes the maker's error beside the order and
/// leaves the lines open.
bool transmit(DeskView& view, const OrderRun& run, B2BOrderComponent& component, bool send) {
  view.cover("Bitte kurz warten, ich übermittle die Bestelldaten,.........");
  struct Uncover {
    DeskView& view;
    ~Uncover() { view.cover({}); }
  } uncover{view};
  component.CreateOutputFile();
  if (component.Ergebnis && send) {
    waitwindow("ich sende das Bestellfile...", Wait::Nowait);
    component.SendOutputFile();
  }
  if (component.Ergebnis) return true;
  clearOrderMarks(view.session);
  if (!component.B2BError.isEmpty()) {
    QDir().mkpath(run.folder + "sent");
    writeFileWhole(run.folder + "sent/errorresponse_" + stampText(now()) + ".txt", component.B2BError.toUtf8());
  }
  view.refresh();
  warn(component.ErgebnisString);
  return false;
}

/// Stamps exactly the lines that this run handed to the maker. A stamp that fails says that they went out and which
/// to mark, so that nobody orders them again.
void stampTransmitted(DeskView& view, const OrderRun& run) {
  afterStored(QString("Die Bestellung ist an den Hersteller übermittelt, doch ihre Positionen sind nicht als bestellt "
                      "markiert. Bitte bestellen Sie sie nicht erneut, sondern markieren Sie die Positionen dieser "
                      "Aufträge als bestellt: %1")
                  .arg(run.orders.join(", ")),
              [&] { stampElectronic(view.session, run.lines && Bestell::ordernow == true); });
}

/// Asks whether the lines leave the open list, and stamps exactly this run's lines on Yes.
void stampOnConfirmation(DeskView& view, const OrderRun& run) {
  if (confirm(DELETBEST_LOC)) stampTransmitted(view, run);
  clearOrderMarks(view.session);
  view.refresh();
}

/// Zeiss and Synchrony may be sent by the order-id program, which leaves the answer in the folder.
Program orderIdProgram(const QString& maker, const QString& folder) {
  return {programPath("orderid/yol2orderid.exe"), {maker, "SETORDER", folder}};
}

/// Waits for the answer of an outside sender; after eleven seconds the user is asked, each further second, whether
/// to wait on.
bool waitForAnswer(const QString& file) {
  using namespace std::chrono_literals;
  const auto arrived = [&] { return QFileInfo::exists(file); };
  waitwindow("Warte auf Response-Datei,....", Wait::Nowait);
  if (waitUntil(arrived, 11s, 100ms)) return true;
  while (confirm("Keine Responsedatei vorhanden, wollen sie weiter warten?", {})) {
    if (waitUntil(arrived, 1s, 100ms)) return true;
  }
  return false;
}

/// The order as a mail to the maker, with the order file attached.
Mail orderMail(const DeskView& view, const OrderRun& run, const QString& maker) {
  const auto firm = view.session.find<Firmen>(Firmen::kurzname.is(maker));
  QStringList text;
  for (const QString& line : {oSettings.Title, oSettings.name1, oSettings.Name2}) {
    if (!line.trimmed().isEmpty()) text << line;
  }
  text << oSettings.Street << oSettings.PostCode + " " + oSettings.Location << "Tel.: " + oSettings.Tel
       << "Kd.Nr.: " + run.access[LiefGl::kdnum].trimmed() << ""
       << "Brillenglasbestellung vom " + today().toString("dd.MM.yyyy") << "";
  return {firm ? (*firm)[Firmen::email].trimmed() : QString(),
          "Brillenglasbestellung",
          text.join("\r\n") + "\r\n",
          {run.folder + "data.xml"}};
}

/// Sends the order mail; the order file goes to "sent" once the mail is out.
bool mailOrder(DeskView& view, const OrderRun& run, const QString& maker) {
  const SendResult sent = sendShopMail(orderMail(view, run, maker));
  if (!sent) {
    clearOrderMarks(view.session);
    warn(QString(EMAILNOSEND_LOC) + "\r\n" + sent.error);
    return false;
  }
  archiveExchangeFile(run.folder + "data.xml", archiveName("data", now()));
  archiveExchangeFile(run.folder + "response.xml", archiveName("response", now()));
  return true;
}

const char* const confirmSent =
    "Wurden die Bestellungen ordnungsgemäß durchgeführt?\rUnd sollen die Daten als bestellt markiert werden?";

/// Sends the lines of the tab's maker that the desk lists, and stamps them when the user confirms.
void orderexecute(DeskView& view, const B2BChannel& channel) {
  const std::optional<OrderRun> run = startRun(view, channel.maker, oSettings.*channel.folder);
  if (!run) return;
  B2BExchange component(view.session, channel.address ? QUrl(oSettings.*channel.address) : QUrl());
  component.properties = properties(view, *run, channel.maker, messageTypeOf(channel));
  if (channel.byOrderIdProgram) component.properties.DistributorsOrderId = run->access[LiefGl::kdnum].trimmed();
  const Program program = orderIdProgram(channel.maker, run->folder);
  const bool byProgram = channel.byOrderIdProgram && !findProgram(program).isEmpty();
  const bool byMail = !channel.address;
  if (!transmit(view, *run, component, !byProgram && !byMail)) return;
  if (byMail && !mailOrder(view, *run, channel.maker)) return;
  const QString response = run->folder + "response.xml";
  if (byProgram) {
    try {
      startProgram(program);
    } catch (const Error&) {
      clearOrderMarks(view.session);
      throw;
    }
    waitForAnswer(response);
  }
  if (QFileInfo::exists(response)) {
    showConfirmations(readOrderResponse(view.session, response, channel.maker));
    const QDateTime moment = now();
    archiveExchangeFile(response, archiveName("response", moment));
    archiveExchangeFile(run->folder + "data.xml", archiveName("data", moment));
  }
  if (!confirm(confirmSent, {})) {
    clearOrderMarks(view.session);
    view.refresh();
    return inform("Vorgang wurde abgebrochen, \res wurden keine Brillengläser als bestellt markiert!", "Info");
  }
  warn(QString::number(run->count) + " " + EIN_LOC);
  stampOnConfirmation(view, *run);
}

/// MPO either takes the order ("ORDER") or only gets the file written ("CALCULATION"); an order counts once MPO
/// answers "200".
void mpoorder(DeskView& view) {
  const QString messageType = oSettings.mpoOrderMsgType.trimmed().toUpper();
  // Any other type would send nothing; the stamp must not be offered then.
  if (messageType != "ORDER" && messageType != "CALCULATION") {
    return inform("mpoOrderMsgType muss 'ORDER' oser 'CALCULATION' sein!", "Info");
  }
  const std::optional<OrderRun> run = startRun(view, "MPO", oSettings.MPOPath);
  if (!run) return;
  B2BExchange component(view.session, QUrl(oSettings.B2BAddressMPO));
  component.properties = properties(view, *run, "MPO", messageType);
  component.properties.CustomersOrderId = run->access[LiefGl::orderid].trimmed();
  component.properties.DistributorsOrderId = run->access[LiefGl::kdnum].trimmed();
  if (!transmit(view, *run, component, messageType == "ORDER")) return;
  if (messageType == "ORDER") {
    const QString response = run->folder + "response.xml";
    MakerResult result{{}, "no answer"};
    if (QFileInfo::exists(response)) {
      result = readMakerResult(response);
      const QString stamp = "MPO_" + stampText(now()) + "_";
      copyExchangeFile(response, stamp + "response.xml");
      copyExchangeFile(run->folder + "data.xml", stamp + "data.xml");
    }
    if (result.code != "200") {
      clearOrderMarks(view.session);
      view.refresh();
      return warn(result.description);
    }
  }
  warn(QString::number(run->count) + " " + MPOEIN_LOC);
  stampOnConfirmation(view, *run);
}

/// Answer and order file of an Essilor run go into "sent", answer first.
void archiveEssilorFiles(const OrderRun& run) {
  const QDateTime moment = now();
  archiveExchangeFile(run.folder + "response.xml", archiveName("response", moment));
  archiveExchangeFile(run.folder + "b2boptic2essilor.xml", archiveName("b2boptic2essilor", moment));
}

void stampEssilor(DeskView& view, const OrderRun& run, const QString& question) {
  if (confirm(question, {})) stampTransmitted(view, run);
  clearOrderMarks(view.session);
  view.refresh();
}

/// The user finishes the order in Essilor's web portal; its confirmation is fetched afterwards.
void essilorPortalOrder(DeskView& view, const OrderRun& run, B2BOrderComponent& component) {
  // The address comes from outside: only a web page goes to the browser.
  if (!isWebAddress(component.OpsysUrl)) {
    clearOrderMarks(view.session);
    view.refresh();
    return warn("Das Essilor-Portal hat keine gültige Adresse der Bestellung gesandt:\r" +
                component.OpsysUrl.left(200));
  }
  QGuiApplication::clipboard()->setText(component.OpsysUrl);
  openAddress(component.OpsysUrl);
  component.GetResponse();
  const QString response = run.folder + "response.xml";
  if (!QFileInfo::exists(response)) {
    clearOrderMarks(view.session);
    return view.refresh();
  }
  if (const std::optional<OrderConfirmation> confirmation = readPortalResponse(response)) {
    showConfirmations({*confirmation});
  }
  archiveEssilorFiles(run);
  stampEssilor(
      view, run,
      "Wurden die Bestellungen ordnungsgemäß durchgeführt\rund sollen die Daten als bestellt markiert werden?");
}

/// Essilor takes every open line of the branch in the mark filter, listed or not, through its web service or portal.
void essilororder(DeskView& view) {
  const RunScope scope{deskCondition({.page = DeskPage::Electronic}), "Es sind keine Daten zur Bestellung vorhanden!"};
  const std::optional<OrderRun> run = startRun(view, "ESSILOR", oSettings.EssiAustria, scope);
  if (!run) return;
  B2BExchange component(view.session, QUrl(oSettings.B2BAddressEssilor));
  component.properties = properties(view, *run, "ESSILOR", oSettings.essilorOrderMsgType);
  B2BOrderComponent::Properties& given = component.properties;
  given.OutputFile = run->folder + "b2boptic2essilor.xml";
  given.DistributorsOrderId = run->access[LiefGl::kdnum].trimmed();
  given.DistributorsOrderId2 = run->access[LiefGl::kdnum2].trimmed();
  given.Password2 = unseal(run->access[LiefGl::liefpass2]).value_or(QString()).trimmed();
  given.supplier = run->access[LiefGl::supplier].trimmed();
  given.RefId = given.supplier;
  given.webopsys = run->access[LiefGl::webopsys];
  if (!transmit(view, *run, component, true)) return;
  if (given.webopsys) return essilorPortalOrder(view, *run, component);
  component.GetResponse();
  const QString response = run->folder + "response.xml";
  if (QFileInfo::exists(response)) {
    showConfirmations(readOrderResponse(view.session, response, "ESSILOR", 1));
    archiveEssilorFiles(*run);
  }
  stampEssilor(view, *run, confirmSent);
}

/// Rodenstock and Visall get the order file written; their sender takes it from the folder.
void fileMakerOrder(DeskView& view, const FileMaker& maker) {
  const std::optional<OrderRun> run = startRun(view, maker.maker, oSettings.*maker.folder);
  if (!run) return;
  B2BExchange component(view.session, QUrl());
  component.properties =
      properties(view, *run, maker.maker, localIni().value("Defaults", maker.messageTypeKey, "ORDER"));
  if (!transmit(view, *run, component, false)) return;
  const QString response = run->folder + "response.xml";
  if (QFileInfo::exists(response)) {
    showConfirmations(readOrderResponse(view.session, response, maker.maker));
    const QString stamp = maker.maker + "_" + stampText(now());
    copyExchangeFile(response, stamp + "response.xml");
    copyExchangeFile(run->folder + "data.xml", stamp + "data.xml");
  }
  warn(QString::number(run->count) + " " + maker.countMessage);
  stampOnConfirmation(view, *run);
}

/// The source goes only once the copy is there.
void moveExchangeFile(const QString& file, const QString& target) {
  if (!QFileInfo::exists(file)) return;
  QFile::remove(target);
  if (QFile::copy(file, target) && QFileInfo::exists(target)) QFile::remove(file);
}

/// Hoya's sender takes the order from its folder once "ToDoStatus" says so, and leaves an information file.
void hoyaorder(DeskView& view) {
  const std::optional<OrderRun> run = startRun(view, "HOYA", oSettings.HoyaPath);
  if (!run) return;
  B2BExchange component(view.session, QUrl());
  component.properties = properties(view, *run, "HOYA", oSettings.hoyaOrderMsgType);
  if (!transmit(view, *run, component, false)) return;
  const QString sender = resolveFolder(oSettings.HoyaIlinkPath);
  if (sender.isEmpty()) {
    clearOrderMarks(view.session);
    return warn("Der Ordner des Hoya-Senders (HoyaIlinkPath) ist nicht eingerichtet.");
  }
  QFile::remove(sender + "b2boptic2hoya.xml");
  if (!QFile::copy(component.properties.OutputFile, sender + "b2boptic2hoya.xml")) {
    clearOrderMarks(view.session);
    return warn("Die Bestellung konnte nicht an den Hoya-Sender übergeben werden: " + sender);
  }
  const IniFile daemon(sender + "HoyaIlinkDaemon.ini");
  daemon.write("Defaults", "CustomerNumber", component.properties.DistributorsOrderId);
  daemon.write("Defaults", "ToDoStatus", "1");
  const Program program{sender + "b2bOptic2HoyaIlink/b2bOptic2HoyaIlink.exe",
                        {"b2bopticOrderfile=" + component.properties.OutputFile,
                         "CustomerNumber=" + component.properties.DistributorsOrderId}};
  if (!findProgram(program).isEmpty()) guarded([&] { startProgram(program); });
  warn(QString::number(run->count) + " " + HOYAEIN_LOC);
  if (confirm(DELETBEST_LOC)) {
    stampTransmitted(view, *run);
    const QString info = sender + "b2bOptic2HoyaIlink/b2bOpticInfo.xml";
    if (QFileInfo::exists(info)) {
      const QString stamp = stampText(now());
      QDir().mkpath(run->folder + "sent");
      moveExchangeFile(info, run->folder + "sent/b2bOpticInfo_" + stamp + ".xml");
      moveExchangeFile(run->folder + "data.xml", run->folder + "sent/b2boptic2hoya_" + stamp + ".xml");
    }
  }
  clearOrderMarks(view.session);
  view.refresh();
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
      return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath("auftragwg.dbf")) ? winGlobe(folder)
                                                                                            : noChannel();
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
