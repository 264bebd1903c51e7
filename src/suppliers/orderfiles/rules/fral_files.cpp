/*
 * Builds the name, the path and the new content of an INI order file for one order line.
 * fralOrderText decodes the bytes that lie there now, lets putFralOrder set or remove keys in
 * them, and encodes the result. Reading and writing the file is left to the caller, who takes the
 * path from fralOrderPath.
 */
#include "suppliers/orderfiles/rules/fral_files.h"

#include <QDir>

#include "core/error.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "formats/outgoing_text.h"
#include "suppliers/orderfiles/rules/fixed_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

// A side that is flagged as ordered but has only blanks as its lens code counts as not ordered, so
// its keys are removed too.
bool written(const LensSide& side) { return side.ordered() && !side.text("glascode").trimmed().isEmpty(); }

QString twoPlaces(const Decimal& value) { return value.toString(2); }

}  // namespace

QString fralFileName(const Row<Bestell>& line) {
  // The numbers are joined as text before the filling: order 100030 and pair 1 make "1000301",
  // which gets two zeros in front.
  return "FRL_" + (QString::number(line[B::lf_nr]) + QString::number(line[B::brille])).rightJustified(9, '0') + ".DAT";
}

QString easyOrderFileName(const Row<Bestell>& line) {
  return "FRAL" + QString::number(line[B::lf_nr]).rightJustified(8, '0') + ".INI";
}

bool putFralOrder(IniText& text, const Row<Bestell>& line) {
  const LensSide sides[] = {{line, true}, {line, false}};
  // This returns before the first change, so a line without a lens leaves `text` as it was.
  if (!written(sides[0]) && !written(sides[1])) return false;
  const auto put = [&](const LensSide& side, const QString& section, const QString& key, const QString& value) {
    if (written(side)) {
      text.set(section, key, value);
    } else {
      text.remove(section, key);
    }
  };
  for (const LensSide& side : sides) {
    const QString eye = side.right ? "R" : "L";
    put(side, "Refraction", eye + "Sphere", twoPlaces(side.decimal("sphaere")));
    put(side, "Refraction", eye + "Cylinder", twoPlaces(side.decimal("zylinder")));
    put(side, "Refraction", eye + "axis", twoPlaces(side.decimal("achse")));
    put(side, "Refraction", eye + "addition", twoPlaces(side.decimal("addition")));
    put(side, "Refraction", eye + "Prism", twoPlaces(side.decimal("p1_wert")));
    put(side, "Refraction", eye + "Base", twoPlaces(side.decimal("p1_achse")));
  }
  for (const LensSide& side : sides) {
    const QString eye = side.right ? "R" : "L";
    put(side, "Lens0", eye + "GlassCode", side.text("glascode").trimmed());
    put(side, "Lens0", eye + "GlassDiameterText", side.text("durchm").trimmed());
    // The coatings have no side: the left lens's values stand when both are ordered.
    if (!written(side)) continue;
    // The right lens comes first in `sides`, so the left one's values are set last. A left lens
    // that is not ordered is skipped above and can't blank the right one's coatings.
    text.set("Lens0", "CoatingColorCode", side.text("farbcode").trimmed());
    text.set("Lens0", "CoatingReflexLayer", side.text("zu1").trimmed());
    text.set("Lens0", "CoatingHardLayer", side.text("zu2").trimmed());
  }
  text.set("Order0", "Commission", outgoingText(line[B::kommtext], {}));
  return true;
}

QString fralOrderPath(const QString& supplierFolder, const QString& fileName) {
  const QString folder = pathWithin(supplierFolder, "Fral");
  // The folder is not created here; without it no path is handed out.
  if (!chosenFolder(folder)) {
    throw Error("Die Bestelldatei wurde nicht geschrieben: der Ordner " + QDir::toNativeSeparators(folder) + " fehlt.");
  }
  return pathWithin(folder, fileName);
}

std::optional<QByteArray> fralOrderText(const QByteArray& lying, const Row<Bestell>& line) {
  IniText text(fromWindowsText(lying));
  // The empty optional tells the caller to leave the file alone, which an empty text would not.
  if (!putFralOrder(text, line)) return std::nullopt;
  return toWindowsText(text.toString());
}

}  // namespace suppliers
