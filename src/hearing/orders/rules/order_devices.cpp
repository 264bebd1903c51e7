#include "hearing/orders/rules/order_devices.h"

#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/typed_change.h"
#include "hearing/orders/rules/device_sale.h"
#include "stock/lookup/rules/article_lookup.h"

namespace hearing {
namespace {

using Article = HearingAidArticle;

std::vector<Assignment> articleData(const HearingAidFields& fields, const Row<Article>& article) {
  return {
      fields.text.to(joinFilled({article[Article::hg_marke], article[Article::hg_model], article[Article::hg_bez]})),
      fields.kind.to(article[Article::hg_art]),
      fields.brand.to(article[Article::hg_marke]),
      fields.model.to(article[Article::hg_model]),
      fields.description.to(article[Article::hg_bez]),
      fields.battery.to(article[Article::hg_batt]),
      fields.colour.to(article[Article::hg_farbe]),
      fields.supplier.to(article[Article::hg_lief]),
      fields.pdfFile.to(article[Article::pdffile]),
      fields.tariffPosition.to(article[Article::kkposnr]),
      fields.price.to(article[Article::hg_vk]),
      fields.netPurchasePrice.to(article[Article::hg_ek])};
}

bool hasState(const Row<Hggeraet>& device, const QString& state) {
  return device[Hggeraet::hg_retour].trimmed().compare(state, Qt::CaseInsensitive) == 0;
}

bool isWithOtherThan(const Row<Hggeraet>& device, qint64 lf_nr) {
  const qint64 holder = device[Hggeraet::lf_nr];
  return holder != 0 && holder != lf_nr;
}

void book(Session& session, Row<Hggeraet>& device, DeviceEvent event, const Row<Hgauftr>& order, Side side) {
  device.assign(changeStamp());
  // Every caller holds the device in its transaction.
  session.update(device);
  AddToHgHistorie(session, event, device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
}

/// The order as it is stored, held in the open transaction.
Row<Hgauftr> heldOrder(Session& session, qint64 lf_nr) {
  auto order = session.rows<Hgauftr>(Hgauftr::lf_nr == lf_nr).firstHeld();
  if (!order) throw goneMeanwhile();
  return *order;
}

/// Books the device that the side of the held order names back into stock, and takes its number out of the order.
void giveBack(Session& session, Row<Hgauftr>& order, Side side) {
  const HearingAidFields& fields = hearingAidFields(side);
  // Held before it is asked whose it is: another workstation may be giving it to another order.
  auto device = deviceOfSerialNumber(session, order[fields.number], order[Hgauftr::lf_nr], DeviceRead::Held);
  // A copied order names a device that belongs to another one.
  if (device && !isWithOtherThan(*device, order[Hgauftr::lf_nr])) {
    device->assign(emptied({Hggeraet::kd_nr, Hggeraet::lf_nr, Hggeraet::hg_name, Hggeraet::hg_vkdat}));
    book(session, device->set(Hggeraet::hg_retour, "auf Lager"), DeviceEvent::BackInStock, order, side);
  }
  order.assign(emptied({fields.number, fields.state}));
}

}  // namespace

bool isWithAnotherOrder(const Row<Hggeraet>& device, qint64 lf_nr) {
  return isWithOtherThan(device, lf_nr) && !hasState(device, "auf Lager");
}

bool isSoldWithAnotherOrder(const Row<Hggeraet>& device, qint64 lf_nr) {
  return isWithOtherThan(device, lf_nr) && (device[Hggeraet::hg_vkdat].isValid() || hasState(device, "verkauft"));
}

bool isSoldWith(const Row<Hggeraet>& device, qint64 lf_nr) {
  return device[Hggeraet::lf_nr] == lf_nr && device[Hggeraet::hg_vkdat].isValid() && hasState(device, "verkauft");
}

QString deviceWhereabouts(const Row<Hggeraet>& device) {
  const qint64 order = device[Hggeraet::lf_nr];
  return joinFilled({device[Hggeraet::hg_retour], order == 0 ? QString() : "Auftrag " + QString::number(order),
                     device[Hggeraet::hg_name]},
                    ", ");
}

QString withAnotherOrderText(const Row<Hggeraet>& device) {
  return "Das Hörgerät " + device[Hggeraet::hg_nr].trimmed() + " ist bereits vergeben (" + deviceWhereabouts(device) +
         "). Es wurde nichts gespeichert; bitte wählen Sie ein anderes Hörgerät.";
}

void takeDevice(Session& session, qint64 lf_nr, Side side, const QString& number) {
  const HearingAidFields& fields = hearingAidFields(side);
  Transaction transaction{session};
  // Held before the devices: the device that goes back is the one that the order holds now.
  Row<Hgauftr> order = heldOrder(session, lf_nr);
  // Held as it is found, so that what another workstation did with the device meanwhile is seen before it is taken.
  Row<Hggeraet> device = stock::stockDeviceForSide(session, number, side);
  const QString serialNumber = device[Hggeraet::hg_nr];
  if (!serialNumber.isEmpty() && serialNumber == order[hearingAidFields(otherSide(side)).number]) {
    throw Refusal("Dieses Hörgerät steht bereits auf der anderen Seite des Auftrags!");
  }
  // The stock list offers only free devices, but any number can be typed.
  if (isWithAnotherOrder(device, lf_nr)) throw Refusal(withAnotherOrderText(device));
  if (order[fields.number] != serialNumber) giveBack(session, order, side);
  device.assign({Hggeraet::kd_nr.to(order[Hgauftr::kd_nr]), Hggeraet::lf_nr.to(lf_nr),
                 Hggeraet::hg_name.to(order[Hgauftr::name]), Hggeraet::hg_retour.to("zur Probe")});
  book(session, device, DeviceEvent::EnteredInOrder, order, side);
  order.assign(articleData(fields, device));
  order.assign({fields.number.to(serialNumber), fields.state.to(device[Hggeraet::hg_retour])});
  session.update(order);
  transaction.commit();
}

void takeCatalogueDevice(const Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number) {
  order.assign(articleData(hearingAidFields(side), stock::catalogueHearingAid(session, number)));
}

void putDeviceBackInStock(Session& session, qint64 lf_nr, Side side) {
  Transaction transaction{session};
  Row<Hgauftr> order = heldOrder(session, lf_nr);
  giveBack(session, order, side);
  if (order.isChanged()) session.update(order);
  transaction.commit();
}

void clearDeviceData(const Cursor<Hgauftr>& order, Side side) {
  const HearingAidFields& fields = hearingAidFields(side);
  order.assign(emptied({fields.number, fields.tariffPosition, fields.price, fields.runningNumber, fields.kind,
                        fields.brand, fields.model, fields.description, fields.battery, fields.colour, fields.pdfFile,
                        fields.text, fields.state}));
}

}  // namespace hearing
