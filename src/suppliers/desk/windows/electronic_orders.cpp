#include "suppliers/desk/windows/electronic_orders.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/outbox/dispatch.h"
#include "data/outbox/route_step.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "platform/mail.h"
#include "platform/opener.h"
#include "platform/programs.h"
#include "platform/waiting.h"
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
  RunLines lines;
  qint64 count = 0;
  QString folder;
  /// The numbers of the orders whose lines it takes, for the messages that name them.
  QStringList orders = {};
  /// The run's job in the outbox, begun with the marks of its lines; none where its files go with their stamp.
  std::optional<outbox::Job> job = {};

  /// The folder of the maker's files, where its answer comes; none where it is missing.
  std::optional<Folder> exchange() const { return Folder::at(folder); }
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

/// The desk's user, as the outbox asks and tells.
outbox::User deskUser() {
  return {paraclass, [](const QString& text) { warn(text); }, &receiverWaitWindow()};
}

/// Asks by name about the maker's earlier runs that hold lines of the scope, before any of them goes again.
void askAboutEarlierRuns(DeskView& view, const QString& maker, const Condition& lines) {
  askAboutEarlierOrders(view.session, lines, maker, deskUser());
  view.refresh();
}

/// Whether a run marks its lines in a commit of their own before they leave, with its job begun (`Marked`, for a
/// sending whose outcome comes later), or stamps them with the order file that it writes (`WithFile`).
enum class Claim { Marked, WithFile };

/// Whether the run's order counts up the access row's order id once the maker has it.
enum class OrderId { Counted, Kept };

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
    run.job =
        beginMakerOrder(view.session, free, maker, orderId == OrderId::Counted ? std::optional(*access) : std::nullopt);
    if (run.job) run.lines = makerOrderOf(*run.job).lines;
  } else {
    for (const Row<Bestell>& line : view.session.rows<Bestell>(free).all()) run.lines.push_back(line.recno());
  }
  run.orders = ordersOf(view.session, run.lines);
  run.count = qint64(run.lines.size());
  if (run.count == 0) {
    warn(scope.nothingToSend);
    return {};
  }
  // An answer of an earlier run must not be taken for this one's.
  archiveRunFile(run, "response.xml", archiveName("response_old", now()));
  return run;
}

B2BOrderComponent::Properties properties(const DeskView& view, const OrderRun& run, const QString& maker,
                                         const QString& messageType) {
  return orderProperties(run.access, view.filter.branch, view.markScope, run.folder, maker, messageType);
}

/// Settles the run's job as its sending answered: done, its lines are stamped as ordered (a stamp that fails says
/// that they went out and which to mark); refused, they are given back and the user reads why; in doubt, the user is
/// asked about them by name at once.
void settleRun(DeskView& view, const OrderRun& run, const StepResult& result) {
  (void)outbox::finishWith(view.session, *run.job, result, deskUser());
  view.refresh();
  if (result.state == StepState::Refused && !result.why.isEmpty()) warn(result.why);
}

/// A sending that reached the maker surely is settled done.
void stampTransmitted(DeskView& view, const OrderRun& run) { settleRun(view, run, {StepState::Done}); }

/// Settles a sending that did not reach the maker surely: refused, its lines are released and the user reads why; in
/// doubt, the user is asked about them by name.
void settleUnsent(DeskView& view, const OrderRun& run, const QString& maker, const StepResult& result) {
  if (result.state == StepState::InDoubt) {
    settleRun(
        view, run,
        {StepState::InDoubt, "Die Bestellung an " + maker +
                                 " ist abgebrochen, ohne dass bekannt ist, ob sie angekommen ist: " + result.why});
    return;
  }
  settleRun(view, run, result);
}

/// Writes and, when asked, sends the order. A failure says why and writes the maker's error beside the order: the
/// lines are released where the maker surely has nothing, and the user is asked about them where that is in doubt.
StepResult transmit(DeskView& view, const OrderRun& run, B2BOrderComponent& component, bool send) {
  {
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
  }
  if (component.Ergebnis) return {StepState::Done};
  const StepResult result{component.InDoubt ? StepState::InDoubt : StepState::Refused, component.ErgebnisString};
  if (result.state == StepState::Refused && !component.B2BError.isEmpty()) {
    writeFileWhole(run.folder + "sent/errorresponse_" + stampText(now()) + ".txt", component.B2BError.toUtf8());
  }
  settleUnsent(view, run, component.properties.Manufacturer, result);
  return result;
}

