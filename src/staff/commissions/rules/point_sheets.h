#pragma once

#include <functional>

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/side.h"
#include "data/tables/staff/woprokto.h"

// The commission points of an order's sheet. Each line has a basis, an amount of the order or fixed points, and a
// share chosen from 0, 100, 10, 25, 50, 75 and 90 percent; the sum is corrected by the customer's rating.

namespace staff {

/// The fixed points and factors, from the commission rates.
struct FixedPoints {
  Decimal ClAufan, BrAufan, HgAufan;  // for creating the order
  Decimal abf, abg;  // factors of the frame and the lens line
  Decimal hgton, hgsprach, hgsprachmithg, hgpapiere;  // audiometry

  static FixedPoints of(const Session& session);
};

/// Workshop points of a frame kind (1 plastic to 4 rimless) and lens kind (1 single vision to 3 multifocal).
Decimal workshopPoints(const Session& session, int frameKind, int lensKind);

/// What a line is computed from besides its basis.
struct SheetContext {
  FixedPoints fixed;
  /// The workshop points that frame and lens kind give.
  Decimal workshop;
};

/// One line of a sheet. Its basis comes from the prices of the order (`aufpreis`, `cauftrag` or `hgauftr`) and the
/// pair; its points are the basis times the factor times the share, rounded to `places`.
struct SheetLine {
  QString caption;
  QString basisBox, pointsBox, combo;
  /// The share, by pair where the line has one per pair.
  std::array<Field<Woprokto, qint64>, 2> position;
  bool byPair() const { return position[0].hash != position[1].hash; }
  /// The amount kept with the share; none for lines of fixed points.
  std::optional<std::array<Field<Woprokto, Decimal>, 2>> amount;
  std::function<Decimal(const Record& prices, Pair pair, const SheetContext&)> basis;
  std::function<Decimal(const SheetContext&)> factor;
  int places = 1;
  /// Shown only with the first pair.
  bool firstPairOnly = false;
  /// Lines of fixed points show 0 as their basis, except on the hearing-aid sheet.
  bool basisShown = true;
  /// "Audiometrie" or "Auftragsdaten" on the hearing-aid sheet.
  QString group = {};
};

std::vector<SheetLine> sheetLines(OrderKind kind);

Decimal linePoints(const SheetLine& line, Decimal basis, qint64 position, const SheetContext& context);

/// The rating positions: 0 none, 1 "noch nicht bewertet", 2 "sehr gut" ... 6 "nicht genügend".
Decimal ratedSum(Decimal sum, int rating);
/// The spectacle sheet's rating from the telephone and the workshop rating; each counts from "sehr gut" on.
int overallRating(int telephone, int workshop);

/// "0%" to "90%" in the order of the share positions 1 to 7.
QStringList shareTexts();
QStringList ratingTexts();

/// Stores the order's one sheet, pending in the cursor, with its points counted on it: where another workstation
/// stored the order's sheet meanwhile, the shares set here join it (`joinStoredMeanwhile`). Answers the notices of the
/// points.
QStringList storeSheet(Session& session, const Cursor<Woprokto>& sheet, OrderKind kind);

}  // namespace staff
