#include "stock/transfers/rules/supplier_returns.h"

#include <map>

#include "core/error.h"
#include "core/text.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/list_fields.h"

namespace stock {
namespace {

qint64 numberIn(const QString& entry) { return entry.trimmed().toLongLong(); }

FieldOf<QDate> saleDate(const Stock& stock) {
  return stock.layout == Layout::Devices ? FieldOf<QDate>(Hggeraet::hg_vkdat) : FieldOf<QDate>(ItemStock::vk_datum);
}

/// By stock number, or a device also by its whole serial number.
Condition matching(const Stock& stock, const QString& entry) {
  const qint64 number = numberIn(entry);
  const Condition byNumber = number != 0 ? stock.numberField() == number : !Condition();
  if (stock.layout != Layout::Devices) return byNumber;
  return byNumber || (entry.trimmed().isEmpty() ? !Condition() : Hggeraet::hg_nr == entry.trimmed());
}

TablePtr openTable(Session& session, const Stock& stock) {
  return listTable(session, stock, ListKind::SupplierReturn, false);
}

/// A device without a stock number is known by its serial number.
Condition samePiece(const Stock& stock, const Record& piece) {
  const Condition branch = StockFields::filiale == piece.value(StockFields::filiale).toInt();
  const qint64 number = numberOf(stock, piece);
  if (number != 0 || stock.layout != Layout::Devices) return branch && stock.numberField() == number;
  return branch && Hggeraet::hg_nr == piece.value(Hggeraet::hg_nr).toText();
}

/// The lines that list the piece: those that name its row, and those of an older version, which name no row, of its
/// number.
Condition listing(const Stock& stock, const Record& piece) {
  return ListFields::lagerrec == piece.recno() || (ListFields::lagerrec == 0 && samePiece(stock, piece));
}

void refuseListed(Session& session, const Stock& stock, const Record& piece) {
  if (session.rows<StockFields>(openTable(session, stock), listing(stock, piece)).exists())
    throw Refusal("Lagernummer wurde bereits in den Retouren aufgenommen");
}

/// The stock row that the line lists: the one it names, while it is that piece in the line's branch; for a line of an
/// older version, which names none, the row of its number there that its listing marked returned, an unsold one
/// first. Held where asked.
std::optional<Record> listedPiece(Session& session, const Stock& stock, const Record& line, bool held) {
  qint64 recno = line.value(ListFields::lagerrec).toInt();
  if (recno == 0) {
    const Condition marked = samePiece(stock, line) && ItemStock::retour.isFilled();
    auto found = session.rows<StockFields>(stock.table, marked && saleDate(stock).isEmpty()).first();
    if (!found) found = session.rows<StockFields>(stock.table, marked).first();
    if (!found) return std::nullopt;
    recno = found->recno();
  }
  auto piece = held ? session.hold(stock.table, recno) : session.findRecno(stock.table, recno);
  if (!piece || !samePiece(stock, line).matches(*piece)) return std::nullopt;
  return piece;
}

QDate openingDate(Session& session, const Stock& stock, qint64 branch, const QString& supplier) {
  const auto lines = returnLines(session, stock, branch, supplier);
  return lines.empty() ? today() : lines.front().value(ListFields::opened).toDate();
}

}  // namespace

FieldOf<QString> supplierField(const Stock& stock) {
  return stock.layout == Layout::Devices ? FieldOf<QString>(Hggeraet::hg_lief) : FieldOf<QString>(ItemStock::firm_nam);
}

std::vector<Record> returnLines(Session& session, const Stock& stock, qint64 branch, const QString& supplier) {
  return session
      .rows<ReturnFields>(openTable(session, stock),
                          StockFields::filiale == branch && supplierField(stock).is(supplier.trimmed()))
      .records();
}

std::vector<OpenReturn> openReturns(Session& session, const Stock& stock, qint64 branch) {
  std::vector<OpenReturn> lists;
  for (const Record& line : session.rows<ReturnFields>(openTable(session, stock), StockFields::filiale == branch)
                                .orderBy({supplierField(stock)})
                                .records()) {
    const QString supplier = line.value(supplierField(stock)).toText();
    if (lists.empty() || !sameText(lists.back().supplier, supplier)) lists.push_back({supplier, 0});
    ++lists.back().lines;
  }
  return lists;
}

Record findReturnItem(Session& session, const Stock& stock, qint64 branch, const QString& entry) {
  const Condition wanted = matching(stock, entry);
  const Condition here = wanted && StockFields::filiale == branch;
  // A device must be unsold; of the frames with the number, an unsold one goes first.
  auto item = session.rows<StockFields>(stock.table, here && saleDate(stock).isEmpty()).first();
  if (!item && stock.layout == Layout::Items) item = session.rows<StockFields>(stock.table, here).first();
  if (item) {
    refuseListed(session, stock, *item);
    return *item;
  }
  const auto elsewhere = session.rows<StockFields>(stock.table, wanted).first();
  if (!elsewhere) throw Refusal("Artikelnummer wurde nicht im Lager gefunden!");
  QString reasons;
  if ((*elsewhere)[StockFields::filiale] != branch)
    reasons += QString(" - falscher Filiale %1").arg((*elsewhere)[StockFields::filiale]);
  if (elsewhere->value(ItemStock::retour).toDate().isValid()) reasons += " - Retourdatum bereits vorhanden ";
  if (elsewhere->value(saleDate(stock)).toDate().isValid()) reasons += " - Verkaufsdatumdatum bereits vorhanden ";
  throw Refusal("Artikelnummer wurde gefunden, jedoch mit: \n" + reasons +
                "\nArtikel kann daher nicht in die Liste aufgenommen werden!");
}

QStringList returnQuestions(const Stock& stock, const Record& item) {
  QStringList questions;
  if (item.value(saleDate(stock)).toDate().isValid())
    questions << "Verkaufsdatum wurde bereits eingetragen,\ntrotzdem in die Retourliste aufnehmen?";
  if (item.value(ItemStock::retour).toDate().isValid())
    questions << "Retourdatum wurde bereits eingetragen,\ntrotzdem in die Retourliste aufnehmen?";
  return questions;
}

void addToReturns(Session& session, const Stock& stock, const Record& item, const QString& supplierShown) {
  const TablePtr open = openTable(session, stock);
  const qint64 branch = item.value(StockFields::filiale).toInt();
  Transaction transaction{session};
  // Held, so that the same piece taken on two workstations at once goes onto the list once.
  auto stored = session.hold(stock.table, item.recno());
  if (!stored) throw Refusal("Der Artikel ist nicht mehr im Lager.");
  refuseListed(session, stock, *stored);
  // What the user was asked about is what was shown: a piece sold or returned since is not listed unasked, as the
  // register sells no piece that went onto a list meanwhile.
  const auto setMeanwhile = [&](const FieldInfo& date) {
    return stored->value(date).toDate().isValid() && !item.value(date).toDate().isValid();
  };
  if (setMeanwhile(saleDate(stock)))
    throw Refusal(QString("Der Artikel %1 wurde inzwischen verkauft und wird nicht in die Retourliste aufgenommen.")
                      .arg(numberOf(stock, *stored)));
  if (setMeanwhile(ItemStock::retour))
    throw Refusal(QString("Der Artikel %1 wurde inzwischen an anderer Stelle retourniert und wird nicht noch einmal "
                          "in die Retourliste aufgenommen.")
                      .arg(numberOf(stock, *stored)));
  const QDate opened = openingDate(session, stock, branch, item.value(supplierField(stock)).toText());
  Record line(open);
  line.copyFrom(*stored);
  line.assign({ListFields::opened.to(opened), ReturnFields::tocfil.to(supplierShown),
               ListFields::lagerrec.to(stored->recno())});
  stored->setValue(ItemStock::retour, today());
  if (stock.layout == Layout::Devices) stored->setValue(Hggeraet::hg_retour, "Retour");
  session.update(*stored);
  session.insertRecord(line);
  transaction.commit();
}

void takeOffReturns(Session& session, const Stock& stock, qint64 branch, qint64 line) {
  const TablePtr open = openTable(session, stock);
  Transaction transaction{session};
  // Held: a line taken off on two workstations at once is taken off once.
  const auto listed = session.hold(open, line);
  if (!listed || listed->value(StockFields::filiale).toInt() != branch) return;
  if (auto item = listedPiece(session, stock, *listed, true)) {
    item->setValue(ItemStock::retour, QDate());
    if (stock.layout == Layout::Devices) item->setValue(Hggeraet::hg_retour, listed->value(Hggeraet::hg_retour));
    session.update(*item);
  }
  session.remove(*listed);
  transaction.commit();
}

ClosedList closeReturns(Session& session, const Stock& stock, qint64 branch, const QString& supplier) {
  const std::vector<Record> lines = returnLines(session, stock, branch, supplier);
  if (lines.empty()) throw Refusal("Bitte wählen Sie zuvor einen Lieferanten aus der 'angefangene Retourlisten' aus");
  // The frames that the lines list, each line's own, held by their numbers before any is marked, as a sale of them
  // holds them, and written together once all are marked.
  std::map<qint64, qint64> itemOfLine;
  std::vector<Record> items;
  const auto holdItems = [&](const Transaction&) {
    if (stock.layout != Layout::Items) return;
    std::vector<qint64> recnos;
    for (const Record& line : lines) {
      if (const auto item = listedPiece(session, stock, line, false)) {
        itemOfLine[line.recno()] = item->recno();
        recnos.push_back(item->recno());
      }
    }
    items = session.hold(stock.table, recnos);
  };
  const auto book = [&](const Record& line) {
    const auto listed = itemOfLine.find(line.recno());
    for (Record& item : items) {
      if (listed != itemOfLine.end() && item.recno() == listed->second) item.setValue(ItemStock::retour, today());
    }
    return true;
  };
  const auto writeItems = [&] {
    std::vector<Record*> marked;
    for (Record& item : items) marked.push_back(&item);
    session.update(marked);
  };
  return closeListRows(session, stock, ListKind::SupplierReturn, branch, lines, book, {holdItems, writeItems});
}

}  // namespace stock
