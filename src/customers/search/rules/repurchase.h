#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/clager.h"

namespace customers {

/// The lens of one side of a repurchase.
struct RepurchaseFields {
  FieldOf<bool> isBought;
  FieldOf<qint64> articleNumber, catalogueNumber, quantity;
  FieldOf<QString> unit, group, maker, supplier, description, article, deliveryRange, baseCurve, baseCurve2, power,
      cylinder, axis, diameter, addition, material, eccentricity, prism, colour, batch, expiry, deliveryNote, remark,
      fittingRemark;
  FieldOf<QDate> handOver;
  FieldOf<Decimal> amount;
};
const RepurchaseFields& repurchaseFields(Side side);

/// The stock row with this article number, else with this barcode, of any branch.
std::optional<Row<Clager>> prtseekartic(const Session& session, qint64 number);

/// The next lenses of a contact-lens order while they are being sold: a pending row of `prtnachk` and its prices.
class Repurchase {
 public:
  /// Which of an order's repurchases is taken up again, if it is unpaid.
  enum class Reuse { First, Last };

  explicit Repurchase(Session& session);

  /// Has no current record until a repurchase is prepared.
  const Cursor<Prtnachk>& row() const { return row_; }
  bool isPrepared() const { return !row_.eof(); }
  /// Takes up an unpaid repurchase, else makes one from the order. Without such an order none is prepared.
  void prepare(qint64 lf_nr, Reuse reuse);

  /// Sets the side's amount to that of so many pieces.
  void preisberech(Side side, qint64 pieces);
  void takeArticle(Side side, const Row<Clager>& article);
  /// What the side's pieces cost by this branch's stock, less the discount of the repurchase's order; nothing for
  /// other lenses or without the order.
  std::optional<Decimal> expectedAmount(Side side) const;

  void store() { row_.newtableupdate(); }
  void discard();
  /// Drops a repurchase of the search's own making. Changes to one from a control examination are kept.
  void cancel();

 private:
  /// An amount and the pieces that it buys; kept apart, so that no cent is lost to a unit price.
  struct Pricing {
    Decimal amount;
    qint64 pieces = 0;
  };

  void loadauftrag(qint64 lf_nr);

  Session& session_;
  Cursor<Prtnachk> row_;
  std::array<Pricing, 2> pricing_;
};

}  // namespace customers
