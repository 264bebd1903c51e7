#pragma once

#include "core/lens_power.h"
#include "data/row.h"
#include "data/tables/suppliers/lief_gl.h"
#include "suppliers/catalogue/rules/sf6_tables.h"

namespace suppliers {

/// In the codes of the order line and of LensPrice.
enum class LensMaterial { Any = 0, Silikat = 1, Kunstst = 2, Poly = 3, Trivex = 4 };

/// The lenses or extras that are made in the material.
Condition madeIn(LensMaterial material);
/// A number of the catalogue: "0009500" is 95.00. One that is written with a separator counts as it stands.
Decimal hundredths(const QString& text);

/// What one lens or extra costs.
struct CataloguePrice {
  Decimal purchase;
  Decimal sale;
  bool operator==(const CataloguePrice&) const = default;
};

/// The folder that holds all catalogues: the setting DeliverGlassPath, else the program folder. Ends with "/".
QString cataloguesFolder();
/// The sub-folder that an order access names, whether it exists or not. Ends with "/".
QString catalogueFolder(const Row<LiefGl>& access);

/// A supplier's SF6 catalogue. Each table is read when it is first needed; a missing one has no rows.
class LensCatalogue {
 public:
  explicit LensCatalogue(QString folder) : folder_(std::move(folder)) {}
  /// That of an order access; when its sub-folder is missing, the one that lies in `cataloguesFolder` itself.
  static LensCatalogue of(const Row<LiefGl>& access);
  /// For a supplier that has none: it has no tables.
  static LensCatalogue none() { return LensCatalogue(QString()); }

  const QString& folder() const { return folder_; }
  /// Whether the folder has lens price tables.
  bool exists() const { return has<LensType>(); }
  template <class T>
  bool has() const {
    return hasTable(*tableOf<T>());
  }
  /// In the order of the file: `rows<Options>(Options::et != "0" && madeIn(material))`.
  template <class T>
  Rows<T> rows(const Condition& condition = {}) const {
    return rowsOf<T>(records(tableOf<T>(), condition));
  }
  template <class T>
  std::optional<Row<T>> find(const Condition& condition) const {
    const Rows<T> found = rowsOf<T>(records(tableOf<T>(), condition, 1));
    return found.empty() ? std::nullopt : std::optional(found.front());
  }

  /// The diameters in which a lens is made, ascending.
  QStringList diameters(const QString& lens) const;
  /// Whether the lens is made with these powers, in that diameter or, without one, in any. A lens without ranges is.
  bool isMade(const QString& lens, const QString& diameter, const LensPower& power, Decimal addition = 0) const;
  /// The price of the lowest group that covers the powers; nothing when there is none. Without a material or a
  /// diameter, those of the lens are all considered.
  std::optional<CataloguePrice> lensPrice(const QString& lens, LensMaterial material, const QString& diameter,
                                          const LensPower& power) const;
  /// The extra's price with this lens, else its general one.
  std::optional<CataloguePrice> optionPrice(const QString& option, const QString& lens = {}) const;

 private:
  bool hasTable(const TableDef& table) const;
  std::vector<Record> records(const TablePtr& table, const Condition& condition, size_t limit = SIZE_MAX) const;

  QString folder_;
  mutable std::map<TablePtr, std::vector<Record>> read_;
};

}  // namespace suppliers
