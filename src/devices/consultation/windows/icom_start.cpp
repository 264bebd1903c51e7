#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "devices/consultation/rules/icom_link.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Hands the customer and the shown spectacle order to i.Com and brings its window up, or the customer to the
/// mobile module. No window of its own.
class IcomStart : public Form {
 public:
  explicit IcomStart(const windows::CustomerOrder& shown)
      : Form({.name = "icomstart", .caption = "i.Com", .modal = true}), shown_(shown) {}

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == shown_.kd_nr);
    if (customer) guarded([&] { start(*customer); });
    return false;
  }

  void start(const Row<Stamm>& customer) {
    const int module = paraclass("\nWelches Modul\nsoll gestartet werden?", {"iCom", "iCom Mobile"});
    if (module == 2 && oSettings.KombiSystem.trimmed().toUpper() == "ICOMMOBILE") {
      const QString folder = oSettingSeek(&Settings::KombiPath);
      try {
        writeIcomMobile(folder, customer);
      } catch (const Refusal& refusal) {
        waitwindow(refusal.message());
      }
      return;
    }
    const qint64 lf_nr = shown_.order.kind == OrderKind::Spectacles ? shown_.order.lf_nr : 0;
    suppliers::IcomFunctions icom;
    icomstart(icom, icomLogin(), customer, lf_nr, *icomProgram());
  }

  windows::CustomerOrder shown_;
};

}  // namespace

REGISTER_WINDOW(IcomStart, windows::icomstart);

}  // namespace devices
