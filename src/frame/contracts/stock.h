#pragma once

#include "data/cursor.h"
#include "data/tables/stock/stock_kind.h"
#include "frame/controls/grid_column.h"
#include "frame/window_name.h"

/// The open stock desk as other windows see it: `dynamic_cast<StockDesk*>(findWindow("wHauptFormLager"))`.
class StockDesk {
 public:
  virtual ~StockDesk() = default;

  /// The stock that it shows.
  virtual StockKind flstartlager() const = 0;
  /// Turns to another stock, after asking for its right.
  virtual bool showStock(StockKind kind) = 0;
  /// Reads the stock again.
  virtual void mainset() = 0;
  /// Adds pieces to the current article, or takes them when the count is negative.
  virtual void changelagerstk(int pieces) = 0;
};

/// The windows of the stock.
namespace windows {

struct StockArguments {
  StockKind kind = StockKind::Frames;
};
/// The stock desk. It asks for the right of each of its pages.
inline constexpr WindowName<StockArguments> wHauptFormLager{"wHauptFormLager"};
/// The label queue, the stock count, the transfers, the supplier returns and the figures of a stock.
inline constexpr WindowName<StockArguments> etiketten{"etiketten"};
inline constexpr WindowName<StockArguments> inventurneu{"inventurneu"};
inline constexpr WindowName<StockArguments> transferneu{"transferneu"};
inline constexpr WindowName<StockArguments> retourneu{"retourneu"};
inline constexpr WindowName<StockArguments> wlagerzahlen{"wlagerzahlen"};

struct ClosedListArguments {
  StockKind kind = StockKind::Frames;
  /// Whose delivery notes; 0 for the own branch.
  qint64 branch = 0;
  /// Of returns, only those to this supplier; empty for all.
  QString supplier = {};
};
/// The delivery notes of closed transfers and of closed returns to suppliers, with their lines and their print.
inline constexpr WindowName<ClosedListArguments> TransferClosed{"TransferClosed"};
inline constexpr WindowName<ClosedListArguments> retourenclosed{"retourenclosed"};

struct WriteDownArguments {
  /// The count table, as the register names it.
  QString table;
  QDate reference;
};
/// Writes the rows of a closed count down, one by one or all of a year of purchase.
inline constexpr WindowName<WriteDownArguments> abwert{"abwert"};

struct ArticleSearchArguments {
  /// A stock or catalogue table, in any letter case. Of a stock, what the branch can sell is offered.
  QString table = "lager";
  /// Only the articles of this goods group, such as "HG-Technik".
  QString group = {};
  /// The search text to start with.
  QString search = {};
  /// Only this branch's stock; 0 for the own one.
  qint64 branch = 0;
  /// In place of `table`: the caller's own rows, such as a supplier's catalogue. It is left on the chosen row.
  AnyCursor list = {};
  /// Needed when the fields of `list` are not named like those of a stock.
  std::vector<GridColumn> columns = {};
  /// Whether contact lenses can be chosen for each eye.
  bool eyeByEye = true;
};
struct ArticleChoice {
  /// The record number of the chosen row; 0 when contact lenses were chosen eye by eye.
  qint64 retval = 0;
  /// Contact lenses: the record numbers for the right and the left eye, or 0. A lens for both eyes is in both.
  qint64 reartnr_re = 0;
  qint64 reartnr_li = 0;
  /// The row of `retval`, else that of the right eye, else that of the left.
  Record row = {};
};
/// The article search. Tests choose in its grid "grdArtikel" and type into "txtSuche".
inline constexpr WindowName<ArticleSearchArguments, ArticleChoice> fassung{"fassung"};

struct FactorArguments {
  /// The name of a stock table.
  QString stock = "lager";
  QString supplier = {};
  /// The supplier's line, or the group of a quantity stock.
  QString line = {};
  /// For a new factor.
  Decimal bonus = {};
};
/// The price factor of a supplier's line.
inline constexpr WindowName<FactorArguments> wFaktor{"wFaktor"};

/// The goods groups; answers the short name of the current one when they are saved.
inline constexpr WindowName<NoArguments, QString> wgruppen{"wgruppen"};

struct QuantityArguments {
  StockKind kind = StockKind::Merchandise;
  /// A row of that quantity stock.
  Record article = {};
};
/// Asks how many pieces come in or, negative, go out.
inline constexpr WindowName<QuantityArguments, int> zugang{"zugang"};

enum class SeekSubject { Articles, HearingAids, Names };
struct SeekArguments {
  QString preset = {};
  SeekSubject subject = SeekSubject::Articles;
};
struct SeekRequest {
  /// As it was entered.
  QString lcretnum;
  /// "LGBC" stock number or barcode, "HGNR" device number, "NAME" name.
  QString lcseekfield;
};
/// Asks what to search for; the caller searches.
inline constexpr WindowName<SeekArguments, SeekRequest> seeklager{"seeklager"};

}  // namespace windows
