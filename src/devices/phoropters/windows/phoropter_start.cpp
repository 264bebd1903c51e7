/*
 * Passes the shown customer to the configured phoropter as a side effect of opening a form. `Init`
 * looks up the customer, `handOver` picks the way by model, and the success message comes only
 * after a branch that got through. The CV-5000S receives an XML file built from the shown order,
 * while the other two models receive the customer's last stored refraction entry through a shared
 * function.
 */
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "devices/phoropters/rules/phoropter_files.h"
#include "devices/phoropters/rules/topcon_cv5000s.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Hands the customer, with the shown order's refraction, to the phoropter that `PhorSystem` names. No window of its
/// own.
class PhoropterStart : public Form {
 public:
  explicit PhoropterStart(const windows::CustomerOrder& shown)
      : Form({.name = "phoropterstart", .caption = "Phoropter", .modal = true}), shown_(shown) {}

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == shown_.kd_nr);
    if (customer) guarded([&] { handOver(*customer); });
    // False on every path: the work is done by now and there is no form to show.
    return false;
  }

  void handOver(const Row<Stamm>& customer) {
    switch (phoropterModel(oSettings.PhorSystem)) {
      case PhoropterModel::TopconCv5000s: {
        const std::optional<Folder::Entry> file =
            chosenFile(pathWithin(resolvePath(oSettings.PhorPath), "cvImport.xml"), true);
        file->folder.write(file->name, cv5000sFile(customer));
        break;
      }
      case PhoropterModel::NidekRt6100:
        // `sendNewestEntry` has already told the user why nothing went out, so the return skips
        // the success message.
        if (!sendNewestEntry(customer, createnidekrt6100)) return;
        break;
      case PhoropterModel::Phoromat2000:
        if (!sendNewestEntry(customer, createphoromat2000)) return;
        break;
      default: return;
    }
    inform("Die Kundendaten wurden für " + oSettings.PhorSystem + " bereitgestellt!");
  }

  /// The customer's newest refraction entry goes as the kind of measurement it is. False when there is none.
  bool sendNewestEntry(const Row<Stamm>& customer,
                       void (*send)(const Row<Prtrefday>&, Rt6100Kind, const QString& folder)) {
    // The entry is chosen by customer alone, so it need not belong to the shown order.
    const auto entry = session().rows<Prtrefday>(Prtrefday::kd_nr == customer[Stamm::kd_nr]).last();
    if (!entry) {
      inform("Für diesen Kunden ist keine Refraktion gespeichert, die an den Phoropter übergeben werden kann.");
      return false;
    }
    // Every other `refart`, such as "Aktuelle Brille", goes out as subjective.
    const bool objective = sameText((*entry)[Prtrefday::refart].trimmed(), u"Objektive Refraktion");
    send(*entry, objective ? Rt6100Kind::Objective : Rt6100Kind::Subjective, oSettings.PhorPath);
    return true;
  }

  /// A contact-lens order gives its date only; a spectacle order its far refraction too.
  QByteArray cv5000sFile(const Row<Stamm>& customer) {
    // The kind decides in which table `lf_nr` is looked up. An order that isn't found leaves an
    // empty date and no refraction, and the file is still built from the customer.
    if (shown_.order.kind == OrderKind::ContactLenses) {
      const auto order = session().find<Cauftrag>(Cauftrag::lf_nr == shown_.order.lf_nr);
      return cv5000sStartXml(customer, order ? (*order)[Cauftrag::datum] : QDate(), std::nullopt);
    }
    const auto order = session().find<Auftrag>(Auftrag::lf_nr == shown_.order.lf_nr);
    if (!order) return cv5000sStartXml(customer, {}, std::nullopt);
    const Row<Auftrag>& a = *order;
    using A = Auftrag;
    // The refraction is filled by position: sphere, cylinder, axis and PD of the right eye, then
    // the same of the left.
    return cv5000sStartXml(customer, a[A::datum],
                           Cv5000sRefraction{a[A::r_sph], a[A::r_cyl], Decimal(a[A::r_ax]), a[A::r_pd], a[A::l_sph],
                                             a[A::l_cyl], Decimal(a[A::l_ax]), a[A::l_pd]});
  }

  windows::CustomerOrder shown_;
};

}  // namespace

REGISTER_WINDOW(PhoropterStart, windows::phoropterstart);

}  // namespace devices