/// Asks whether the lines leave the open list, where the program cannot know whether they reached the maker; stamps
/// exactly this run's lines on Yes and releases them otherwise.
void stampOnConfirmation(DeskView& view, const OrderRun& run) {
  settleRun(view, run, {confirm(DELETBEST_LOC) ? StepState::Done : StepState::Refused});
}

/// Zeiss and Synchrony may be sent by the order-id program, which leaves the answer in the folder.
Program orderIdProgram(const QString& maker, const QString& folder) {
  return {programPath("orderid/yol2orderid.exe"), {maker, "SETORDER", folder}};
}

/// Waits for the answer of an outside sender; after eleven seconds the user is asked, each further second, whether
/// to wait on.
bool waitForAnswer(const OrderRun& run) {
  using namespace std::chrono_literals;
  const auto arrived = [&] {
    const std::optional<Folder> exchange = run.exchange();
    return exchange && exchange->hasFile("response.xml");
  };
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

/// Sends the order mail; the order file goes to "sent" once the mail is out. A mail server that had the whole mail and
/// never answered leaves the lines in doubt, asked about by name.
StepResult mailOrder(DeskView& view, const OrderRun& run, const QString& maker) {
  const StepResult sent = stepOf(sendShopMail(orderMail(view, run, maker)));
  if (sent.state != StepState::Done) {
    settleUnsent(
        view, run, maker,
        {sent.state, sent.state == StepState::Refused ? QString(EMAILNOSEND_LOC) + "\r\n" + sent.why : sent.why});
    return sent;
  }
  archiveRunFile(run, "data.xml", archiveName("data", now()));
  archiveRunFile(run, "response.xml", archiveName("response", now()));
  return sent;
}

/// Sends the lines of the tab's maker that the desk lists: by its web service, by mail or by the order-id program.
/// They are stamped once the sending is known to have reached the maker; where that stays open, the user is asked.
void orderexecute(DeskView& view, const B2BChannel& channel) {
  const Program program = orderIdProgram(channel.maker, resolveFolder(oSettings.*channel.folder));
  const bool byProgram = channel.byOrderIdProgram && !findProgram(program).isEmpty();
  const bool byMail = !channel.address;
  const std::optional<OrderRun> run = startRun(view, channel.maker, oSettings.*channel.folder, {}, Claim::Marked,
                                               !byProgram && !byMail ? OrderId::Counted : OrderId::Kept);
  if (!run) return;
  B2BExchange component(view.session, channel.address ? QUrl(oSettings.*channel.address) : QUrl(), run->lines,
                        channel.address ? b2bAddressSetting(channel.maker, channel.address) : QString());
  component.properties = properties(view, *run, channel.maker, messageTypeOf(channel));
  if (channel.byOrderIdProgram) component.properties.DistributorsOrderId = run->access[LiefGl::kdnum].trimmed();
  if (transmit(view, *run, component, !byProgram && !byMail).state != StepState::Done) return;
  if (byMail && mailOrder(view, *run, channel.maker).state != StepState::Done) return;
  bool answered = !byProgram;
  if (byProgram) {
    try {
      startProgram(program);
    } catch (const Error&) {
      settleRun(view, *run, {StepState::Refused});
      throw;
    }
    answered = waitForAnswer(*run);
  }
  if (const std::optional<Folder> exchange = run->exchange(); exchange && exchange->hasFile("response.xml")) {
    showConfirmations(readOrderResponse(view.session, *exchange, "response.xml", channel.maker));
    const QDateTime moment = now();
    archiveExchangeFile(*exchange, "response.xml", archiveName("response", moment));
    archiveExchangeFile(*exchange, "data.xml", archiveName("data", moment));
  }
  if (!answered) {
    settleRun(view, *run,
              {StepState::InDoubt, "Das Bestellprogramm hat keine Antwort hinterlassen; ob es die Bestellung an " +
                                       channel.maker + " übermittelt hat, ist nicht bekannt."});
    return;
  }
  warn(QString::number(run->count) + " " + EIN_LOC);
  stampTransmitted(view, *run);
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
  if (!run) return;
  B2BExchange component(view.session, QUrl(oSettings.B2BAddressMPO), run->lines,
                        b2bAddressSetting("MPO", &Settings::B2BAddressMPO));
  component.properties = properties(view, *run, "MPO", messageType);
  component.properties.CustomersOrderId = run->access[LiefGl::orderid].trimmed();
  component.properties.DistributorsOrderId = run->access[LiefGl::kdnum].trimmed();
  if (transmit(view, *run, component, messageType == "ORDER").state != StepState::Done) return;
  if (messageType != "ORDER") {
    warn(QString::number(run->count) + " " + MPOEIN_LOC);
    return stampOnConfirmation(view, *run);
  }
  MakerResult result{{}, "no answer"};
  if (const std::optional<Folder> exchange = run->exchange(); exchange && exchange->hasFile("response.xml")) {
    result = readMakerResult(*exchange, "response.xml");
    const QString stamp = "MPO_" + stampText(now()) + "_";
    copyExchangeFile(*exchange, "response.xml", stamp + "response.xml");
    copyExchangeFile(*exchange, "data.xml", stamp + "data.xml");
  }
  if (result.code != "200") {
    settleRun(view, *run, {StepState::Refused, result.description});
    return;
  }
  warn(QString::number(run->count) + " " + MPOEIN_LOC);
  stampTransmitted(view, *run);
}

/// Answer and order file of an Essilor run go into "sent", answer first.
void archiveEssilorFiles(const OrderRun& run) {
  const QDateTime moment = now();
  archiveRunFile(run, "response.xml", archiveName("response", moment));
  archiveRunFile(run, "b2boptic2essilor.xml", archiveName("b2boptic2essilor", moment));
}

/// The user finishes the order in Essilor's web portal; it is stamped once the portal's confirmation has come.
void essilorPortalOrder(DeskView& view, const OrderRun& run, B2BOrderComponent& component) {
  // The address comes from outside: only a web page goes to the browser.
  if (!isWebAddress(component.OpsysUrl)) {
    settleRun(view, run,
              {StepState::Refused, "Das Essilor-Portal hat keine gültige Adresse der Bestellung gesandt:\r" +
                                       component.OpsysUrl.left(200)});
    return;
  }
  QGuiApplication::clipboard()->setText(component.OpsysUrl);
  openAddress(component.OpsysUrl);
  component.GetResponse();
  const std::optional<Folder> exchange = run.exchange();
  if (!exchange || !exchange->hasFile("response.xml")) {
    // The user may still finish it in the portal.
    settleRun(view, run,
              {StepState::InDoubt,
               "Das Essilor-Portal hat die Bestellung noch nicht bestätigt; sie kann dort "
               "noch abgeschlossen werden."});
    return;
  }
  if (const std::optional<OrderConfirmation> confirmation = readPortalResponse(*exchange, "response.xml")) {
    showConfirmations({*confirmation});
  }
  archiveEssilorFiles(run);
  stampTransmitted(view, run);
}

/// Essilor takes every open line of the branch in the mark filter, listed or not, through its web service or portal.
void essilororder(DeskView& view) {
  const RunScope scope{deskCondition({.page = DeskPage::Electronic}), "Es sind keine Daten zur Bestellung vorhanden!"};
  const std::optional<OrderRun> run =
      startRun(view, "ESSILOR", oSettings.EssiAustria, scope, Claim::Marked, OrderId::Counted);
  if (!run) return;
  B2BExchange component(view.session, QUrl(oSettings.B2BAddressEssilor), run->lines,
                        b2bAddressSetting("ESSILOR", &Settings::B2BAddressEssilor));
  component.properties = properties(view, *run, "ESSILOR", oSettings.essilorOrderMsgType);
  B2BOrderComponent::Properties& given = component.properties;
  given.OutputFile = run->folder + "b2boptic2essilor.xml";
  given.DistributorsOrderId = run->access[LiefGl::kdnum].trimmed();
  given.DistributorsOrderId2 = run->access[LiefGl::kdnum2].trimmed();
  given.Password2 = unseal(run->access[LiefGl::liefpass2]).value_or(QString()).trimmed();
  given.supplier = run->access[LiefGl::supplier].trimmed();
  given.RefId = given.supplier;
  given.webopsys = run->access[LiefGl::webopsys];
  if (transmit(view, *run, component, true).state != StepState::Done) return;
  if (given.webopsys) return essilorPortalOrder(view, *run, component);
  if (const std::optional<Folder> exchange = run->exchange(); exchange && exchange->hasFile("response.xml")) {
    showConfirmations(readOrderResponse(view.session, *exchange, "response.xml", "ESSILOR", 1));
    archiveEssilorFiles(*run);
  }
  stampTransmitted(view, *run);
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
      return std::vector<OrderFile>{{sender + "b2boptic2hoya.xml", order},
                                    {sender + "HoyaIlinkDaemon.ini", {}, hoyaOrderWaits, settings}};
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
  const std::optional<Folder> ilink = Folder::at(sender + "b2bOptic2HoyaIlink");
  if (ilink && ilink->hasFile("b2bOpticInfo.xml")) {
    const QString stamp = stampText(now());
    const Folder exchange = Folder::made(run->folder);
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
      const std::optional<Folder> glasses = folder.isEmpty() ? std::nullopt : Folder::at(folder);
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
