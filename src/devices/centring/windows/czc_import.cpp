
#include "core/shop_folders.h"
#include "devices/centring/rules/czc_file.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Reads the centring system's CZC file into the caller's spectacle order, pending until the caller saves. It has
/// no face; it answers whether the file was read.
class CzcImport : public Dialog<bool> {
 public:
  explicit CzcImport(const windows::DeviceImport& request)
      : Dialog({.name = "messysimport", .caption = "Messsystem importieren", .joins = request.session}),
        request_(request) {}

 private:
  bool Init() override {
    uRetVal = false;
    if (!request_.session || request_.file.isEmpty()) return false;
    if (!hasChosenFile(request_.file)) {
      warn("Die Datei " + request_.file + " ist nicht mehr vorhanden oder nicht lesbar. Es wurde nichts übernommen.");
      return false;
    }
    guarded([this] { uRetVal = MessSysImport(session(), request_.file, false); });
    return false;
  }

  windows::DeviceImport request_;
};

}  // namespace

REGISTER_WINDOW(CzcImport, windows::messysimport);

}  // namespace devices
