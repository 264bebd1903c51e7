#include "stock/transfers/rules/transfer_lists.h"

#include <map>
#include <set>

#include "core/error.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/list_fields.h"
#include "data/tables/stock/quantity_stock.h"

namespace stock {
namespace {

constexpr auto notFoundMessage = "Artikelnummer wurde nicht gefunden!";
constexpr auto alreadyListed = "Lagernummer wurde bereits in den Transfer aufgenommen";
/// A stock row's branch only ever becomes a target below this.
constexpr qint64 branchTargets = 100;

/// An entry that is no number is 0, which matches no article.
qint64 numberIn(const QString& entry) { return entry.trimmed().toLongLong(); }

Condition ofList(const TransferList& list) {
  return StockFields::filiale == list.source && TransferFields::tofil == list.target;
}

Condition deviceMatching(const QString& entry) {
  const qint64 number = numberIn(entry);
  Condition byNumber = Hggeraet::lg_nr == number && Hggeraet::lg_nr != 0;
  return byNumber || Hggeraet::hg_nr.beginsWith(entry.trimmed());
}

Condition quantityMatching(qint64 number) {
  return number != 0 ? (ArticleFields::art_nr == number || ArticleFields::barcode == number) : !Condition();
}

Condition unsold(const Stock& stock) {
  return stock.layout == Layout::Devices ? Hggeraet::hg_vkdat.isEmpty() : ItemStock::vk_datum.isEmpty();
}

/// The stock row of a piece in the branch; of several, the unsold one.
std::optional<Record> pieceInBranch(const Session& session, const Stock& stock, qint64 number, qint64 branch) {
  if (number == 0) return std::nullopt;
  const Condition here = stock.numberField() == number && StockFields::filiale == branch;
  if (auto free = session.rows<StockFields>(stock.table, here && unsold(stock)).first()) return *free;
  if (auto any = session.rows<StockFields>(stock.table, here).first()) return *any;
  return std::nullopt;
}

/// The stock row of the source branch that the list's row lists: the one it names, else, on a row of an older version,
/// the piece of its number there.
std::optional<Record> listedPiece(const Session& session, const TransferList& list, const Record& row) {
  const qint64 number = numberOf(list.stock, row);
  if (const qint64 named = row.value(ListFields::lagerrec).toInt(); named != 0) {
    auto stored = session.findRecno(list.stock.table, named);
    if (!stored || numberOf(list.stock, *stored) != number ||
        stored->value(StockFields::filiale).toInt() != list.source)
      return std::nullopt;
    return stored;
  }
  return pieceInBranch(session, list.stock, number, list.source);
}

QDate openingDate(Session& session, const TransferList& list, const TablePtr& open) {
  const auto first = session.rows<TransferFields>(open, ofList(list)).first();
  return first ? (*first)[TransferFields::opened] : today();
}

void appendOpenRow(Session& session, const TransferList& list, const TablePtr& open, const Record& stockRow,
                   int pieces) {
  Record row(open);
  row.copyFrom(stockRow);
  row.assign({TransferFields::tofil.to(list.target), TransferFields::opened.to(openingDate(session, list, open)),
              TransferFields::trans_stk.to(pieces), ListFields::lagerrec.to(stockRow.recno())});
  session.insertRecord(row);
}

void addPiece(Session& session, const TransferList& list, const TablePtr& open, qint64 number) {
  const Stock& stock = list.stock;
  const Condition heldByTarget = stock.numberField() == number && StockFields::filiale == list.target && unsold(stock);
  if (number != 0 && list.target < customerTargets && session.rows<StockFields>(stock.table, heldByTarget).exists())
    throw Refusal(QString("Es wurde ein Artikel mit dieser Nummer in der Zielfiliale %1 gefunden.").arg(list.target) +
                  "Er kann daher nicht in die Transferliste aufgenommen werden. " +
                  "Der Artikel muss manuell in der Zielfiliale eingegeben und ausgepreist werden!");
  const auto item = pieceInBranch(session, stock, number, list.source);
  if (!item) throw Refusal(notFoundMessage);
  if (session.rows<StockFields>(open, StockFields::filiale == list.source && stock.numberField() == number).exists())
    throw Refusal(alreadyListed);
  appendOpenRow(session, list, open, *item, 0);
}

void addDevice(Session& session, const TransferList& list, const TablePtr& open, const QString& entry) {
  const auto device =
      session.rows<Hggeraet>(list.stock.table, deviceMatching(entry) && Hggeraet::hg_vkdat.isEmpty()).first();
  if (!device) throw Refusal(notFoundMessage);
  if ((*device)[Hggeraet::filiale] != list.source)
    throw Refusal(QString("Dieser Artikel wurde in der Filiale %1 gefunden,\n").arg((*device)[Hggeraet::filiale]) +
                  "und kann von Ihrer Filiale nicht in den Transfer aufgenommen werden!");
  if (session.rows<Hggeraet>(open, deviceMatching(entry)).exists()) throw Refusal(alreadyListed);
  appendOpenRow(session, list, open, *device, 0);
}

void addQuantity(Session& session, const TransferList& list, const TablePtr& open, qint64 number, int pieces) {
  if (pieces <= 0) throw Refusal("Bitte eine Stückzahl über 0 eingeben.");
  const auto source =
      session.rows<QuantityStock>(list.stock.table, quantityMatching(number) && StockFields::filiale == list.source)
          .first();
  if (!source) throw Refusal(notFoundMessage);
  const qint64 article = (*source)[QuantityStock::art_nr];
  const Condition listed = StockFields::filiale == list.source && ArticleFields::art_nr == article;
  const qint64 onLists = session.rows<TransferFields>(open, listed).sum(TransferFields::trans_stk).toInt();
  if (onLists + pieces > (*source)[QuantityStock::bestand]) throw Refusal("Stückzahl nicht mehr vorrätig!");
  if (auto row = session.rows<TransferFields>(open, listed && TransferFields::tofil == list.target).first()) {
    row->setValue(TransferFields::trans_stk, (*row)[TransferFields::trans_stk] + pieces);
    session.update(*row);
    return;
  }
  appendOpenRow(session, list, open, *source, pieces);
}

}  // namespace

std::vector<Record> transferRows(Session& session, const TransferList& list) {
  return session.rows<TransferFields>(listTable(session, list.stock, ListKind::Transfer, false), ofList(list))
      .records();
}

std::vector<OpenTransfer> openTransfers(Session& session, const Stock& stock, qint64 source) {
  std::vector<OpenTransfer> lists;
  const TablePtr open = listTable(session, stock, ListKind::Transfer, false);
  for (const Record& row :
       session.rows<TransferFields>(open, StockFields::filiale == source).orderBy({TransferFields::tofil}).records()) {
    const qint64 target = row.value(TransferFields::tofil).toInt();
    if (lists.empty() || lists.back().target != target) lists.push_back({target, 0, 0});
    ++lists.back().rows;
    lists.back().pieces += row.value(TransferFields::trans_stk).toInt();
  }
  return lists;
}

void addToTransfer(Session& session, const TransferList& list, const QString& entry, int pieces) {
  if (list.target == 0 || list.target == list.source || list.target == customerTargets)
    throw Refusal("Bitte zuerst eine Ziel-Filiale auswählen");
  const TablePtr open = listTable(session, list.stock, ListKind::Transfer, false);
  Transaction transaction{session};
  // A branch's list takes one entry at a time, so that a piece or the last pieces of a quantity go on it once.
  transaction.lock(LockTopic{*open}, QString::number(list.source));
  switch (list.stock.layout) {
    case Layout::Items: addPiece(session, list, open, numberIn(entry)); break;
    case Layout::Devices: addDevice(session, list, open, entry); break;
    case Layout::Quantities: addQuantity(session, list, open, numberIn(entry), pieces); break;
  }
  transaction.commit();
}

void takeOffTransfer(Session& session, const TransferList& list, const QString& entry, int pieces) {
  const TablePtr open = listTable(session, list.stock, ListKind::Transfer, false);
  Transaction transaction{session};
  // As an entry is added: pieces taken off on two workstations at once are both taken off.
  transaction.lock(LockTopic{*open}, QString::number(list.source));
  const Condition matching = list.stock.layout == Layout::Quantities ? quantityMatching(numberIn(entry))
                             : list.stock.layout == Layout::Devices  ? deviceMatching(entry)
                                                                     : ArticleFields::art_nr == numberIn(entry);
  auto row = session.rows<TransferFields>(open, ofList(list) && matching).first();
  if (!row) throw Refusal("Der Artikel steht nicht auf dieser Transferliste.");
  const qint64 left = (*row)[TransferFields::trans_stk] - std::max(pieces, 1);
  if (list.stock.layout == Layout::Quantities && left > 0) {
    row->setValue(TransferFields::trans_stk, left);
    session.update(*row);
  } else {
    session.remove(*row);
  }
  transaction.commit();
}

void takeOffTransferRow(Session& session, const TransferList& list, qint64 recno) {
  const TablePtr open = listTable(session, list.stock, ListKind::Transfer, false);
  const auto row = session.findRecno(open, recno);
  if (!row || !ofList(list).matches(*row)) return;
  session.remove(*row);
}

namespace {

/// The row of the target branch that a quantity joins: the same barcode, else the same description.
std::optional<Record> quantityTarget(Session& session, const Stock& stock, const Record& source, qint64 target) {
  const qint64 barcode = source.value(ArticleFields::barcode).toInt();
  if (barcode != 0) {
    if (auto row =
            session
                .rows<QuantityStock>(stock.table, ArticleFields::barcode == barcode && StockFields::filiale == target)
                .first())
      return *row;
  }
  std::vector<FieldInfo> same{QuantityStock::bez,     QuantityStock::gruppe, QuantityStock::ml,
                              QuantityStock::artikel, QuantityStock::feld01, QuantityStock::feld02,
                              QuantityStock::feld03,  QuantityStock::ger_nr};
  if (stock.kind == StockKind::ContactLenses) same.insert(same.end(), {QuantityStock::sta, QuantityStock::cyl});
  Condition alike = StockFields::filiale == target;
  for (const FieldInfo& field : same) alike = alike && FieldOf<QString>{field} == source.value(field).toText();
  if (auto row = session.rows<QuantityStock>(stock.table, alike).first()) return *row;
  return std::nullopt;
}

/// The row of the source branch that a line of goods comes from.
Condition sourceOf(const TransferList& list, const Record& row) {
  return ArticleFields::art_nr == row.value(ArticleFields::art_nr).toInt() && StockFields::filiale == list.source;
}

/// Whether the goods of the list join a row of the target's stock, or make one there.
bool joinsTarget(const TransferList& list) {
  return list.stock.layout == Layout::Quantities && list.target < customerTargets;
}

/// The stock rows that the lines book, held, by their numbers; and for each line, by its number, the row it comes from
/// and the target's row it joins (0: none). The rows are booked as held and written together once all are booked.
struct BookedStock {
  std::map<qint64, Record> rows;
  std::map<qint64, std::pair<qint64, qint64>> ofLine;
  std::set<qint64> changed;

