#include "core/clock.h"
#include "core/settings.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/windows/value_preview.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Reads what a device, an earlier order or an earlier entry holds, and takes it into the caller's order after a
/// preview, or into the caller's current refraction entry, pending until the caller saves either. It shows no window
/// of its own.
class DeviceHub : public Form {
 public:
  explicit DeviceHub(const windows::DeviceImport& request)
      : Form({.name = "interfacestart", .caption = "Messwerte einlesen", .modal = true, .joins = request.session}),
        request_(request) {}

 private:
  bool Init() override {
    if (request_.session) guarded([this] { interfacestart(); });
    return false;
  }

  void interfacestart() {
    Measurement values;
    values.resetdata(now(), oSettings.MessWinkel);
    DeviceRead read{values, session(), request_.file, !request_.target};
    const Outcome outcome = readValues(read);
    // A device that delivered nothing has said so; into an order its empty values are still offered for correction,
    // where the user can cancel, but nothing is written into an entry.
    const bool offered = outcome == Outcome::Read || (outcome == Outcome::NothingRead && !read.storedItself);
    bool taken = false;
    if (request_.target && offered) {
      taken = takeIntoOrder(values);
    } else if (outcome == Outcome::Read) {
      taken = read.storedItself || takeIntoEntry(read);
    }
    if (!taken) return;
    for (const auto& step : read.whenTaken) step();
  }

  enum class Outcome { Read, NothingRead, Refused };

  Outcome readValues(DeviceRead& read) {
    const QString kind = request_.system.trimmed().toUpper();
    const auto readOrRefused = [](bool read) { return read ? Outcome::Read : Outcome::Refused; };
    if (kind == "PRESENTORDER") {
      read.values.zweibr = true;
      return readOrRefused(
          presentorder(session(), request_.source, defaultEntry(session(), Popdat::br_art), read.values));
    }
    if (kind == "REFPROTOKOL") return readOrRefused(refprotokol(session(), request_.refday_nr, read.values));
    const DeviceReader* reader = readerFor(kind);
    if (!reader) {
      inform(notConnected(kind));
      return Outcome::Refused;
    }
    const bool found = (*reader)(read);
    for (const QString& notice : read.notices) inform(notice);
    if (read.refused) {
      inform(read.message);
      return Outcome::Refused;
    }
    if (found) return Outcome::Read;
    if (read.message.isEmpty()) return Outcome::Refused;
    inform(read.message);
    return Outcome::NothingRead;
  }

  bool takeIntoOrder(Measurement& values) {
    if (!values.zweibr) values.copyFirstPairToSecond();
    const PreviewCode code = dptpreview(values, request_.target.kind, session());
    if (code.isCancelled()) return false;
    if (request_.target.kind == OrderKind::ContactLenses) {
      impincauftrag(values, code, Eyes::Both, session().fileselect<Cauftrag>());
    } else {
      impinauftrag(values, code, Eyes::Both, session().fileselect<Auftrag>());
    }
    return true;
  }

  /// The session's current entry; a new one of today when there is none. The values stay pending there, so that
  /// the protocol window stores them with its own save, or shows the stored ones again.
  bool takeIntoEntry(const DeviceRead& read) {
    const Cursor<Prtrefday> entry = currentOrNewEntry(session());
    if (entry.eof()) return false;
    if (read.pressuresOnly) {
      takePressures(read.values, entry);
    } else {
      impinprtrefday(read.values, entry);
    }
    return true;
  }

  windows::DeviceImport request_;
};

}  // namespace

REGISTER_WINDOW(DeviceHub, windows::interfacestart);

}  // namespace devices
