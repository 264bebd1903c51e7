#include <chrono>

#include "core/settings.h"
#include "core/variants.h"
#include "devices/handover/rules/refraction_service.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "platform/handshake.h"
#include "platform/opener.h"
#include "platform/waiting.h"

namespace devices {
namespace {

using namespace std::chrono_literals;

/// Hands the customer to DiKu and waits for its answer, or opens the firm's refraction page. No window of its own.
class DikuStart : public Form {
 public:
  explicit DikuStart(const windows::CustomerOrder& shown)
      : Form({.name = "dikustart", .caption = "DiKu", .modal = true}), kd_nr_(shown.kd_nr) {}

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (customer) guarded([&] { isFirm("QUISTEL") ? openPage(*customer) : handOver(*customer); });
    return false;
  }

  static void openPage(const Row<Stamm>& customer) { openAddress(visionProfilePage(oSettings.QuistelHost, customer)); }

  static void handOver(const Row<Stamm>& customer) {
    const auto request = dikuRequest(customer);
    if (!request) return refuse(dikuIncomplete);
    Handshake diku(oSettings.DikuPath, "DiKu");
    diku.request(*request, "1");
    QString status = "1";
    const auto answered = [&] {
      status = diku.status();
      return !status.isEmpty() && status != "1";
    };
    if (oSettings.DikuStartTimeout > 0) waitUntil(answered, std::chrono::milliseconds(oSettings.DikuStartTimeout), 1s);
    const std::optional<DikuAnswer> answer =
        status == "1" ? std::nullopt : std::optional(DikuAnswer{diku.value("ResultCode"), diku.resultMessage()});
    inform(dikuReport(answer));
  }

  qint64 kd_nr_;
};

}  // namespace

REGISTER_WINDOW(DikuStart, windows::dikustart);

}  // namespace devices
