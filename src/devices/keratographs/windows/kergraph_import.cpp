#include "core/paths.h"
#include "core/settings.h"
#include "devices/keratographs/windows/topographer_import.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Reads the keratograph's data of the customer on whom the caller's session stands into a new refraction entry of
/// the order, with its topometry record. No window of its own; answers whether there were data.
class KergraphImport : public Dialog<bool> {
 public:
  explicit KergraphImport(const windows::DeviceImport& request)
      : Dialog({.name = "kergraphimport", .caption = "Keratograph Import", .joins = request.session}),
        request_(request) {}

 private:
  bool Init() override {
    uRetVal = false;
    if (request_.session) guarded([this] { uRetVal = read(); });
    return false;
  }

  bool read() {
    Measurement values;
    DeviceRead read{values, session()};
    const bool found = importTopographer(read, {request_.target, resolveFolder(oSettings.KeratometerUrl.trimmed())});
    if (!read.message.isEmpty()) inform(read.message);
    return found;
  }

  windows::DeviceImport request_;
};

}  // namespace

REGISTER_WINDOW(KergraphImport, windows::kergraphimport);

}  // namespace devices
