#pragma once

#include "data/row.h"
#include "frame/ui.h"
#include "staff/commissions/rules/point_sheets.h"

namespace staff {

/// The point sheet of one order kind: a line for each kind of work, with its basis, share and points, and the totals
/// after the customer's rating. A spectacle sheet shows one pair at a time and keeps the shares of both.
class PointSheet : public QWidget {
 public:
  struct Order {
    OrderKind kind;
    /// `aufpreis`, `cauftrag` or `hgauftr`.
    Record prices;
    /// Once paid, a share that has been given can no longer be changed.
    bool paid = false;
    int pairs = 1;
    QString handOver;
  };

  PointSheet(const Session& session, Order order);

  /// Takes the shares of both pairs.
  void setPositions(const Row<Woprokto>& sheet);
  /// Writes the shares chosen here, and the amounts that the shares apply to.
  void storeInto(const Cursor<Woprokto>& sheet) const;
  Decimal total() const;

 private:
  struct LineBoxes {
    TextBox* basis;
    ComboBox* share;
    TextBox* points;
  };

  QWidget* lines();
  QWidget* totals();
  QWidget* workshopKinds();
  ComboBox* rating(const QString& name, bool startsChosen);
  void recompute();
  void recomputeTotals();
  void pickPair();
  Decimal basisOf(size_t line, Pair pair) const;

  Order order_;
  SheetContext context_;
  const Session& session_;
  std::vector<SheetLine> lines_;
  std::vector<LineBoxes> boxes_;
  /// The shares by pair, for the pair that is not shown.
  std::array<std::vector<qint64>, 2> positions_;
  /// The shares as the sheet was shown, so that only those chosen here are stored.
  std::array<std::vector<qint64>, 2> shown_;
  Pair pair_ = Pair::First;
  std::array<Decimal, 2> pairTotals_{};
  OptionGroup* frameKind_ = nullptr;
  OptionGroup* lensKind_ = nullptr;
  ComboBox* pairChoice_ = nullptr;
  ComboBox* phone_ = nullptr;
  ComboBox* workshopRating_ = nullptr;
  TextBox* total_ = nullptr;
};

}  // namespace staff
