#include "core/settings.h"
#include "devices/phoropters/rules/phoropter_files.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Hands a refraction entry to the APH 550 through the COM-port server. No window of its own; the unit takes the
/// values as they are, whichever kind of measurement they are.
class Aph550Start : public Form {
 public:
  explicit Aph550Start(const windows::EntryHandOver& request)
      : Form({.name = "createaph550", .caption = "APH 550", .modal = true}), refday_nr_(request.refday_nr) {}

 private:
  bool Init() override {
    const auto entry = session().find<Prtrefday>(Prtrefday::refday_nr == refday_nr_);
    if (entry) guarded([&] { handOver(*entry); });
    return false;
  }

  static void handOver(const Row<Prtrefday>& entry) {
    createaph550(entry, oSettings.PhorPath);
    inform("Daten wurden an Phoropter APH 550 übergeben", "Info");
  }

  QString refday_nr_;
};

}  // namespace

REGISTER_WINDOW(Aph550Start, windows::createaph550);

}  // namespace devices
