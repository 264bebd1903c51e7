/*
 * Works out where the goods of each receipt line came from by asking several sources in a fixed
 * order, in which a later source overwrites what an earlier one has found. findOrigin() starts
 * from "unknown", looks at frame or lens data depending on the goods group, then at the order and
 * last at the stock tables. The rebuild walks through all lines, gathers the changed ones and
 * stores them in portions with a transaction each, so a run that breaks off keeps the portions
 * already committed.
 */
#include "frame/presets/receipt_origins.h"

#include "core/text.h"
#include "data/procedures/lens_suppliers.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/plager.h"
#include "data/tables/stock/slager.h"
#include "data/tables/stock/wgruppen.h"

namespace {

using Line = Row<Bonstati>;
/// The fields of a table that hold supplier, maker and model.
using Origin = std::array<FieldOf<QString>, 3>;

constexpr char unknown[] = "unknown";
constexpr size_t linesPerTransaction = 500;
// The order of supplier, maker and model is binding: fields are paired by their index, so each
// other Origin has to list its fields in the same order.
constexpr Origin ofLine{Bonstati::handler, Bonstati::uhandler, Bonstati::modell};

bool isBetween(qint64 number, qint64 first, qint64 last) { return number >= first && number <= last; }

void forgetOrigin(Line& line) {
  for (const auto& field : ofLine) line.setValue(field, unknown);
}

/// Takes what is not blank.
void takeOrigin(Line& line, const Record& source, const Origin& origin) {
  for (size_t part = 0; part < origin.size(); ++part) {
    if (!isBlank(source[origin[part]])) line.setValue(ofLine[part], source[origin[part]]);
  }
}

void fromFrameSlot(const Session& session, Line& line) {
  const qint64 article = line[Bonstati::art_nr];
  // Every order with an empty slot would answer to the number 0.
  const auto orderWith = [&](const FieldOf<qint64>& slot) {
    return article == 0 ? std::nullopt : session.find<Auffssg>(slot == article);
  };
  if (const auto order = orderWith(Auffssg::ko1fanum)) {
    return takeOrigin(line, *order, {Auffssg::f1liefer, Auffssg::f1linie, Auffssg::f1modell});
  }
  // Reached when no order has the article in its first slot. The display group taken from the
  // goods group is given up then, even if the second slot still yields an origin.
  line.set(Bonstati::zeiggruppe, unknown);
  if (const auto order = orderWith(Auffssg::ko2fanum)) {
    takeOrigin(line, *order, {Auffssg::f2liefer, Auffssg::f2linie, Auffssg::f2modell});
  }
}

void fromLensName(Line& line) {
  static const QHash<QString, QString> makers = {{"O", "AOT"},       {"R", "RODENSTOCK"}, {"E", "ESSILOR"},
                                                 {"Z", "ZEISS"},     {"H", "HOYA"},       {"B", "BRILLE&GLAS"},
                                                 {"S", "SYNCHRONY"}, {"M", "MPO"}};
  // Only the first letter of the article decides. One that is not in the table leaves the supplier
  // as it was, which is "unknown" when findOrigin() calls this.
  line.set(Bonstati::handler, makers.value(line[Bonstati::artikel].left(1), line[Bonstati::handler]));
}

/// A spectacle lens of an order was ordered from the supplier that its pair's lens order names.
bool fromLensOrder(const Session& session, Line& line) {
  const QString supplier = orderedLensSupplier(session, line[Bonstati::lf_nr], positionTypeOf(line[Bonstati::pos_typ]));
  if (!supplier.isEmpty()) line.set(Bonstati::handler, supplier);
  return !supplier.isEmpty();
}

/// The first position is the right side, whose blanks the left one fills; the left side borrows only the supplier.
void fromOrderSide(Line& line, const std::optional<Record>& order, const Origin& right, const Origin& left) {
  if (!order) return;
  // Every position other than 1 counts as the left side.
  const bool isRight = line[Bonstati::pos] == 1;
  for (size_t part = 0; part < ofLine.size(); ++part) {
    const QString own = (*order)[(isRight ? right : left)[part]];
    // If the right side has no model and the left one has, the right line takes the left model. In
    // the opposite case the left line's model stays blank, because only part 0, the supplier, is
    // borrowed there.
    const bool borrows = isBlank(own) && (isRight || part == 0);
    line.setValue(ofLine[part], borrows ? (*order)[(isRight ? left : right)[part]] : own);
  }
}

void fromOrder(const Session& session, Line& line) {
  const qint64 number = line[Bonstati::lf_nr];
  // The size of the order number decides which table is searched: seven digits lead to `cauftrag`,
  // and only for positions 1 and 2, five digits to `hgauftr` at any position. Other numbers leave
  // the line as it is.
  if (isBetween(number, 1'000'000, 9'999'999) && isBetween(line[Bonstati::pos], 1, 2)) {
    fromOrderSide(line, session.find<Cauftrag>(Cauftrag::lf_nr == number),
                  {Cauftrag::re_lie, Cauftrag::re_gruppe, Cauftrag::re_bez},
                  {Cauftrag::li_lie, Cauftrag::li_gruppe, Cauftrag::li_bez});
  } else if (isBetween(number, 10'000, 99'999)) {
    fromOrderSide(line, session.find<Hgauftr>(Hgauftr::lf_nr == number),
                  {Hgauftr::hgr_lief, Hgauftr::hgr_marke, Hgauftr::hgr_model},
                  {Hgauftr::hgl_lief, Hgauftr::hgl_marke, Hgauftr::hgl_model});
  }
}

template <class Stock>
void fromStock(const Session& session, Line& line, qint64 firstNumber, const Origin& origin) {
  const qint64 number = line[Bonstati::art_nr];
  // Each stock table owns ten million numbers from its first one on, for example 20,000,000 to
  // 29,999,999. The three ranges in use do not overlap, so at most one of the calls changes a
  // line.
  if (!isBetween(number, firstNumber, firstNumber + 9'999'999)) return;
  const auto article = session.find<Stock>(Stock::art_nr == number);
  // A number in the range without an article discards what the order had supplied. For an article
  // that exists, blank fields leave the earlier values standing.
  article ? takeOrigin(line, *article, origin) : forgetOrigin(line);
}

void findOrigin(const Session& session, Line& line) {
  // Starts afresh, so that no origin from an earlier run survives when the sources no longer
  // confirm it.
  forgetOrigin(line);
  if (sameText(line[Bonstati::gruppe], u"Brillenfassung")) fromFrameSlot(session, line);
  // The name is consulted only when the lens order names no supplier, because it would overwrite a
  // supplier found there.
  if (sameText(line[Bonstati::gruppe], u"Brillenglas") && !fromLensOrder(session, line)) fromLensName(line);
  fromOrder(session, line);
  fromStock<Slager>(session, line, 20'000'000, {Slager::firm_nam, Slager::unfirm_nam, Slager::fa_modell});
  fromStock<Artikel>(session, line, 30'000'000, {Artikel::handler, Artikel::erzeuger, Artikel::gruppe});
  fromStock<Plager>(session, line, 70'000'000, {Plager::handler, Plager::erzeuger, Plager::artikel});
}

}  // namespace

