#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/eyesuite/rules/eyesuite_exchange.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Hands the customer and a refraction entry to the biometry program through the COM-port server's handshake
/// file, which the program takes from there. No window of its own.
class EyeSuiteStart : public Form {
 public:
  explicit EyeSuiteStart(const windows::EntryHandOver& request)
      : Form({.name = "createeyesuite", .caption = "EyeSuite", .modal = true}), request_(request) {}

 private:
  bool Init() override {
    const auto entry = session().find<Prtrefday>(Prtrefday::refday_nr == request_.refday_nr);
    const auto customer = entry ? session().find<Stamm>(Stamm::kd_nr == (*entry)[Prtrefday::kd_nr]) : std::nullopt;
    if (!customer) {
      inform("Es ist keine Refraktion gewählt, die übergeben werden kann.");
      return false;
    }
    if (oSettings.PhorPath.trimmed().isEmpty()) {
      refuse("Für den Phoropter ist kein Ordner der Übergabedatei eingerichtet; es wurde nichts übergeben.");
      return false;
    }
    const EyeSuiteKind kind = request_.subjective ? EyeSuiteKind::Subjective : EyeSuiteKind::Objective;
    guarded([&] {
      IniFile(*chosenFile(pathWithin(resolveFolder(oSettings.PhorPath.trimmed()), "InterfaceControl.ini"), true))
          .write(eyeSuiteSection, eyeSuiteKeys(*customer, *entry, kind));
    });
    return false;
  }

  windows::EntryHandOver request_;
};

}  // namespace

REGISTER_WINDOW(EyeSuiteStart, windows::createeyesuite);

}  // namespace devices
