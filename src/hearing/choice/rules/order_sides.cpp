/*
 * Copies a chosen device or ear mould into one side of an order and later writes the stock changes
 * together with the order. The take functions change only the order's pending fields and finish by
 * rebuilding the side's summary text. saveOrderDevices then returns replaced devices to stock,
 * gives the new ones to the order with a history entry, and stores the order last. All of it runs
 * in one transaction, so a refusal at any step leaves both stock and order as they were.
 */
#include "hearing/choice/rules/order_sides.h"

#include "core/clock.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/typed_change.h"
#include "hearing/choice/rules/choice_lists.h"
#include "hearing/orders/rules/device_sale.h"
#include "hearing/orders/rules/order_devices.h"
#include "hearing/orders/rules/order_ear_moulds.h"

namespace hearing {
namespace {

using A = HearingAidArticle;

// Blank values are left out before joining, so a gap leaves no doubled separator: " Ring ", "" and
// "glatt" give "Ring, glatt".
QString summary(const QStringList& values, const QString& separator) {
  QStringList filled;
  for (const QString& value : values) {
    if (!value.trimmed().isEmpty()) filled << value.trimmed();
  }
  return filled.join(separator);
}

/// Whether the device still belongs to whom it belonged when the list showed it.
bool isAsChosen(const Row<Hggeraet>& device, const Row<Hggeraet>& chosen) {
  // Compares only the columns that tell who has the device and in what state; a changed price, for
  // example, is no obstacle. The status is trimmed on both sides so that padding does not count as
  // a change.
  return device[Hggeraet::kd_nr] == chosen[Hggeraet::kd_nr] && device[Hggeraet::lf_nr] == chosen[Hggeraet::lf_nr] &&
         device[Hggeraet::hg_retour].trimmed() == chosen[Hggeraet::hg_retour].trimmed() &&
         device[Hggeraet::hg_vkdat] == chosen[Hggeraet::hg_vkdat] &&
         device[Hggeraet::retour] == chosen[Hggeraet::retour];
}

// An absent device means that its row was deleted. Otherwise the present row, not the chosen one,
// supplies the details of where it went.
QString takenMeanwhileText(const Row<Hggeraet>& chosen, const std::optional<Row<Hggeraet>>& device) {
  QString text =
      "Das Hörgerät " + chosen[Hggeraet::hg_nr].trimmed() + " wurde inzwischen an einem anderen Arbeitsplatz ";
  if (!device) {
    text += "aus dem Lager gelöscht.";
  } else {
    const QString details = deviceWhereabouts(*device);
    text += "vergeben" + (details.isEmpty() ? QString() : " (" + details + ")") + '.';
  }
  return text + " Es wurde nichts gespeichert; bitte wählen Sie ein anderes Hörgerät.";
}

/// The device that saving gives to the side, held. One that was taken from the list must still be as it was shown.
std::optional<Row<Hggeraet>> deviceToGive(const Session& session, const Cursor<Hgauftr>& order, Side side,
                                          const DeviceChanges& changes) {
  const QString number = order[hearingAidFields(side).number].trimmed();
  const auto& chosen = changes.chosen[int(side)];
  // The chosen row counts only while the order still carries its number. If the user typed another
  // number over it, the typed number decides.
  if (!chosen || (*chosen)[Hggeraet::hg_nr].trimmed() != number) {
    // A typed number may name any device.
    auto device = deviceOfSerialNumber(session, number, order[Hgauftr::lf_nr], DeviceRead::Held);
    // An unknown number is not refused: the empty result is returned, and the caller then leaves
    // the stock alone for this side.
    if (device && isWithAnotherOrder(*device, order[Hgauftr::lf_nr])) throw Refusal(withAnotherOrderText(*device));
    return device;
  }
  // Held by its record number before it is compared, so that the comparison applies to the very
  // row that is written afterwards.
  auto device = session.hold<Hggeraet>(chosen->recno());
  if (!device || !isAsChosen(*device, *chosen)) throw Refusal(takenMeanwhileText(*chosen, device));
  return device;
}

/// What a stock device and a catalogue type share.
std::vector<Assignment> articleData(const HearingAidFields& side, const Row<HearingAidArticle>& article) {
  // Taking an article always puts the side on "zur Probe"; a sale has to be entered afterwards.
  // Because the parameter is the shared article row, the memo gets the 17 lines of the type even
  // for a stock device.
  return {side.supplier.to(article[A::hg_lief]),
          side.tariffPosition.to(article[A::kkposnr]),
          side.kind.to(article[A::hg_art]),
          side.brand.to(article[A::hg_marke]),
          side.model.to(article[A::hg_model]),
          side.description.to(article[A::hg_bez].trimmed()),
          side.battery.to(article[A::hg_batt]),
          side.price.to(article[A::hg_vk]),
          side.pdfFile.to(article[A::pdffile]),
          side.state.to("zur Probe"),
          side.memo.to(technicalData(article).join("\r"))};
}

}  // namespace

QString deviceSummary(const Cursor<Hgauftr>& order, Side side) {
  const HearingAidFields& device = hearingAidFields(side);
  return summary(
      {order[device.kind], order[device.brand], order[device.model], order[device.description], order[device.colour]},
      " ");
}

QString earMouldSummary(const Cursor<Hgauftr>& order, Side side) {
  const EarMouldFields& mould = earMouldFields(side);
  return summary({order[mould.form], order[mould.material], order[mould.specialVersion], order[mould.colour],
                  order[mould.vent], order[mould.horn], order[mould.surface], order[mould.canalPart],
                  order[mould.waxGuard], order[mould.soundDelivery]},
                 ", ");
}

// Reads the order's present fields, so it has to run after they are assigned; otherwise the text
// would describe the previous device.
void sethoer(const Cursor<Hgauftr>& order, Side side) {
  order.set(hearingAidFields(side).text, deviceSummary(order, side));
}

void setotoplast(const Cursor<Hgauftr>& order, Side side) {
  order.set(earMouldFields(side).text, earMouldSummary(order, side));
}

bool isOnOtherSide(const Cursor<Hgauftr>& order, Side side, const Row<Hggeraet>& device) {
  const QString other = order[hearingAidFields(otherSide(side)).number].trimmed();
  // An empty number on the other side is no match, since a catalogue device taken there has none.
  return !other.isEmpty() && other == device[Hggeraet::hg_nr].trimmed();
}

std::optional<Row<Hggeraet>> deviceToReplace(const Session& session, const Cursor<Hgauftr>& order, Side side) {
  const HearingAidFields& fields = hearingAidFields(side);
  // Without a summary text the side describes no device, so the number is not even looked up.
  // Nothing is written here, hence the plain read without a hold.
  if (isBlank(order[fields.text])) return std::nullopt;
  return deviceOfSerialNumber(session, order[fields.number], order[Hgauftr::lf_nr], DeviceRead::Stored);
}

void takeStockDevice(const Cursor<Hgauftr>& order, Side side, const Row<Hggeraet>& device) {
  const HearingAidFields& fields = hearingAidFields(side);
  order.assign(articleData(fields, device));
  // These three come from the single device and are not part of articleData. The colour must be
  // set before sethoer, which includes it in the text.
  order.assign({fields.number.to(device[Hggeraet::hg_nr]), fields.runningNumber.to(device[Hggeraet::lfs_nr]),
                fields.colour.to(device[A::hg_farbe])});
  sethoer(order, side);
}

void takeCatalogueDevice(const Cursor<Hgauftr>& order, Side side, const Row<Hgartik>& article) {
  const HearingAidFields& fields = hearingAidFields(side);
  order.assign(articleData(fields, article));
  const QString colour = article[A::hg_farbe].trimmed();
  // The emptied number cuts the link to a stock device, so one taken earlier on this side is not
  // given to the order on saving. A colour left blank in the catalogue becomes "standard".
  order.assign(
      {fields.number.to(""), fields.runningNumber.to(""), fields.colour.to(colour.isEmpty() ? "standard" : colour)});
  sethoer(order, side);
}

void takeEarMouldArticle(const Cursor<Hgauftr>& order, Side side, const Row<Otoartik>& article) {
  using O = Otoartik;
  const EarMouldFields& mould = earMouldFields(side);
  const QString number = QString::number(article[O::art_nr]);
  // Article 1 with position OT01 gives number "1" and position "OT01" in Germany. Elsewhere the
  // position becomes "1" and the number field keeps what it held.
  if (isCountry(Country::Germany)) {
    order.assign({mould.number.to(number), mould.tariffPosition.to(article[O::kkposnr])});
  } else {
    order.set(mould.tariffPosition, number);
  }
  order.set(mould.group, article[O::bez]);
  order.assign(mouldAttributes(mould, article));
  setotoplast(order, side);
}

bool lacksSaleDate(const Session& session, const Cursor<Hgauftr>& order, Side side, const DeviceChanges& changes) {
  // The cheap tests on the order come first; the stock is read only for a changed side whose state
  // names a sale. A number without a stock device gives false, as there is nothing to date.
  if (!changes.numberChanged[int(side)]) return false;
  const HearingAidFields& fields = hearingAidFields(side);
  if (!namesSale(order[fields.state])) return false;
  const auto device = deviceOfSerialNumber(session, order[fields.number], order[Hgauftr::lf_nr], DeviceRead::Stored);
  return device && !(*device)[Hggeraet::hg_vkdat].isValid();
}

void saveOrderDevices(Session& session, const Cursor<Hgauftr>& order, const DeviceChanges& changes) {
  // Spans the devices, the history and the order. A Refusal leaves the function before commit,
  // which undoes the devices already written.
  Transaction transaction{session};
  for (const QString& number : changes.backToStock) {
    auto device = deviceOfSerialNumber(session, number, order[Hgauftr::lf_nr], DeviceRead::Held);
    // One that another order has taken meanwhile stays with it.
    if (!device || isWithAnotherOrder(*device, order[Hgauftr::lf_nr])) continue;
    // Only status and sale date are reset; the customer and order numbers stay on the device.
    session.update(device->set(Hggeraet::hg_retour, "auf Lager").set(Hggeraet::hg_vkdat, QDate()));
  }
  for (const Side side : bothSides) {
    const HearingAidFields& fields = hearingAidFields(side);
    // A side whose number did not change is skipped, so its device keeps its status even if the
    // order's state field was edited.
    auto device = changes.numberChanged[int(side)] ? deviceToGive(session, order, side, changes) : std::nullopt;
    if (!device) continue;
    if (namesSale(order[fields.state])) {
      // Sold as a payment sells it: on the day it was sold already, else today where the window said so.
      const QDate soldOn = (*device)[Hggeraet::hg_vkdat];
      // A date already on the device wins. Without one, soldToday gives today, and if that is not
      // set either, the invalid date is passed on. When sellHeldDevice answers false, the loop
      // goes on without a history entry for this side.
      if (!sellHeldDevice(session, order.record(), *device,
                          soldOn.isValid() || !changes.soldToday[int(side)] ? soldOn : today()))
        continue;
    } else {
      // The status is copied from the order's side, so the device then shows the same state as the
      // order.
      device->assign({Hggeraet::kd_nr.to(order[Hgauftr::kd_nr]), Hggeraet::lf_nr.to(order[Hgauftr::lf_nr]),
                      Hggeraet::hg_name.to(order[Hgauftr::name].trimmed()),
                      Hggeraet::hg_retour.to(order[fields.state])});
      device->assign(changeStamp());
      session.update(*device);
    }
    // The window's entry "16" or "17" with the device's new status, for one that it sells too: the sale's one entry.
    AddToHgHistorie(session, DeviceEvent::OnTrial, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
  }
  // The window read the order when it opened, and no edit mode holds it meanwhile.
  tellingConflict([&] { order.newtableupdate(); },
                  "Der Auftrag " + QString::number(order[Hgauftr::lf_nr]) +
                      " wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts gespeichert; bitte "
                      "schließen Sie das Fenster und wählen Sie die Hörgeräte erneut.");
  // Reached only after the order was stored too. It comes last so that a conflict found there also
  // undoes the device changes made above.
  transaction.commit();
}

}  // namespace hearing
