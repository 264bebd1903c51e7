/*
 * Fills a device read from one of two shared sources and marks it with the model that supplied it.
 * Both readers clear the first correction, read their file and call `taken` only on success. After
 * a failure the old correction is therefore gone and `read.message` says why.
 */
#include "devices/search_strings/rules/shared_sources.h"

#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "devices/search_strings/rules/combined_rows.h"

namespace devices {
namespace {

// Returns true in every case, so that it can close an && chain.
bool taken(DeviceRead& read, const QString& model, DefaultKind kind) {
  if (kind == DefaultKind::Set)
    read.values.cfer_naeh = read.values.cfer_naeh2 = defaultEntry(read.session, Popdat::br_art);
  read.values.messgeraet = model;
  return true;
}

}  // namespace

bool readCaptureByRow(DeviceRead& read, const Row<Peripherie>& row, const QString& path, DefaultKind kind) {
  read.values.clearFirstCorrection();
  return readFileByRow(row, path, Cut::Fixed, read) && taken(read, row[Peripherie::name].trimmed(), kind);
}

bool readCombinedCapture(DeviceRead& read, const QString& model, const QString& device, DefaultKind kind) {
  // Needed because the rows set only what they hold; values from an earlier reading would
  // otherwise remain.
  read.values.clearFirstCorrection();
  const QString file = resolvePath(oSettings.PhorPath.trimmed());
  const std::optional<Folder::Entry> found = chosenFile(file);
  // A missing file counts as an empty one and ends in the same message below.
  const QByteArray bytes = found ? found->folder.readIfThere(found->name).value_or(QByteArray()) : QByteArray();
  if (readCombinedFile(bytes, device, read.values)) return taken(read, model, kind);
  read.message =
      "Es liegen keine Messwerte des Geräts " + model + " vor (" + (file.isEmpty() ? "PhorPath" : file) + ").";
  return false;
}

}  // namespace devices
