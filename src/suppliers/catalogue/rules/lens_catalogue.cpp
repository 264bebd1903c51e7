/*
 * Answers questions about a supplier's lens catalogue: which diameters exist, which powers are
 * made and what a lens or extra costs. The row queries go through `records`, which loads a dBase
 * table on first use and keeps it in `read_` for as long as the object lives. Once a table is
 * read, a replacement on disk is therefore seen only by a new object. Range limits and prices are
 * stored as text and pass through `hundredths` before they are compared or returned.
 */
#include "suppliers/catalogue/rules/lens_catalogue.h"

#include "core/files.h"
#include "core/folder.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/dbase_rows.h"

namespace suppliers {
namespace {

template <class T>
CataloguePrice priceOf(const Row<T>& row) {
  return {hundredths(row[T::pr01]), hundredths(row[T::pr02])};
}

/// An empty value on either side fits everything.
Condition fits(const FieldOf<QString>& field, const QString& value) {
  return isBlank(value) ? Condition() : field.isEmpty() || field.is(value);
}

}  // namespace

// Only "0" rules a product out; a flag with another value counts as made. `Any` ends in the empty
// condition, which lets every row through.
Condition madeIn(LensMaterial material) {
  switch (material) {
    case LensMaterial::Silikat: return MaterialFlags::silikat != "0";
    case LensMaterial::Kunstst: return MaterialFlags::kunstst != "0";
    case LensMaterial::Poly: return MaterialFlags::poly != "0";
    case LensMaterial::Trivex: return MaterialFlags::trivex != "0";
    case LensMaterial::Any: break;
  }
  return {};
}

Decimal hundredths(const QString& text) {
  const Decimal number = leadingNumber(text);
  // Without a separator even a short number is divided: "95" is 0.95, while "95.00" stays 95.
  return text.contains('.') || text.contains(',') ? number : number / 100;
}

QString cataloguesFolder() {
  const QString stored = oSettingSeek(&Settings::DeliverGlassPath).trimmed();
  return stored.isEmpty() ? folders().gcCurDir : resolveFolder(stored);
}

QString catalogueFolder(const Row<LiefGl>& access) {
  return resolveFolder(pathWithin(cataloguesFolder(), access[LiefGl::pfad].trimmed()));
}

LensCatalogue LensCatalogue::of(const Row<LiefGl>& access) {
  const QString own = catalogueFolder(access);
  return LensCatalogue(chosenFolder(own) ? own : cataloguesFolder());
}

bool LensCatalogue::hasTable(const TableDef& table) const {
  return !folder_.isEmpty() && hasChosenFile(pathWithin(folder_, table.name + ".dbf"));
}

std::vector<Record> LensCatalogue::records(const TablePtr& table, const Condition& condition, size_t limit) const {
  if (!read_.contains(table)) {
    const std::optional<Folder::Entry> file =
        folder_.isEmpty() ? std::nullopt : chosenFile(pathWithin(folder_, table->name + ".dbf"));
    // A missing file is not noted in `read_`, so the next call looks for it again.
    if (!file || !file->folder.hasFile(file->name)) return {};
    read_.emplace(table, readDbase(*file, table));
  }
  std::vector<Record> found;
  for (const Record& row : read_.at(table)) {
    // Checked before another row is taken, so `find` with its limit of 1 stops at the first match
    // in file order.
    if (found.size() == limit) break;
    if (condition.matches(row)) found.push_back(row);
  }
  return found;
}

QStringList LensCatalogue::diameters(const QString& lens) const {
  QStringList all;
  for (const auto& range : rows<LensRange>(LensRange::hstcodegg.is(lens))) all << range[LensRange::durchm].trimmed();
  // Both tables are asked, so a diameter that stands only in a price group is listed too.
  for (const auto& group : rows<LensPrice>(LensPrice::hstcodegg.is(lens))) all << group[LensPrice::durchm].trimmed();
  all.removeAll(QString());
  all.removeDuplicates();
  // Compared as numbers, so "100" comes after "75" and not before it as in a text sort.
  std::ranges::stable_sort(all, {}, [](const QString& diameter) { return leadingNumber(diameter); });
  return all;
}

bool LensCatalogue::isMade(const QString& lens, const QString& diameter, const LensPower& power,
                           Decimal addition) const {
  const Rows<LensRange> ranges = rows<LensRange>(LensRange::hstcodegg.is(lens));
  // The ranges are written with a plus cylinder, so the power is converted first: +1.75 with -0.50
  // is compared as +1.25 with +0.50.
  const LensPower plus = CylUmrech(power, CylinderNotation::Plus);
  return ranges.empty() || std::ranges::any_of(ranges, [&](const Row<LensRange>& range) {
           const auto limit = [&](const auto& field) { return hundredths(range[field]); };
           // With an upper limit of zero the range has no addition and the requested one is
           // ignored. Otherwise the default addition of 0 fails a range whose lower limit is above
           // zero.
           const bool hasAddition = limit(LensRange::addbis) > 0;
           return fits(LensRange::durchm, diameter).matches(range) && plus.sph >= limit(LensRange::sphvon) &&
                  plus.sph <= limit(LensRange::sphbis) && plus.cyl <= limit(LensRange::cylbis) &&
                  (!hasAddition || (addition >= limit(LensRange::addvon) && addition <= limit(LensRange::addbis)));
         });
}

std::optional<CataloguePrice> LensCatalogue::lensPrice(const QString& lens, LensMaterial material,
                                                       const QString& diameter, const LensPower& power) const {
  const QString materialCode = material == LensMaterial::Any ? QString() : QString::number(int(material));
  Rows<LensPrice> groups = rows<LensPrice>(LensPrice::hstcodegg.is(lens) && fits(LensPrice::material, materialCode) &&
                                           fits(LensPrice::durchm, diameter));
  const auto limits = [](const Row<LensPrice>& group) {
    return std::pair(hundredths(group[LensPrice::sphbis]), hundredths(group[LensPrice::cylbis]));
  };
  // The result is the same in both cylinder notations: -3.50 with -1.00 gives 3.50 and 4.50, and
  // -4.50 with +1.00 gives 4.50 and 3.50, so 4.50 counts either way.
  const Decimal strongerMeridian = std::max(power.sph.abs(), (power.sph + power.cyl).abs());
  std::erase_if(groups, [&](const Row<LensPrice>& group) {
    return limits(group).first < strongerMeridian || limits(group).second < power.cyl.abs();
  });
  if (groups.empty()) return std::nullopt;
  // Pairs compare by sphere limit first and cylinder limit second. If groups up to 4/2 and 6/2
  // both cover the power, 4/2 wins; between equal limits the earlier row does.
  return priceOf(*std::ranges::min_element(groups, {}, limits));
}

std::optional<CataloguePrice> LensCatalogue::optionPrice(const QString& option, const QString& lens) const {
  const Condition ofOption = OptionsPrice::hstcodes.is(option);
  auto row = find<OptionsPrice>(ofOption && OptionsPrice::hstcodegg.is(lens));
  // The general row is looked up only after the lens's own, because a single search would return
  // whichever comes first in the file.
  if (!row)
    row =
        find<OptionsPrice>(ofOption && (OptionsPrice::hstcodegg.isEmpty() || OptionsPrice::hstcodegg.beginsWith("*")));
  return row ? std::optional(priceOf(*row)) : std::nullopt;
}

}  // namespace suppliers
