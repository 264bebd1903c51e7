// The sending of a maker's order run, the receiver's own step (`makerOrderReceiver`): it drives the maker's channel
// with what the run's job stores, and answers what became of the order. The web service (an address per maker, or the
// order-id program, which leaves the answer in the folder), the mail, MPO and Essilor with its portal; the desk only
// owes the run and sees the answer. It shows the makers' confirmations and asks what only the user can know, so it is
// enrolled here, beside the desk's windows.

#include <QClipboard>
#include <QGuiApplication>

#include "core/clock.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/outbox/route_step.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "platform/mail.h"
#include "platform/opener.h"
#include "platform/programs.h"
#include "platform/waiting.h"
#include "suppliers/desk/rules/maker_orders.h"
#include "suppliers/desk/rules/order_channels.h"

namespace suppliers {
namespace {

/// A run's order as its job stores it, with the lines that still carry its mark, the maker's access row and the folder
/// of the channel's files.
struct Sending {
  Session& session;
  const MakerOrder& order;
  RunLines lines;
  Row<LiefGl> access;
  QString folder;
  const outbox::User& user;

  /// The folder of the maker's files, where its answer comes; none where it is missing.
  std::optional<Folder> exchange() const { return chosenFolder(folder); }
  QString count() const { return QString::number(lines.size()); }
};

QString stampText(const QDateTime& moment) { return moment.toString("yyyyMMdd_HHmmss"); }

/// Moves the run's file into "sent", where it lies there.
void archiveRunFile(const Sending& run, const QString& name, const QString& archived) {
  if (const std::optional<Folder> exchange = run.exchange()) archiveExchangeFile(*exchange, name, archived);
}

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

/// The maker's exchange for the run's lines, its waits for the server watched as the run's user watches them.
B2BExchange exchangeOf(const Sending& run, const QUrl& address, const QString& addressSetting,
                       const QString& messageType) {
  B2BExchange component(run.session, address, run.lines, addressSetting, run.user.wait);
  component.properties = orderProperties(run.access, run.access[LiefGl::filiale], run.order.scope, run.folder,
                                         run.order.maker, messageType);
  return component;
}

/// What a sending that the maker may have had and never answered says, for the question that names its lines.
StepResult cutOff(const Sending& run, const QString& why) {
  return {StepState::InDoubt, "Die Bestellung an " + run.order.maker +
                                  " ist abgebrochen, ohne dass bekannt ist, ob sie angekommen ist: " + why};
}

/// Writes and, when asked, sends the order. A failure says why and keeps the maker's error beside the order: refused
/// where the maker surely has nothing, in doubt where it may have it.
StepResult transmit(const Sending& run, B2BOrderComponent& component, bool send) {
  component.CreateOutputFile();
  if (component.Ergebnis && send) {
    waitwindow("ich sende das Bestellfile...", Wait::Nowait);
    component.SendOutputFile();
  }
  if (component.Ergebnis) return {StepState::Done};
  if (component.InDoubt) return cutOff(run, component.ErgebnisString);
  if (!component.B2BError.isEmpty()) {
    madeChosenFolder(run.folder + "sent")
        .write("errorresponse_" + stampText(now()) + ".txt", component.B2BError.toUtf8());
  }
  return {StepState::Refused, component.ErgebnisString};
}

/// Waits for the answer of the order-id program; after eleven seconds the user is asked, each further second, whether
/// to wait on.
bool waitForAnswer(const Sending& run) {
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

/// The order as a mail to the maker, with the order file of the maker's folder attached.
Mail orderMail(const Sending& run, const Folder& exchange) {
  const auto firm = run.session.find<Firmen>(Firmen::kurzname.is(run.order.maker));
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
          {{exchange, "data.xml"}}};
}

/// Sends the order mail, its wait for the mail server watched as the run's user watches it; the order file goes to
/// "sent" once the mail is out. A mail server that had the whole mail and never answered leaves the lines in doubt.
StepResult mailOrder(const Sending& run) {
  const std::optional<Folder> exchange = run.exchange();
  if (!exchange) return {StepState::Refused, mailNotSentText(attachmentMissing(run.folder + "data.xml").message())};
  const StepResult sent = stepOf(sendShopMail(orderMail(run, *exchange), run.user.wait));
  if (sent.state == StepState::InDoubt) return cutOff(run, sent.why);
  if (sent.state == StepState::Refused) return {StepState::Refused, mailNotSentText(sent.why)};
  archiveRunFile(run, "data.xml", archiveName("data", now()));
  archiveRunFile(run, "response.xml", archiveName("response", now()));
  return sent;
}

/// Sends the run by the maker's channel: its web service, the mail or the order-id program. Done once the sending is
/// known to have reached the maker; where that stays open, in doubt.
StepResult sendByChannel(const Sending& run, const B2BChannel& channel) {
  const ChannelWay way = wayOf(channel);
  B2BExchange component = exchangeOf(run, channel.address ? QUrl(oSettings.*channel.address) : QUrl(),
                                     channel.address ? b2bAddressSetting(channel.maker, channel.address) : QString(),
                                     messageTypeOf(channel));
  if (channel.byOrderIdProgram) component.properties.DistributorsOrderId = run.access[LiefGl::kdnum].trimmed();
  if (const StepResult written = transmit(run, component, way == ChannelWay::Exchange);
      written.state != StepState::Done)
    return written;
  if (way == ChannelWay::Mail) {
    if (const StepResult mailed = mailOrder(run); mailed.state != StepState::Done) return mailed;
  }
  bool answered = true;
  if (way == ChannelWay::OrderIdProgram) {
    try {
      startProgram(orderIdProgram(channel));
    } catch (const Error& error) {
      return {StepState::Refused, error.message()};
    }
    answered = waitForAnswer(run);
  }
  if (const std::optional<Folder> exchange = run.exchange(); exchange && exchange->hasFile("response.xml")) {
    showConfirmations(readOrderResponse(run.session, *exchange, "response.xml", channel.maker));
    const QDateTime moment = now();
    archiveExchangeFile(*exchange, "response.xml", archiveName("response", moment));
    archiveExchangeFile(*exchange, "data.xml", archiveName("data", moment));
  }
  if (!answered) {
    return {StepState::InDoubt, "Das Bestellprogramm hat keine Antwort hinterlassen; ob es die Bestellung an " +
                                    channel.maker + " übermittelt hat, ist nicht bekannt."};
  }
  return {StepState::Done, run.count() + " " + EIN_LOC};
}

/// MPO either takes the order ("ORDER") or only gets the file written ("CALCULATION"), whose lines leave the open list
/// where the user says that the order went; an order counts once MPO answers "200".
StepResult sendToMpo(const Sending& run) {
  const QString messageType = oSettings.mpoOrderMsgType.trimmed().toUpper();
  if (messageType != "ORDER" && messageType != "CALCULATION")
    return {StepState::Refused, "mpoOrderMsgType muss 'ORDER' oser 'CALCULATION' sein!"};
  B2BExchange component =
      exchangeOf(run, QUrl(oSettings.B2BAddressMPO), b2bAddressSetting("MPO", &Settings::B2BAddressMPO), messageType);
  component.properties.CustomersOrderId = run.access[LiefGl::orderid].trimmed();
  component.properties.DistributorsOrderId = run.access[LiefGl::kdnum].trimmed();
  if (const StepResult written = transmit(run, component, messageType == "ORDER"); written.state != StepState::Done)
    return written;
  if (messageType != "ORDER") {
    run.user.tell(run.count() + " " + MPOEIN_LOC);
    // The program cannot know whether the order went: the user says so.
    return {confirm(DELETBEST_LOC) ? StepState::Done : StepState::Refused};
  }
  MakerResult result{{}, "no answer"};
  if (const std::optional<Folder> exchange = run.exchange(); exchange && exchange->hasFile("response.xml")) {
    result = readMakerResult(*exchange, "response.xml");
    const QString stamp = "MPO_" + stampText(now()) + "_";
    copyExchangeFile(*exchange, "response.xml", stamp + "response.xml");
    copyExchangeFile(*exchange, "data.xml", stamp + "data.xml");
  }
  if (result.code != "200") return {StepState::Refused, result.description};
  return {StepState::Done, run.count() + " " + MPOEIN_LOC};
}

/// Answer and order file of an Essilor run go into "sent", answer first.
void archiveEssilorFiles(const Sending& run) {
  const QDateTime moment = now();
  archiveRunFile(run, "response.xml", archiveName("response", moment));
  archiveRunFile(run, "b2boptic2essilor.xml", archiveName("b2boptic2essilor", moment));
}

/// The user finishes the order in Essilor's web portal; it is done once the portal's confirmation has come.
StepResult essilorPortalOrder(const Sending& run, B2BOrderComponent& component) {
  // The address comes from outside: only a web page goes to the browser.
  if (!isWebAddress(component.OpsysUrl)) {
    return {StepState::Refused,
            "Das Essilor-Portal hat keine gültige Adresse der Bestellung gesandt:\r" + component.OpsysUrl.left(200)};
  }
  QGuiApplication::clipboard()->setText(component.OpsysUrl);
  openAddress(component.OpsysUrl);
  component.GetResponse();
  const std::optional<Folder> exchange = run.exchange();
  if (!exchange || !exchange->hasFile("response.xml")) {
    // The user may still finish it in the portal.
    return {StepState::InDoubt,
            "Das Essilor-Portal hat die Bestellung noch nicht bestätigt; sie kann dort noch abgeschlossen werden."};
  }
  if (const std::optional<OrderConfirmation> confirmation = readPortalResponse(*exchange, "response.xml")) {
    showConfirmations({*confirmation});
  }
  archiveEssilorFiles(run);
  return {StepState::Done};
}

/// Essilor takes the run through its web service, or its portal, where the user finishes the order.
StepResult sendToEssilor(const Sending& run) {
  B2BExchange component =
      exchangeOf(run, QUrl(oSettings.B2BAddressEssilor), b2bAddressSetting("ESSILOR", &Settings::B2BAddressEssilor),
                 oSettings.essilorOrderMsgType);
  B2BOrderComponent::Properties& given = component.properties;
  given.OutputFile = run.folder + "b2boptic2essilor.xml";
  given.DistributorsOrderId = run.access[LiefGl::kdnum].trimmed();
  given.DistributorsOrderId2 = run.access[LiefGl::kdnum2].trimmed();
  given.Password2 = unseal(run.access[LiefGl::liefpass2]).value_or(QString()).trimmed();
  given.supplier = run.access[LiefGl::supplier].trimmed();
  given.RefId = given.supplier;
  given.webopsys = run.access[LiefGl::webopsys];
  if (const StepResult sent = transmit(run, component, true); sent.state != StepState::Done) return sent;
  if (given.webopsys) return essilorPortalOrder(run, component);
  if (const std::optional<Folder> exchange = run.exchange(); exchange && exchange->hasFile("response.xml")) {
    showConfirmations(readOrderResponse(run.session, *exchange, "response.xml", "ESSILOR", 1));
    archiveEssilorFiles(run);
  }
  return {StepState::Done};
}

/// The folder of the maker's channel, as the workstation keeps it now.
QString folderOf(const TabOrder& channel) {
  switch (channel.way) {
    case TabOrder::Essilor: return resolveFolder(oSettings.EssiAustria);
    case TabOrder::Mpo: return resolveFolder(oSettings.MPOPath);
    case TabOrder::Exchange: return resolveFolder(oSettings.*channel.channel->folder);
    default: return {};
  }
}

/// Sends the run's order by its maker's channel, with what its job stores and the maker's access row.
StepResult sendMakerOrder(Session& session, const outbox::Job&, const MakerOrder& order, const outbox::User& user) {
  const TabOrder channel = tabOrder(order.maker);
  const std::optional<Row<LiefGl>> access = order.access != 0 ? session.findRecno<LiefGl>(order.access) : std::nullopt;
  // Without its access row the order would go out under no customer number.
  if (!access) return {StepState::Refused, "Lieferant wurde nicht gefunden!"};
  const Sending run{session, order, heldLines(session, order), *access, folderOf(channel), user};
  if (run.folder.isEmpty()) {
    return {StepState::Refused, QString("Die elektronische Bestellung an %1 ist nicht eingerichtet.").arg(order.maker)};
  }
  // An answer of an earlier run must not be taken for this one's.
  archiveRunFile(run, "response.xml", archiveName("response_old", now()));
  switch (channel.way) {
    case TabOrder::Essilor: return sendToEssilor(run);
    case TabOrder::Mpo: return sendToMpo(run);
    default: return sendByChannel(run, *channel.channel);
  }
}

[[maybe_unused]] const bool enrolled = outbox::enroll(makerOrderKind, makerOrderReceiver(sendMakerOrder));

}  // namespace
}  // namespace suppliers
