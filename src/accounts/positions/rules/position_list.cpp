/*
 * Keeps one order's positions in a cursor while they are edited, and stores them together with the
 * sums in the order. Construction first rebuilds the positions from the order, then loads them.
 * Adding and changing work on the current row and stay pending, whereas a removal or a new
 * reduction is stored at once. Each way of storing locks the order's positions, writes the rows,
 * reads the positions back and sums them up, in that order.
 */
#include "accounts/positions/rules/position_list.h"

#include "accounts/positions/rules/header_totals.h"
#include "accounts/positions/rules/rebuild.h"
#include "accounts/positions/rules/stock_bookings.h"
#include "core/error.h"
#include "core/messages.h"
#include "data/assignments.h"
#include "data/tables/orders/auftrag.h"

namespace accounts {
namespace {

using K = Konto;

// For an unknown order fillkonto returns without doing anything, so the refusal comes from the
// reading after it. That reading has to follow the rebuild, which may itself write names into a
// contact-lens order. It runs while order_ is initialised, before the customer and the rows that
// depend on it.
OrderRecords rebuiltOrder(Session& session, OrderRef ref) {
  // Saving sums up the positions, so they must hold all that the order's price lines say.
  fillkonto(session, ref);
  const auto order = OrderRecords::read(session, ref);
  if (!order) throw Refusal(ORDERNOFOUND_LOC);
  return *order;
}

}  // namespace

// Looks at the first digit only: 3 and 30512 are merchandise, 13 is not.
bool isMerchandise(const Row<Konto>& position) { return QString::number(position[K::art_nr]).startsWith('3'); }

PositionList::PositionList(Session& session, OrderRef order, bool accessoriesOnly)
    : session_(session),
      order_(rebuiltOrder(session, order)),
      customer_(customerRecord(session, order_.customer())),
      groups_(session),
      accessoriesOnly_(accessoriesOnly) {
  Condition listed = K::lf_nr == order.lf_nr;
  if (accessoriesOnly) listed &= K::kurznam.in({"HZ", "HF"});
  rows_ = session.newCursor<K>(listed);
  rows_.neworderset(K::by_lf_nr);
  for (const auto& position : rows_.rows()) {
    // A position without a barcode takes its article number. This is a pending change like any
    // other and is stored with the next save.
    if (position[K::barcode] == 0 && rows_.go(position.recno())) rows_.set(K::barcode, position[K::art_nr]);
  }
  rows_.first();
}

void PositionList::append(PositionType type, const Row<Wgruppen>& group, const std::vector<Assignment>& values) {
  Row<K> position = newPosition(customer_, order(), type, group);
  // The barcode starts as the group's number. The caller's values are assigned afterwards, so that
  // an article's own barcode replaces it.
  position.assign({K::kd_nr.to(order_.customer()), K::barcode.to(position[K::art_nr])});
  position.assign(values);
  rows_.append(position);
  applySign();
}

void PositionList::gridadditem() {
  const auto service = groups_.defaultOf(PositionType::Service, order().kind);
  if (!accessoriesOnly_) return append(PositionType::Service, service, {});
  // The short name replaces that of the service group. It has to be one that the constructor's
  // condition lists, or the new position would be missing when the list is next opened.
  append(PositionType::TradeGoods, service,
         {K::zubehoer.to("HBK"), K::kurznam.to("HZ"), K::warenart.to("HG-Hörgeräte"), K::gruppe.to("HG-Zubehör"),
          K::artikel.to("HG-Zubehör")});
}

void PositionList::addQuickArticle(const Row<Grpartik>& article) {
  using G = Grpartik;
  const auto group = groups_.find(Wgruppen::kurznam, article[G::kurznam]);
  const PositionType type = group ? positionTypeOf((*group)[Wgruppen::pos_typ]) : PositionType::Service;
  // The group found supplies only the type. An empty one is passed on, as the article brings its
  // own short name, number and texts.
  append(type, {},
         {K::kurznam.to(article[G::kurznam]), K::gruppe.to(article[G::gruppe]), K::artikel.to(article[G::artikel]),
          K::warenart.to("K - Kontaktlinsen"), K::art_nr.to(article[G::art_nr]), K::barcode.to(article[G::art_nr]),
          K::preis.to(article[G::vk_preis]), K::proznachl.to(article[G::proznach]), K::kaufdat.to(today())});
  rows_.assign(changeStamp());
}

void PositionList::addStockArticle(const Record& article, const Row<Wgruppen>& group, qint64 quantity) {
  using S = QuantityStock;
  // A position of any other type would count in none of the order's price lines.
  const PositionType type = positionTypeOf(group[Wgruppen::pos_typ]);
  append(isFreeType(type) ? type : PositionType::TradeGoods, group,
         {K::kurznam.to(article[S::kurznam]), K::gruppe.to(article[S::gruppe]), K::art_nr.to(article[S::art_nr]),
          K::barcode.to(article[S::barcode]), K::artikel.to(article[S::artikel]), K::stk.to(quantity),
          K::preis.to(article[S::vk_preis]), K::ekpreis.to(article[S::ek_preis]), K::nettoek.to(article[S::netto_ek]),
          K::awpreis.to(article[S::aw_preis]), K::bonus.to(article[S::bonus]), K::einheit.to(article[S::einheit])});
}

void PositionList::setType(PositionType type) {
  rows_.set(K::pos_typ, positionCode(type));
  // In the list of accessories only the type changes; short name, text and price stay.
  if (accessoriesOnly_) return;
  const auto group = groups_.defaultOf(type, order().kind);
  rows_.assign(groupFields(group));
  rows_.assign({K::barcode.to(group[Wgruppen::nummer]), K::zubehoer.to(""), K::artikel.to(group[Wgruppen::gruppe]),
                K::stk.to(1), K::preis.to(0)});
}

void PositionList::setGroup(const Row<Wgruppen>& group) {
  using W = Wgruppen;
  rows_.assign({K::kurznam.to(group[W::kurznam]), K::gruppe.to(group[W::gruppe]), K::artikel.to(group[W::gruppe]),
                K::barcode.to(group[W::nummer]), K::art_nr.to(group[W::nummer]), K::zubehoer.to(group[W::zubehoer]),
                K::preis.to(group[W::preis])});
  applySign();
}

void PositionList::applySign() {
  // The absolute value makes repeated calls harmless: 25 becomes -25, and -25 stays -25. Prices in
  // other groups are left as they are.
  if (groups_.ofLine(typeOf(rows_.row()), order().kind, rows_[K::kurznam])[Wgruppen::abzug])
    rows_.set(K::preis, -rows_[K::preis].abs());
}

void PositionList::applyPercentage() {
  // The price becomes the gross amount only while there is none. A price of 80 less 25 percent
  // gives 60 with 80 kept as gross, so a later change to 10 percent gives 72 and not 54.
  if (rows_[K::bttobetrag].isZero()) rows_.set(K::bttobetrag, rows_[K::preis]);
  saveReduced();
}

void PositionList::applyGrossAmount() {
  // Without a gross amount there is nothing to reduce: the percentage is cleared and the price
  // becomes 0 as well.
  if (rows_[K::bttobetrag].isZero()) rows_.set(K::proznachl, 0);
  saveReduced();
}

void PositionList::gridremoveitem(bool backIntoStock) {
  Transaction transaction{session_};
  lockPositions(transaction, order().lf_nr);
  // The stock booking reads the current row, so it comes before the deletion.
  if (isMerchandise(rows_.row())) takeBack(session_, rows_.row(), backIntoStock);
  rows_.newtabledelete();
  save();
  transaction.commit();
}

void PositionList::saveReduced() {
  // A gross amount of 49.99 less 15 percent is 42.4915, stored as 42.49. The sign is applied
  // afterwards, since this line overwrites the price.
  rows_.set(K::preis, (rows_[K::bttobetrag] * (100 - rows_[K::proznachl]) / 100).rounded());
  applySign();
  Transaction transaction{session_};
  lockPositions(transaction, order().lf_nr);
  // Other rows keep their pending changes. The totals are read from what is stored, so they leave
  // those changes out until save.
  storeShown(Which::Current);
  writeHeaderTotals(session_, order(), savedPositions());
  transaction.commit();
}

void PositionList::save() {
  // Has to precede the storing, as it changes rows in the cursor.
  assignFurtherSetPrices();
  Transaction transaction{session_};
  // The price lines are summed up from all positions, also those that another workstation is saving now.
  lockPositions(transaction, order().lf_nr);
  storeShown(Which::All);
  const Rows<K> positions = savedPositions();
  writeHeaderTotals(session_, order(), positions);
  noteHearingTechnology(session_, positions);
  transaction.commit();
}

void PositionList::storeShown(Which rows) {
  try {
    rows == Which::Current ? rows_.ftableupdate() : rows_.newtableupdate();
  } catch (const ConflictError& conflict) {
    // What was typed into that position is given up; the others keep their changes.
    if (conflict.recno() != 0 && rows_.go(conflict.recno())) rows_.revertCurrent();
    // Passing the error on leaves the caller before its commit and before the totals are written.
    throw;
  }
}

/// The first set price is that of the first pair; any other belongs to the second.
void PositionList::assignFurtherSetPrices() {
  if (order().kind != OrderKind::Spectacles) return;
  const Record& head = order_.head;
  const qint64 current = rows_.recno();
  int seen = 0;
  for (const auto& position : rows_.rows()) {
    // The count rises only for set prices. Of three, the first keeps its code and the second and
    // third get that of the second pair. Going to a row moves the cursor, hence the return to the
    // current one below.
    if (isSetPrice(position) && ++seen > 1 && rows_.go(position.recno()))
      rows_.set(K::zubehoer, glassesCode(head[Auftrag::fer_naeh2]));
  }
  if (seen > 1) rows_.go(current);
}

/// Those that the list of accessories hides too.
Rows<Konto> PositionList::savedPositions() const { return session_.rows<K>(K::lf_nr == order().lf_nr).all(); }

}  // namespace accounts
