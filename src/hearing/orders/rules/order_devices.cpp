#include "hearing/orders/rules/order_devices.h"

#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/hearing_aid_fields.h"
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

void book(Session& session, Row<Hggeraet>& device, DeviceEvent event, const Cursor<Hgauftr>& order, Side side) {
  device.assign(changeStamp());
  // Every caller holds the device in its transaction.
  session.update(device);
  AddToHgHistorie(session, event, device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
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

void takeDevice(Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number) {
  const HearingAidFields& fields = hearingAidFields(side);
  Transaction transaction{session};
  // Held as it is found, so that what another workstation did with the device meanwhile is seen before it is taken.
  Row<Hggeraet> device = stock::stockDeviceForSide(session, number, side);
  const QString serialNumber = device[Hggeraet::hg_nr];
  if (!serialNumber.isEmpty() && serialNumber == order[hearingAidFields(otherSide(side)).number]) {
    throw Refusal("Dieses Hörgerät steht bereits auf der anderen Seite des Auftrags!");
  }
  // The stock list offers only free devices, but any number can be typed.
  if (isWithAnotherOrder(device, order[Hgauftr::lf_nr])) throw Refusal(withAnotherOrderText(device));
  if (order[fields.number] != serialNumber) putDeviceBackInStock(session, order, side);
  device.assign({Hggeraet::kd_nr.to(order[Hgauftr::kd_nr]), Hggeraet::lf_nr.to(order[Hgauftr::lf_nr]),
                 Hggeraet::hg_name.to(order[Hgauftr::name]), Hggeraet::hg_retour.to("zur Probe")});
  book(session, device, DeviceEvent::EnteredInOrder, order, side);
  // Forced: the device's data, from the device held in this transaction.
  storeNow(order, articleData(fields, device));
  storeNow(order, {fields.number.to(serialNumber), fields.state.to(device[Hggeraet::hg_retour])});
  transaction.commit();
}

void takeCatalogueDevice(const Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number) {
  order.assign(articleData(hearingAidFields(side), stock::catalogueHearingAid(session, number)));
}

void putDeviceBackInStock(Session& session, const Cursor<Hgauftr>& order, Side side) {
  const HearingAidFields& fields = hearingAidFields(side);
  Transaction transaction{session};
  // Held before it is asked whose it is: another workstation may be giving it to another order.
  auto device = deviceOfSerialNumber(session, order[fields.number], order[Hgauftr::lf_nr], DeviceRead::Held);
  // A copied order names a device that belongs to another one.
  if (device && !isWithOtherThan(*device, order[Hgauftr::lf_nr])) {
    device->assign(emptied({Hggeraet::kd_nr, Hggeraet::lf_nr, Hggeraet::hg_name, Hggeraet::hg_vkdat}));
    book(session, device->set(Hggeraet::hg_retour, "auf Lager"), DeviceEvent::BackInStock, order, side);
  }
  // Forced: the order gives the device up, which it held, if any.
  storeNow(order, emptied({fields.number, fields.state}));
  transaction.commit();
}

void clearDeviceData(const Cursor<Hgauftr>& order, Side side) {
  const HearingAidFields& fields = hearingAidFields(side);
  order.assign(emptied({fields.number, fields.tariffPosition, fields.price, fields.runningNumber, fields.kind,
                        fields.brand, fields.model, fields.description, fields.battery, fields.colour, fields.pdfFile,
                        fields.text, fields.state}));
}

}  // namespace hearing
