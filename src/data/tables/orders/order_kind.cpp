/*
 * Answers where a kind of order keeps its data. Each public function picks one member from the row
 * that storageOf() finds, so None raises the same DataError in all five.
 */
#include "data/tables/orders/order_kind.h"

#include "data/errors.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace {

struct KindStorage {
  // Functions, not tables, so that the rows can be constexpr; the table is fetched at the call.
  const TablePtr& (*orders)();
  const TablePtr& (*charges)();
  FieldOf<QString> seller, prescriber, accountText;
};

const KindStorage& storageOf(OrderKind kind) {
  static constexpr KindStorage kinds[] = {
      {tableOf<Auftrag>, tableOf<Aufpreis>, Auftrag::verkaufer, Auftrag::refr_, Auftrag::selbst_3},
      {tableOf<Cauftrag>, tableOf<Cauftrag>, Cauftrag::anpa, Cauftrag::arzt, Cauftrag::c1selbst},
      {tableOf<Hgauftr>, tableOf<Hgauftr>, Hgauftr::initials, Hgauftr::arzt, Hgauftr::selbst1}};
  // Must come before the indexing: None is 4 and would read kinds[3], past the end. HearingAids is
  // 3 and reads kinds[2].
  if (orderKindOf(int(kind)) == OrderKind::None) throw DataError("Es ist kein Auftrag gewählt.");
  return kinds[int(kind) - 1];
}

}  // namespace

const TablePtr& orderTable(OrderKind kind) { return storageOf(kind).orders(); }
const TablePtr& chargesTable(OrderKind kind) { return storageOf(kind).charges(); }
FieldOf<QString> sellerField(OrderKind kind) { return storageOf(kind).seller; }
FieldOf<QString> prescriberField(OrderKind kind) { return storageOf(kind).prescriber; }
FieldOf<QString> accountTextField(OrderKind kind) { return storageOf(kind).accountText; }