void rebuildReceiptOrigins(Session& session, const std::function<void(qint64, qint64)>& progress) {
  QHash<QString, QString> displayGroups;
  // Read backwards because a later assignment replaces an earlier one: of several goods groups
  // with the same `kurznam`, the one that comes first in normal order wins.
  for (const auto& group : session.rows<Wgruppen>().reversed().all()) {
    displayGroups[group[Wgruppen::kurznam]] = group[Wgruppen::zeiggruppe];
  }
  Rows<Bonstati> changed;
  // Empties `changed` as it takes the lines over, so the next portion is counted from 0 again.
  const auto storeChanged = [&] {
    Transaction transaction{session};
    // Forced: the fields come from the master data, so a run elsewhere stores the same.
    for (Line& line : std::exchange(changed, {})) session.update(line, Force::Yes);
    transaction.commit();
  };

  const qint64 total = session.rows<Bonstati>().count();
  qint64 done = 0;
  session.rows<Bonstati>().forEach([&](Line line) {
    line.set(Bonstati::zeiggruppe, displayGroups.value(line[Bonstati::kurznam], unknown));
    findOrigin(session, line);
    if (line.isChanged()) changed.push_back(line);
    // At most one line is added per round and a full portion is emptied at once, so the size
    // cannot skip past the limit.
    if (changed.size() == linesPerTransaction) storeChanged();
    progress(++done, total);
  });
  // Stores the remainder: of 1,230 changed lines, two portions of 500 are written during the walk
  // and 230 here.
  storeChanged();
}
