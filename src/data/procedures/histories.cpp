/*
 * Writes the log entries for customers and hearing devices. AddToKHistorie inserts its row
 * directly. The two AddToHgHistorie variants first build a row from a device or an article, then
 * hand it to store, which adds the order, the customer and today's date and inserts it.
 */
#include "data/procedures/histories.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"

namespace {

// The code carries the side too, so a carried payment is "3" on the right and "4" on the left;
// only BackInStock has one code for both.
QString eventCode(DeviceEvent event, Side side) {
  const bool right = side == Side::Right;
  switch (event) {
    case DeviceEvent::PaymentEntered: return right ? "1" : "2";
    case DeviceEvent::PaymentCarried: return right ? "3" : "4";
    case DeviceEvent::EnteredInOrder: return right ? "5RE" : "5LI";
    case DeviceEvent::BackInStock: return "6";
    case DeviceEvent::OrderCompleted: return right ? "12" : "13";
    case DeviceEvent::OnTrial: return right ? "16" : "17";
  }
  return {};
}

QString eventText(AccessoryEvent event) {
  switch (event) {
    case AccessoryEvent::Booked: return "zugebucht";
    case AccessoryEvent::Removed: return "entfernt";
    case AccessoryEvent::BackInStock: return "zurück auf Lager";
  }
  return {};
}

// The entry is taken by value, so completing it leaves the caller's row alone. Name and birth date
// are copied from the customer as they are now. If `kd_nr` has no customer row, both fields stay
// as the caller left them and the entry is still inserted.
void store(Session& session, Row<Hghistorie> entry, qint64 kd_nr, qint64 lf_nr) {
  entry.assign({Hghistorie::kd_nr.to(kd_nr), Hghistorie::lf_nr.to(lf_nr), Hghistorie::hg_exdat.to(today())});
  if (const auto found = session.find<Stamm>(Stamm::kd_nr == kd_nr)) {
    const Row<Stamm>& customer = *found;
    entry.set(Hghistorie::kommiss,
              joinFilled({customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::titel]}));
    entry.set(Hghistorie::gebdat, customer[Stamm::gebdat]);
  }
  session.insert(entry);
}

}  // namespace

void AddToKHistorie(Session& session, qint64 kd_nr, qint64 lf_nr, CustomerEvent event, const QString& remark) {
  if (kd_nr <= 0) return;
  // `hist_id` holds the enum's number as text, "100080" for SmsSent. LensDataCleared is logged
  // with an empty user, the other events under SuperUserName.
  session.insert(Row<Khistorie>(
      {Khistorie::kd_nr.to(kd_nr), Khistorie::lf_nr.to(lf_nr), Khistorie::hist_id.to(QString::number(int(event))),
       Khistorie::user.to(event == CustomerEvent::LensDataCleared ? "" : oSettings.SuperUserName),
       Khistorie::datum.to(today()), Khistorie::zeit.to(timeText()), Khistorie::zutext.to(remark)}));
}

void AddToHgHistorie(Session& session, DeviceEvent event, const Row<Hggeraet>& device, Side side, qint64 kd_nr,
                     qint64 lf_nr, const QString& replacedDevice) {
  Row<Hghistorie> entry;
  // `recid` is left out so that the entry doesn't take over the device's own id.
  entry.copyFrom(device, {Hghistorie::recid});
  // Has to follow copyFrom, so that these values win over anything copied into the same fields.
  entry.assign(
      {Hghistorie::event_code.to(eventCode(event, side)), Hghistorie::seite.to(side == Side::Right ? "re" : "li"),
       Hghistorie::hg_abdat.to(device[Hggeraet::hg_vkdat]), Hghistorie::hg_zudat.to(device[Hggeraet::hg_ekdat]),
       Hghistorie::hgkom.to(device[Hggeraet::komorstw]), Hghistorie::hgnrzuvor.to(replacedDevice.trimmed())});
  store(session, entry, kd_nr, lf_nr);
}

void AddToHgHistorie(Session& session, AccessoryEvent event, const Row<Artikel>& article, qint64 kd_nr, qint64 lf_nr) {
  if (isBlank(article[Artikel::ger_nr])) return;
  // The three events share one code, so their text is kept as the reason.
  Row<Hghistorie> entry({Hghistorie::event_code.to("1"), Hghistorie::grund.to(eventText(event)),
                         Hghistorie::hg_retour.to("aufgenommem"), Hghistorie::seite.to("bs")});
  // These fields don't overlap with those set above, so the code, reason and side stay as they
  // are.
  entry.assign(accessoryHistoryFields(article));
  store(session, entry, kd_nr, lf_nr);
}

// Answers assignments, not a row, so that they can be added to an entry already begun. Event,
// side, order and customer are left to the caller.
std::vector<Assignment> accessoryHistoryFields(const Row<Artikel>& article) {
  return {Hghistorie::hg_nr.to(article[Artikel::ger_nr].trimmed()), Hghistorie::hg_art.to("TECH"),
          Hghistorie::hg_lief.to(article[Artikel::handler]),        Hghistorie::hg_marke.to(article[Artikel::gruppe]),
          Hghistorie::hg_model.to(article[Artikel::artikel]),       Hghistorie::hg_bez.to(article[Artikel::bez]),
          Hghistorie::hg_abdat.to(article[Artikel::ab_dat]),        Hghistorie::hg_zudat.to(article[Artikel::zu_dat])};
}
