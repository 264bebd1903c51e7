
#include "core/error.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/centring/rules/czc_file.h"
#include "devices/centring/rules/oma_hand_over.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "platform/programs.h"

// The hand-overs of the customer and the shown spectacle order to the centring systems. They have no face: they
// write the system's file, start or signal its program, and tell.

namespace devices {
namespace {

constexpr int briefly = 5000;
const QString notWritten = "Datei konnte nicht erstellt oder geöffnet werden!";

/// The customer and the order as the caller shows them, typed values included; else as stored.
struct HandedOver {
  Row<Stamm> customer;
  Row<Auftrag> order;
};

template <class T>
std::optional<Row<T>> shownOrStored(Session& session, const FieldOf<qint64>& key, qint64 value, bool joined) {
  if (joined) {
    const Cursor<T> cursor = session.fileselect<T>();
    if (!cursor.eof() && cursor.row().value(key).template as<qint64>() == value) return cursor.row();
  }
  const auto stored = session.rows<T>(key == value).first();
  return stored;
}

std::optional<HandedOver> handedOver(Session& session, const windows::CentringJob& job) {
  const bool joined = job.session != nullptr;
  auto customer = shownOrStored<Stamm>(session, Stamm::kd_nr, job.kd_nr, joined);
  auto order = shownOrStored<Auftrag>(session, Auftrag::lf_nr, job.lf_nr, joined);
  if (!customer || !order) return std::nullopt;
  return HandedOver{*customer, *order};
}

/// False after telling the user that the file could not be written; the file is written whole or not at all.
bool written(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = pathWithin(resolveFolder(folder.trimmed()), name);
  try {
    const std::optional<Folder::Entry> file = chosenFile(path, true);
    file->folder.write(file->name, bytes);
  } catch (const Error& error) {
    warn(notWritten + "\n" + error.message());
    return false;
  }
  return true;
}

class CentringHandOver : public Form {
 public:
  CentringHandOver(const windows::CentringJob& job, const char* name)
      : Form({.name = name, .caption = "Messsystem", .modal = true, .joins = job.session}), job_(job) {}

 protected:
  bool Init() override {
    guarded([this] {
      if (const auto shown = handedOver(session(), job_)) handOver(*shown);
    });
    return false;
  }
  virtual void handOver(const HandedOver& shown) = 0;

  windows::CentringJob job_;
};

/// Visioffice: a file for each customer; then its program starts or its daemon is signalled.
class VisiOfficeStart : public CentringHandOver {
 public:
  explicit VisiOfficeStart(const windows::CentringJob& job) : CentringHandOver(job, "visiofficestart") {}

 private:
  void handOver(const HandedOver& shown) override {
    const qint64 kd_nr = shown.customer[Stamm::kd_nr];
    const Settings& s = oSettings;
    if (!written(s.MesUrl, omaFileName(CentringSystem::Visioffice, kd_nr), omaHandOver(shown.customer, shown.order)))
      return;
    if (s.MesStart == 1) {
      const QString folder = s.MesSoftware.trimmed();
      return startProgram({.file = folder + "ivs.exe", .arguments = {"-PMSName", "Yol"}, .folder = folder});
    }
    IniFile(*chosenFile(pathWithin(resolveFolder(s.MesPath.trimmed()), "VODaemon.ini"), true))
        .write("Defaults", "ClientID", kd_nr);
    informBriefly("Daten wurden an VisiOffice übergeben!", briefly);
  }
};

/// VOX takes the one file up by itself.
class VoxStart : public CentringHandOver {
 public:
  explicit VoxStart(const windows::CentringJob& job) : CentringHandOver(job, "voxstart") {}

 private:
  void handOver(const HandedOver& shown) override {
    if (!written(oSettings.MesUrl, omaFileName(CentringSystem::Vox, 0), omaHandOver(shown.customer, shown.order)))
      return;
    informBriefly("Daten wurden an VOX übergeben!", briefly);
  }
};

/// The visuReal family: `adout.czc`, then the measuring program in its own folder.
class VisuRealStart : public CentringHandOver {
 public:
  explicit VisuRealStart(const windows::CentringJob& job) : CentringHandOver(job, "visurealstart") {}

 private:
  void handOver(const HandedOver& shown) override {
    const Settings& s = oSettings;
    if (!written(s.MesUrl, "adout.czc", czcHandOver(shown.customer, shown.order, czcSeparator(s.MesSystem)))) return;
    const QString program = s.MesSoftware.trimmed();
    startProgram({.file = program, .folder = folderPathOf(resolvePath(program))});
  }
};

}  // namespace

REGISTER_WINDOW(VisiOfficeStart, windows::visiofficestart);
REGISTER_WINDOW(VoxStart, windows::voxstart);
REGISTER_WINDOW(VisuRealStart, windows::visurealstart);

}  // namespace devices
