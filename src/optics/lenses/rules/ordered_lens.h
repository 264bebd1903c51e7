#pragma once

#include "optics/lenses/rules/extra_lists.h"

namespace optics {

/// One lens of an order line at one moment, read against its supplier's catalogue.
class OrderedLens {
 public:
  OrderedLens(Row<Bestell> line, Side side, const suppliers::LensCatalogue& catalogue)
      : fields(orderedLensFields(side)), catalogue(catalogue), line_(std::move(line)) {}

  QString code() const { return line_[fields.code].trimmed(); }
  QString extraCode(ExtraSlot slot) const { return line_[fields.extra(slot).code].trimmed(); }
  bool hasExtra(ExtraSlot slot) const;
  /// Its own, else that of the right lens.
  suppliers::LensMaterial material() const;
  LensPower power() const;
  /// Nothing for a lens that was typed by hand.
  std::optional<Row<suppliers::LensType>> type() const;
  ExtraLists lists() const { return {catalogue, code(), material()}; }
  /// What the list of that slot offers, given the other extras.
  std::vector<OfferedExtra> offered(ExtraSlot slot) const;
  /// Whether the maker has these powers in that diameter.
  bool isMadeIn(const QString& diameter) const;

  std::optional<suppliers::CataloguePrice> listPrice() const;
  std::optional<suppliers::CataloguePrice> listPrice(ExtraSlot slot) const;
  /// The supplier and the codes under which the shop keeps an own price.
  std::vector<Assignment> ownPriceKey() const;
  /// The lens with all its extras. An own price stands for lens, coating, colour and hard coat.
  Decimal total(Decimal ownPrice) const;
  Decimal purchaseTotal() const;

  /// For the order and the invoice.
  QString description() const;
  /// Why the maker cannot deliver it so, a sentence for each reason.
  QStringList checkobokay() const;

  const OrderedLensFields& fields;
  const suppliers::LensCatalogue& catalogue;

 private:
  QStringList extraObjections() const;

  Row<Bestell> line_;
};

}  // namespace optics
