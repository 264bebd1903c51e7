#include "suppliers/desk/windows/electronic_orders.h"

#include <QDir>
#include <QFileInfo>

#include "core/clock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"
#include "suppliers/desk/rules/order_files.h"

namespace suppliers {
namespace {

QString deliveryGlassFolder() { return resolveFolder(oSettings.DeliverGlassPath); }

/// WinGlobe takes the current line into its own order table.
DeskAction winGlobe() {
  return {"cmdOrder", "Winglobe", "Die aktuelle Position an WinGlobe übergeben", [](DeskView& view) {
            if (view.lines.eof()) return;
            guarded([&] { appendWinGlobeOrder(deliveryGlassFolder(), view.lines.row()); });
            view.refresh();
          }};
}

/// A maker whose orders go through the B2B exchange.
struct B2BChannel {
  QStringList tabs;
  QString maker;
  QString caption;
  QString Settings::*folder;
  QString Settings::*address;
};

const B2BChannel b2bChannels[] = {
    {{"ZEISS"}, "ZEISS", "B2B-Zeiss", &Settings::ZeissPath, &Settings::B2BAddressZeiss},
    {{"SYNCHRONY"}, "SYNCHRONY", "B2B-Synchrony", &Settings::SynchronyPath, &Settings::B2BAddressSynchrony},
    {{"AO"}, "AO", "B2B-AO", &Settings::AOPath, &Settings::B2BAddressAO},
    {{"RUPP", "R+H", "FIS"}, "RUPP", "B2B-Rupp", &Settings::RuppPath, &Settings::B2BAddressRupp}};

QString messageType(const QString& maker) {
  if (maker == "ZEISS" || maker == "SYNCHRONY") return oSettings.zeissOrderMsgType;
  return maker == "RUPP" ? oSettings.ruppOrderMsgType : QString("ORDER");
}

/// The last six characters, filled with zeros in front.
QString orderId(const QString& value) { return value.trimmed().rightJustified(6, '0').right(6); }

/// Asks about lines without power; false when the user does not want to order them.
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

void showConfirmations(DeskView& view, const QString& response, const QString& maker) {
  ReportData data;
  std::vector<ReportData> rows;
  for (const OrderConfirmation& confirmation : readOrderResponse(view.session, response, maker)) {
    rows.push_back(ReportData{{"ReferenceNo", confirmation.ReferenceNo},
                              {"ConfirmOrderID", confirmation.ConfirmOrderID},
                              {"OrderStatus", confirmation.OrderStatus},
                              {"Manufakturer", confirmation.Manufakturer},
                              {"OrderName", confirmation.OrderName}});
  }
  data.set("rows", rows);
  printreport(PrintMode::Preview, Report{"response", data});
}

/// Sends the lines of the tab's maker that the desk lists, and stamps them when the user confirms.
void orderexecute(DeskView& view, const B2BChannel& channel) {
  const auto access =
      view.session.find<LiefGl>(LiefGl::lieferant.is(channel.maker) && LiefGl::filiale == view.filter.branch);
  // Without its access row the order would go out under no customer number.
  if (!access) return waitwindow("Lieferant wurde nicht gefunden!");
  const Condition lines = electronicScope(view.list(), view.filter.branch, view.markScope, channel.maker);
  const qint64 count = view.session.rows<Bestell>(lines).count();
  if (count == 0) return warn("Es sind keine Daten zum Versenden vorhanden.");
  if (!orderstamp(view, lines)) return;
  markForOrder(view.session, lines);
  const QString folder = resolveFolder(oSettings.*channel.folder);
  const QString response = folder + "response.xml";
  // An answer of an earlier run must not be taken for this one's.
  archiveExchangeFile(response, archiveName("response_old", now()));

  B2BExchange component(view.session, QUrl(oSettings.*channel.address));
  component.properties = {.Manufacturer = channel.maker,
                          .ShopNumber = view.filter.branch,
                          .OutputDir = folder,
                          .OutputFile = folder + "data.xml",
                          .Sf6Dir = catalogueFolder(*access),
                          .MsgType = messageType(channel.maker),
                          .optMark = view.markScope,
                          .CustomersOrderId = orderId((*access)[LiefGl::orderid]),
                          .DistributorsOrderId = channel.maker == "ZEISS" || channel.maker == "SYNCHRONY"
                                                     ? (*access)[LiefGl::kdnum].trimmed()
                                                     : orderId((*access)[LiefGl::kdnum]),
                          .Password = unseal((*access)[LiefGl::liefpass]).value_or(QString()),
                          .SupplierId = (*access)[LiefGl::supplierid],
                          .SendKommText = (*access)[LiefGl::kommtext].trimmed().toUpper() == "JA"};
  waitwindow("Bitte kurz warten, ich übermittle die Bestelldaten,.........", Wait::Nowait);
  component.CreateOutputFile();
  if (component.Ergebnis) {
    waitwindow("ich sende das Bestellfile...", Wait::Nowait);
    component.SendOutputFile();
  }
  if (!component.Ergebnis) {
    clearOrderMarks(view.session);
    if (!component.B2BError.isEmpty()) {
      writeFileWhole(folder + "b2berror.txt", component.B2BError.toUtf8());
    }
    view.refresh();
    return warn(component.ErgebnisString);
  }
  if (QFileInfo::exists(response)) {
    showConfirmations(view, response, channel.maker);
    const QDateTime moment = now();
    archiveExchangeFile(response, archiveName("response", moment));
    archiveExchangeFile(folder + "data.xml", archiveName("data", moment));
  }
  if (!confirm(
          "Wurden die Bestellungen ordnungsgemäß durchgeführt?\rUnd sollen die Daten als bestellt markiert werden?",
          {})) {
    clearOrderMarks(view.session);
    view.refresh();
    return inform("Vorgang wurde abgebrochen, \res wurden keine Brillengläser als bestellt markiert!", "Info");
  }
  warn(QString::number(count) + " " + EIN_LOC);
  if (confirm(DELETBEST_LOC)) stampElectronic(view.session, lines && Bestell::ordernow == true);
  view.refresh();
}

}  // namespace

std::vector<DeskAction> electronicOrders(const DeskView& view) {
  std::vector<DeskAction> actions;
  const QString folder = deliveryGlassFolder();
  if (view.filter.supplier.isEmpty() && !folder.isEmpty() &&
      QFileInfo::exists(QDir(folder).filePath("auftragwg.dbf"))) {
    actions.push_back(winGlobe());
  }
  const QString tab = view.filter.supplier.trimmed().toUpper();
  for (const B2BChannel& channel : b2bChannels) {
    if (!channel.tabs.contains(tab) || (oSettings.*channel.folder).trimmed().isEmpty()) continue;
    actions.push_back({"cmdOrder", channel.caption, "Die Positionen elektronisch bestellen",
                       [channel](DeskView& view) { orderexecute(view, channel); }});
  }
  return actions;
}

}  // namespace suppliers