  Record* row(qint64 recno) {
    const auto found = rows.find(recno);
    return found == rows.end() ? nullptr : &found->second;
  }
  void change(Record& row) { changed.insert(row.recno()); }
  void write(Session& session) {
    std::vector<Record*> written;
    for (const qint64 recno : changed) written.push_back(&rows.at(recno));
    session.update(written);
  }
};

/// Before a line is booked. A branch takes in one transfer of goods at a time, and their barcodes are locked as a
/// receipt of goods locks them, so that an article that the branch lacks gets one row there. Then the stock rows
/// that the lines change are held by their numbers, so that a sale of the same articles waits rather than deadlocks.
void holdBooked(const Transaction& transaction, Session& session, const TransferList& list,
                const std::vector<Record>& rows, BookedStock& booked) {
  const Stock& stock = list.stock;
  if (joinsTarget(list)) {
    transaction.lock(LockTopic{*stock.table, StockFields::filiale}, list.target);
    std::set<qint64> barcodes;
    for (const Record& row : rows) barcodes.insert(row.value(ArticleFields::barcode).toInt());
    barcodes.erase(0);
    for (const qint64 barcode : barcodes) transaction.lock(LockTopic{*stock.table, ArticleFields::barcode}, barcode);
  }
  std::vector<qint64> recnos;
  for (const Record& row : rows) {
    auto& [source, target] = booked.ofLine[row.recno()];
    if (stock.layout != Layout::Quantities) {
      // A piece for a customer stays where it is.
      if (list.target >= branchTargets) continue;
      if (const auto item = listedPiece(session, list, row)) source = item->recno();
    } else if (const auto stored = session.rows<QuantityStock>(stock.table, sourceOf(list, row)).first()) {
      source = stored->recno();
      if (joinsTarget(list)) {
        if (const auto joined = quantityTarget(session, stock, *stored, list.target)) target = joined->recno();
      }
    }
    recnos.insert(recnos.end(), {source, target});
  }
  for (Record& row : session.hold(stock.table, recnos)) booked.rows.emplace(row.recno(), std::move(row));
}

/// The line's row of the source branch, as held; none where it is gone or no longer the line's.
Record* heldSource(BookedStock& booked, const Condition& ofLine, const Record& line) {
  Record* source = booked.row(booked.ofLine[line.recno()].first);
  return source && ofLine.matches(*source) ? source : nullptr;
}

bool bookQuantity(Session& session, const TransferList& list, const Record& row, BookedStock& booked,
                  QStringList& notFound) {
  const Stock& stock = list.stock;
  // Held: a sale meanwhile counts down the same stock.
  Record* source = heldSource(booked, sourceOf(list, row), row);
  if (!source) {
    notFound << QString::number(row.value(ArticleFields::art_nr).toInt());
    return false;
  }
  const qint64 pieces = row.value(TransferFields::trans_stk).toInt();
  source->setValue(QuantityStock::bestand, source->value(QuantityStock::bestand).toInt() - pieces);
  booked.change(*source);
  if (!joinsTarget(list)) return true;
  if (const qint64 joined = booked.ofLine[row.recno()].second) {
    Record* target = booked.row(joined);
    if (!target) throw Refusal("Der Artikel der Zielfiliale wurde inzwischen an anderer Stelle gelöscht.");
    target->assign({QuantityStock::bestand.to(target->value(QuantityStock::bestand).toInt() + pieces),
                    QuantityStock::zu_dat.to(today())});
    booked.change(*target);
    return true;
  }
  Record added(stock.table);
  added.copyFrom(row);
  if (list.target < branchTargets) added.setValue(StockFields::filiale, list.target);
  added.assign(
      {QuantityStock::bestand.to(pieces), QuantityStock::zu_dat.to(today()), QuantityStock::ab_dat.to(QDate())});
  session.insertRecord(added);
  return true;
}

void bookPiece(Session& session, const TransferList& list, const Record& row, BookedStock& booked,
               QStringList& notFound) {
  const Stock& stock = list.stock;
  const qint64 number = numberOf(stock, row);
  if (list.target >= branchTargets) {
    if (!listedPiece(session, list, row)) notFound << QString::number(number);
    return;
  }
  Record* item = heldSource(booked, stock.numberField() == number && StockFields::filiale == list.source, row);
  if (!item) {
    notFound << QString::number(number);
    return;
  }
  item->setValue(StockFields::filiale, list.target);
  booked.change(*item);
}

}  // namespace

TransferClosing closeTransfer(Session& session, const TransferList& list) {
  const std::vector<Record> rows = transferRows(session, list);
  if (rows.empty()) throw Refusal("Die Transferliste enthält keine Artikel.");
  TransferClosing closing;
  BookedStock booked;
  const ClosedList closed =
      closeListRows(session, list.stock, ListKind::Transfer, list.source, rows,
                    [&](const Record& row) {
                      if (list.stock.layout == Layout::Quantities)
                        return bookQuantity(session, list, row, booked, closing.notFound);
                      bookPiece(session, list, row, booked, closing.notFound);
                      return true;
                    },
                    {[&](const Transaction& transaction) { holdBooked(transaction, session, list, rows, booked); },
                     [&] { booked.write(session); }});
  static_cast<ClosedList&>(closing) = closed;
  return closing;
}

}  // namespace stock
