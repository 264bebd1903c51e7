#include "stock/counts/rules/stock_counts.h"

#include "core/dates.h"
#include "core/error.h"
#include "data/database.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "stock/rules/copied_tables.h"

#include <map>

namespace stock {
namespace {

constexpr auto notInCount = "Artikel wurde nicht in \nder Inventurliste gefunden!";

qint64 numberIn(const QString& entry) { return entry.trimmed().toLongLong(); }

std::vector<FieldInfo> furtherFields(const Stock& stock) {
  if (stock.layout == Layout::Quantities) return {CountedQuantity::schwund};
  return {};
}

QString countTableName(const Stock& stock, int year, qint64 branch, int running) {
  return QString("%1inventur%2%3%4")
      .arg(stock.table->name)
      .arg(year)
      .arg(branchTag(branch))
      .arg(running, 2, 10, QChar('0'));
}

/// Of the count rows: those of an article number, else of a barcode.
std::optional<Record> quantityRow(const Session& session, const TablePtr& table, qint64 number, qint64 branch) {
  if (number == 0) return std::nullopt;
  for (const Condition& match : {ArticleFields::art_nr == number, ArticleFields::barcode == number})
    if (auto row = session.rows<QuantityStock>(table, match && StockFields::filiale == branch).first()) return *row;
  return std::nullopt;
}

Condition deviceMatching(const QString& entry) {
  const qint64 number = numberIn(entry);
  const Condition byHgNr = entry.trimmed().isEmpty() ? !Condition() : Hggeraet::hg_nr == entry.trimmed();
  if (number == 0) return byHgNr;
  return byHgNr || Hggeraet::art_nr == number || Hggeraet::lg_nr == number;
}

std::optional<Record> stockItem(const Session& session, const StockCount& count, qint64 number) {
  if (number == 0) return std::nullopt;
  const Condition here = ArticleFields::art_nr == number && StockFields::filiale == count.branch();
  if (auto unsold = session.rows<ItemStock>(count.stock.table, here && ItemStock::vk_datum.isEmpty()).first())
    return *unsold;
  if (auto any = session.rows<ItemStock>(count.stock.table, here).first()) return *any;
  return std::nullopt;
}

Condition expectedItems(const StockCount& count) {
  const QDate reference = count.reference();
  return StockFields::filiale == count.branch() &&
         (ItemStock::ek_datum.isEmpty() || ItemStock::ek_datum <= reference) &&
         (ItemStock::vk_datum.isEmpty() || ItemStock::vk_datum > reference) &&
         (ItemStock::retour.isEmpty() || ItemStock::retour > reference);
}

/// Work over the many rows of a count, in the frame's progress window once it lasts; it cannot be stopped, since it
/// lies within a transaction.
class CountWork {
 public:
  CountWork(QString text, qint64 total) : text_(std::move(text)), total_(total) {}
  ~CountWork() { showWork({}, 1, 1); }
  CountWork(const CountWork&) = delete;
  CountWork& operator=(const CountWork&) = delete;

  void step() {
    if (++done_ % 500 == 0) showWork(text_, done_, total_);
  }

 private:
  QString text_;
  qint64 total_;
  qint64 done_ = 0;
};

void fillCountTable(Session& session, const StockCount& count) {
  const Stock& stock = count.stock;
  if (stock.layout == Layout::Items) return;
  Condition rows = StockFields::filiale == count.branch();
  if (stock.layout == Layout::Quantities) {
    rows = rows && ArticleFields::art_nr != 0;
  } else {
    const QDate reference = count.reference();
    rows = rows && Hggeraet::hg_nr.isFilled() && (Hggeraet::hg_ekdat.isEmpty() || Hggeraet::hg_ekdat <= reference) &&
           Hggeraet::hg_vkdat.isEmpty() && Hggeraet::hg_retour.in({"auf Lager", "zur Probe"});
  }
  const std::optional<qint64> copied =
      stock.layout == Layout::Quantities
          ? session.copyRows(stock.table, rows, count.table, {{CountedQuantity::schwund, QuantityStock::bestand}},
                             {QuantityStock::inventur.to(0)})
          : session.copyRows(stock.table, rows, count.table, {}, {Hggeraet::inventur.to(false)});
  if (copied) return;
  // A thousand copies at a time, so that a large stock is never held whole.
  constexpr size_t copiesAtOnce = 1000;
  std::vector<Record> copies;
  CountWork work("Die Inventurliste wird angelegt", session.rows<StockFields>(stock.table, rows).count());
  session.rows<StockFields>(stock.table, rows).forEachRecord([&](const Record& row) {
    work.step();
    if (copies.size() == copiesAtOnce) {
      session.insertRecords(copies);
      copies.clear();
    }
    Record& copy = copies.emplace_back(count.table);
    copy.copyFrom(row);
    if (stock.layout == Layout::Quantities) {
      copy.assign(
          {QuantityStock::inventur.to(0), CountedQuantity::schwund.to(row.value(QuantityStock::bestand).toInt())});
    } else {
      copy.setValue(Hggeraet::inventur, false);
    }
    return true;
  });
  session.insertRecords(copies);
}

Pieces sumOf(const std::vector<Record>& rows, const FieldInfo& price) {
  Pieces sum;
  for (const Record& row : rows) {
    ++sum.pieces;
    sum.value += row.value(price).toDecimal();
  }
  return sum;
}

}  // namespace

QDate countReferenceDate(QDate begun) {
  if (begun.month() == 12) return QDate(begun.year(), 12, 31);
  if (begun.month() == 1) return QDate(begun.year() - 1, 12, 31);
  return begun;
}

QString branchTag(qint64 branch) { return QString("Fil%1").arg(branch % 100, 2, 10, QChar('0')); }

std::vector<Row<Inventur>> countsOf(const Session& session, const Stock& stock, qint64 branch) {
  return session.rows<Inventur>(Inventur::filiale == branch && Inventur::nlagerart == qint64(stock.kind)).all();
}

StockCount beginCount(Session& session, const Stock& stock, qint64 branch) {
  if (branch <= 0) throw Refusal("Bitte zuerst eine Filiale wählen!");
  const QDate reference = countReferenceDate(today());
  const int year = reference.year();
  // Number, table and register row come into being together: another workstation that begins a count meanwhile
  // finds the number taken, and a count broken off at its start leaves none of them.
  Transaction transaction{session};
  // Another workstation that begins a count of the same stock, branch and year waits, and then finds the number taken.
  transaction.lock(topicOf<Inventur>(), QString("%1/%2/%3").arg(stock.table->name).arg(branch).arg(year));
  // The tables of the year's counts, read at once: a shop that counts often would ask for each number in turn.
  const QStringList tables = session.database().tableNames();
  const auto taken = [&](int number) {
    return tables.contains(countTableName(stock, year, branch, number), Qt::CaseInsensitive);
  };
  int running = 1;
  while (running <= 99 && taken(running)) ++running;
  if (running > 99) throw Refusal(QString("Für %1 sind in diesem Jahr alle 99 Inventuren vergeben.").arg(stock.name));
  const QString name = countTableName(stock, year, branch, running);
  StockCount count{stock, {}, {}};
  count.entry = session.insert(Row<Inventur>{
      Inventur::inventname.to(name), Inventur::filiale.to(branch), Inventur::lagerart.to(stock.table->name),
      Inventur::nlagerart.to(qint64(stock.kind)), Inventur::begindat.to(today()), Inventur::perdat.to(reference),
      Inventur::inventur.to(QString("Inventur %1 %2 %3 /%4")
                                .arg(branchTag(branch))
                                .arg(year)
                                .arg(running, 2, 10, QChar('0'))
                                .arg(stock.table->name))});
  // Filled before its indexes are laid, which for a large stock is the most of the work.
  count.table = tableLikeStock(session, stock, name, furtherFields(stock), [&](const TablePtr& table) {
    count.table = table;
    fillCountTable(session, count);
  });
  transaction.commit();
  return count;
}

std::optional<StockCount> findCountOfTable(Session& session, const QString& table) {
  const auto entry = session.find<Inventur>(Inventur::inventname == table);
  if (!entry || !session.database().table(table)) return std::nullopt;
  return openCount(session, *entry);
}

StockCount openCount(Session& session, const Row<Inventur>& entry) {
  const TablePtr table = session.database().table(entry[Inventur::inventname]);
  if (!table) throw Refusal("leider nicht" + entry[Inventur::inventname]);
  return {stockOf(StockKind(entry[Inventur::nlagerart])), entry, table};
}

QStringList itemQuestions(Session& session, const StockCount& count, const QString& entry, qint64 chosenBranch) {
  const qint64 number = numberIn(entry);
  if (number != 0 && session.rows<ItemStock>(count.table, ArticleFields::art_nr == number).exists())
    throw Refusal("Artikel wurde bereits aufgenommen!");
  const auto item = stockItem(session, count, number);
  if (!item) throw Refusal("Artikelnummer wurde nicht gefunden! 1");
  QStringList questions;
  const QDate sold = item->value(ItemStock::vk_datum).toDate();
  if (sold.isValid() && sold <= count.reference())
    questions << "Artikel wurde bereits am " + formatDate(sold) +
                     " verkauft !\nSoll das VK-Datum entfernt und der Artikel\nin die Inventur aufgenommen werden?";
  const qint64 standing = item->value(StockFields::filiale).toInt();
  if (standing != chosenBranch)
    questions << QString(
                     "Artikel wurde in der Filiale %1 gefunden!\nSoll der Artikel in das eigene Lager umgebucht\n"
                     "und in die Inventur aufgenommen werden?")
                     .arg(standing);
  const QDate returned = item->value(ItemStock::retour).toDate();
  if (returned.isValid() && returned <= count.reference())
    questions
        << "Artikel wurde bereits am " + formatDate(returned) +
               " retourniert !\nSoll das Retourdatum entfernt und der Artikel\nin die Inventur aufgenommen werden?";
  return questions;
}

void countItem(Session& session, const StockCount& count, const QString& entry) {
  const qint64 number = numberIn(entry);
  Transaction transaction{session};
  // The same article counted on two workstations at once is taken once.
  transaction.lock(LockTopic{*count.table}, number);
  if (session.rows<ItemStock>(count.table, ArticleFields::art_nr == number).exists())
    throw Refusal("Artikel wurde bereits aufgenommen!");
  auto item = stockItem(session, count, number);
  if (!item) throw Refusal("Artikel wurde nicht gefunden! 2");
  const QDate sold = item->value(ItemStock::vk_datum).toDate();
  if (sold.isValid() && sold <= count.reference()) item->setValue(ItemStock::vk_datum, QDate());
  item->setValue(ItemStock::retour, QDate());
  Record copy(count.table);
  copy.copyFrom(*item);
  copy.assign({ItemStock::dummy.to(qEnvironmentVariable("CLIENTNAME")), StockFields::filiale.to(count.branch())});
  session.insertRecord(copy);
  if (sold.isValid() && sold <= count.begun()) item->setValue(ItemStock::vk_datum, QDate());
  item->setValue(StockFields::filiale, count.branch());
  session.update(*item);
  transaction.commit();
}

void countQuantity(Session& session, const StockCount& count, const QString& entry, int pieces, bool taking) {
  const qint64 number = numberIn(entry);
  Transaction transaction{session};
  // Pieces counted on two workstations at once add up.
  transaction.lock(LockTopic{*count.table}, number);
  std::optional<Record> row = quantityRow(session, count.table, number, count.branch());
  // Held, and counted from as it is then, so that a total typed into the count's grid meanwhile is counted from too.
  if (row) row = session.hold(count.table, row->recno());
  if (row) {
    const qint64 counted = row->value(QuantityStock::inventur).toInt();
    const qint64 now = taking ? std::max<qint64>(0, counted - pieces) : counted + pieces;
    row->assign({QuantityStock::inventur.to(now),
                 CountedQuantity::schwund.to(row->value(QuantityStock::bestand).toInt() - now)});
    session.update(*row);
  } else if (taking) {
    throw Refusal(notInCount);
  } else {
    const auto article = quantityRow(session, count.stock.table, number, count.branch());
    if (!article) throw Refusal("Artikel wurde nicht gefunden!");
    Record copy(count.table);
    copy.copyFrom(*article);
    copy.assign({QuantityStock::inventur.to(pieces), StockFields::filiale.to(count.branch()),
                 CountedQuantity::schwund.to(article->value(QuantityStock::bestand).toInt() - pieces)});
    session.insertRecord(copy);
  }
  transaction.commit();
}

void countDevice(Session& session, const StockCount& count, const QString& entry) {
  const Condition candidates =
      deviceMatching(entry) && StockFields::filiale == count.branch() && Hggeraet::inventur == false;
  if (session.rows<Hggeraet>(count.table, candidates).update({Hggeraet::inventur.to(true)}) == 0)
    throw Refusal("Dieser Artikel wurde nicht gefunden oder befindet sich bereits in der Inventurliste!");
}

void uncount(Session& session, const StockCount& count, const QString& entry) {
  if (count.stock.layout == Layout::Quantities) throw DataError("Mengen werden mit ihrer Stückzahl herausgenommen.");
  if (count.stock.layout == Layout::Devices) {
    const Condition counted =
        deviceMatching(entry) && StockFields::filiale == count.branch() && Hggeraet::inventur == true;
    if (session.rows<Hggeraet>(count.table, counted).update({Hggeraet::inventur.to(false)}) == 0)
      throw Refusal(notInCount);
    return;
  }
  const qint64 number = numberIn(entry);
  const auto row = session.rows<ItemStock>(count.table, ArticleFields::art_nr == number).first();
  if (number == 0 || !row) throw Refusal(notInCount);
  session.remove(*row);
}

qint64 CountFigures::shrinkagePercent() const {
  if (counted.pieces == 0) return 0;
  return (Decimal(missing.pieces * 100) / Decimal(counted.pieces)).rounded(0).toInt();
}

std::vector<Record> countedRows(Session& session, const StockCount& count) {
  switch (count.stock.layout) {
    case Layout::Items: return session.rows<ItemStock>(count.table).records();
    case Layout::Quantities: return session.rows<QuantityStock>(count.table, QuantityStock::inventur > 0).records();
    case Layout::Devices: return session.rows<Hggeraet>(count.table, Hggeraet::inventur == true).records();
  }
  return {};
}

std::vector<Record> missingRows(Session& session, const StockCount& count) {
  switch (count.stock.layout) {
    case Layout::Items: {
      const auto counted = session.rows<ItemStock>(count.table).distinct(ItemStock::art_nr);
      std::vector<Record> missing;
      session.rows<ItemStock>(count.stock.table, expectedItems(count))
          .orderBy({ItemStock::firm_nam, ItemStock::unfirm_nam, ItemStock::fa_modell})
          .forEachRecord([&](const Record& row) {
            if (!counted.contains(row.value(ItemStock::art_nr).toInt())) missing.push_back(row);
            return true;
          });
      return missing;
    }
    case Layout::Quantities:
      return session.rows<QuantityStock>(count.table, CountedQuantity::schwund > 0)
          .orderBy({QuantityStock::handler, QuantityStock::gruppe, QuantityStock::artikel})
          .records();
    case Layout::Devices: return session.rows<Hggeraet>(count.table, Hggeraet::inventur == false).records();
  }
  return {};
}

CountFigures countFigures(Session& session, const StockCount& count) {
  CountFigures figures;
  switch (count.stock.layout) {
    case Layout::Items:
      figures.expected =
          sumOf(session.rows<ItemStock>(count.stock.table, expectedItems(count)).records(), ItemStock::fa_ek_prei);
      figures.missing = sumOf(missingRows(session, count), ItemStock::fa_ek_prei);
      figures.counted = {figures.expected.pieces - figures.missing.pieces,
                         figures.expected.value - figures.missing.value};
      break;
    case Layout::Quantities: {
      // Summed by the engine in one pass: the count table has a row for each article of the branch.
      const std::vector<Decimal> sums = session.rows<QuantityStock>(count.table)
                                            .sums({{QuantityStock::bestand},
                                                   {QuantityStock::netto_ek, QuantityStock::bestand},
                                                   {QuantityStock::inventur},
                                                   {QuantityStock::netto_ek, QuantityStock::inventur}});
      figures.expected = {sums[0].toInt(), sums[1]};
      figures.counted = {sums[2].toInt(), sums[3]};
      figures.missing = {figures.expected.pieces - figures.counted.pieces,
                         figures.expected.value - figures.counted.value};
      break;
    }
    case Layout::Devices:
      figures.counted = sumOf(countedRows(session, count), Hggeraet::hg_ek);
      figures.missing = sumOf(missingRows(session, count), Hggeraet::hg_ek);
      figures.expected = {figures.counted.pieces + figures.missing.pieces,
                          figures.counted.value + figures.missing.value};
      break;
  }
  return figures;
}

bool mayWriteBackQuantities(const StockCount& count) { return count.begun().daysTo(today()) <= 10; }

namespace {

struct WriteDownFields {
  FieldOf<QDate> bought;
  FieldOf<Decimal> price;
  FieldOf<Decimal> writtenDown;
  /// Of quantities; an item is one piece.
  std::optional<FieldOf<qint64>> pieces;
};

WriteDownFields writeDownFields(const Stock& stock) {
  if (stock.layout == Layout::Items)
    return {ItemStock::ek_datum, ItemStock::nettoek, ItemStock::fa_aw_prei, std::nullopt};
  if (stock.layout == Layout::Quantities)
    return {QuantityStock::zu_dat, QuantityStock::netto_ek, QuantityStock::aw_preis, QuantityStock::inventur};
  throw Refusal("Für Hörgeräteinventur kein Inventuraufstellung vorhanden!");
}

qint64 piecesOf(const WriteDownFields& fields, const Record& row) {
  return fields.pieces ? row.value(*fields.pieces).toInt() : 1;
}

}  // namespace

void writeDownRow(Session& session, const StockCount& count, Record row, Decimal percent) {
  if (percent < 0 || percent > 100) throw Refusal("Bitte einen Prozentsatz von 0 bis 100 eingeben.");
  const WriteDownFields fields = writeDownFields(count.stock);
  const Decimal price = row.value(fields.price).toDecimal();
  row.setValue(ItemStock::aw_proz, percent);
  row.setValue(fields.writtenDown, (price * (Decimal(100) - percent) / Decimal(100)).rounded(2));
  session.update(row);
}

qint64 writeDown(Session& session, const StockCount& count, int year, Decimal percent) {
  if (percent < 0 || percent > 100) throw Refusal("Bitte einen Prozentsatz von 0 bis 100 eingeben.");
  const WriteDownFields fields = writeDownFields(count.stock);
  Condition rows = count.stock.layout == Layout::Quantities ? QuantityStock::inventur > 0 : Condition();
  if (year != 0) rows = rows && fields.bought.between(QDate(year, 1, 1), QDate(year, 12, 31));
  qint64 changed = 0;
  Transaction transaction{session};
  session.rows<StockFields>(count.table, rows).forEachRecord([&](const Record& stored) {
    writeDownRow(session, count, stored, percent);
    ++changed;
    return true;
  });
  transaction.commit();
  return changed;
}

qint64 fillPurchaseDates(Session& session, const StockCount& count) {
  const FieldOf<QDate> bought = writeDownFields(count.stock).bought;
  const auto dateOf = [&](qint64 number) {
    for (const Condition& preferred : {StockFields::filiale == count.branch(), Condition()})
      if (const auto row =
              session.rows<StockFields>(count.stock.table, ArticleFields::art_nr == number && preferred).first())
        return row->value(bought).toDate();
    return QDate(2001, 1, 1);
  };
  qint64 filled = 0;
  Transaction transaction{session};
  session.rows<StockFields>(count.table, bought.isEmpty()).forEachRecord([&](const Record& stored) {
    Record row = stored;
    row.setValue(bought, dateOf(row.value(ArticleFields::art_nr).toInt()));
    session.update(row);
    ++filled;
    return true;
  });
  transaction.commit();
  return filled;
}

std::vector<WriteDownLine> writeDownSummary(Session& session, const StockCount& count, bool withConsignment) {
  const WriteDownFields fields = writeDownFields(count.stock);
  fillPurchaseDates(session, count);
  std::map<std::pair<int, Decimal>, WriteDownLine> lines;
  std::vector<Record> counted = countedRows(session, count);
  if (!withConsignment) counted = withoutConsignment(std::move(counted));
  for (const Record& row : counted) {
    const int year = row.value(fields.bought).toDate().year();
    const Decimal percent = row.value(ItemStock::aw_proz).toDecimal();
    WriteDownLine& line = lines[{year, percent}];
    const qint64 pieces = piecesOf(fields, row);
    line.year = year;
    line.percent = percent;
    line.pieces += pieces;
    line.purchase += row.value(fields.price).toDecimal() * Decimal(pieces);
    const Decimal writtenDown = row.value(fields.writtenDown).toDecimal();
    line.writtenDown += (writtenDown.isZero() && percent.isZero() ? row.value(fields.price).toDecimal() : writtenDown) *
                        Decimal(pieces);
  }
  std::vector<WriteDownLine> summary;
  for (const auto& [key, line] : lines) summary.push_back(line);
  return summary;
}

Record storeCountRow(Session& session, const StockCount& count, const Record& edited) {
  Transaction transaction{session};
  std::optional<Record> row = session.hold(edited.tablePtr(), edited.recno());
  const auto refuse = [&](const QString& what) {
    return ConflictError(what + " Es wurde nichts gespeichert; sie zeigt jetzt, was gespeichert ist.",
                         edited.table().name, edited.recno());
  };
  if (!row) throw refuse("Die Zeile wurde inzwischen an anderer Stelle aus der Inventur genommen.");
  // A typed value is a total over the one shown. Where another workstation has changed that meanwhile, even to the
  // value typed here, it stood over a change that nobody here saw.
  const Record shown = edited.stored();
  for (const FieldInfo& field : edited.table().fields()) {
    if (!edited.isChanged(field)) continue;
    if (row->value(field) != shown.value(field)) throw refuse("Die Zeile wurde inzwischen an anderer Stelle geändert.");
    row->setValue(field, edited.value(field));
  }
  if (count.stock.layout == Layout::Quantities)
    row->setValue(CountedQuantity::schwund,
                  row->value(QuantityStock::bestand).toInt() - row->value(QuantityStock::inventur).toInt());
  Record* const held = &*row;
  session.updateRecords({&held, 1});
  transaction.commit();
  return *row;
}

bool isConsignment(const Record& row) {
  return row.has(ItemStock::komorstw) && row.value(ItemStock::komorstw).toText().trimmed().toUpper() == "KOM";
}

std::vector<Record> withoutConsignment(std::vector<Record> rows) {
  std::erase_if(rows, isConsignment);
  return rows;
}

void setCountDates(Session& session, Row<Inventur>& entry, QDate begun, QDate reference) {
  if (entry[Inventur::enddat].isValid()) throw Refusal("Die Inventur ist abgeschlossen!");
  if (!begun.isValid()) throw Refusal("Bitte den Beginn der Inventur eingeben!");
  if (!reference.isValid()) throw Refusal("Bitte das Inventurdatum eingeben!");
  entry.setValue(Inventur::begindat, begun);
  entry.setValue(Inventur::perdat, reference);
  session.update(entry);
}

void reopenCount(Session& session, Row<Inventur>& entry) {
  const QDate closed = entry[Inventur::enddat];
  if (!closed.isValid()) return;
  if (closed.year() != today().year()) throw Refusal("Nur eine Inventur dieses Jahres kann wieder geöffnet werden!");
  entry.setValue(Inventur::enddat, QDate());
  session.update(entry);
}

QString shrinkageTableName(const StockCount& count) { return count.entry[Inventur::inventname] + "schwund"; }

namespace {

/// Items counted and then sold in the counting branch up to the reference date are no longer on hand.
void dropSoldAfterCounting(Session& session, const StockCount& count) {
  if (count.stock.kind != StockKind::Frames && count.stock.kind != StockKind::Sunglasses) return;
  if (count.begun() > count.reference()) return;
  session
      .rows<ItemStock>(count.stock.table, StockFields::filiale == count.branch() &&
                                              ItemStock::vk_datum.between(count.begun(), count.reference()))
      .forEachRecord([&](const Record& sold) {
        if (auto row =
                session.rows<ItemStock>(count.table, ArticleFields::art_nr == sold.value(ArticleFields::art_nr).toInt())
                    .first())
          session.remove(*row);
        return true;
      });
}

void writeShrinkage(Session& session, const StockCount& count, const TablePtr& shrinkage) {
  session.rows<ItemStock>(shrinkage).remove();
  for (const Record& missing : missingRows(session, count)) {
    Record copy(shrinkage);
    copy.copyFrom(missing);
    session.insertRecord(copy);
    // Held: a frame that a counter sells meanwhile stays.
    const auto stored = session.hold(count.stock.table, missing.recno());
    if (stored && !stored->value(ItemStock::vk_datum).toDate().isValid() &&
        !stored->value(ItemStock::retour).toDate().isValid())
      session.remove(*stored);
  }
}

/// Counted quantities replace those on hand in the branch's stock, in one statement; an article counted in two rows
/// takes the higher figure. Only rows whose figures change are written: an article counted as it stands keeps its row,
/// which the engine would otherwise store anew with each of its indexes, and a counter selling it does not wait.
void writeBackQuantities(Session& session, const StockCount& count) {
  session.rows<QuantityStock>(count.stock.table, StockFields::filiale == count.branch())
      .update(SetTerms{.terms = {{QuantityStock::inventur, "v.counted"}, {QuantityStock::bestand, "v.counted"}},
                       .test = "v.counted_nr = art_nr AND (inventur <> v.counted OR bestand <> v.counted)",
                       .from = "SELECT art_nr AS counted_nr, MAX(inventur) AS counted FROM {" + count.table->name +
                               "} GROUP BY art_nr"});
}

/// A quantity counted above the one on hand raises it; the shrinkage of a quantity on hand is what was not counted.
/// In one statement, on the rows that it changes.
void settleQuantities(Session& session, const StockCount& count, bool writeBack) {
  session.rows<QuantityStock>(count.table)
      .update(
          SetTerms{.terms = {{QuantityStock::bestand, "CASE WHEN inventur > bestand THEN inventur ELSE bestand END"},
                             {CountedQuantity::schwund,
                              "CASE WHEN inventur > bestand THEN CASE WHEN inventur > 0 THEN 0 ELSE schwund END "
                              "WHEN bestand > 0 THEN bestand - inventur ELSE schwund END"}},
                   .test = "inventur > bestand OR (bestand > 0 AND schwund <> bestand - inventur)"});
  if (writeBack) writeBackQuantities(session, count);
}

void markMissingDevices(Session& session, const StockCount& count) {
  session.rows<Hggeraet>(count.table, Hggeraet::inventur == false && Hggeraet::hg_retour == "auf Lager")
      .forEachRecord([&](const Record& missing) {
        const Condition device = Hggeraet::hg_nr == missing.value(Hggeraet::hg_nr).toText() &&
                                 (Hggeraet::hg_retour == "auf Lager" || Hggeraet::hg_retour.isEmpty()) &&
                                 Hggeraet::hg_vkdat.isEmpty() && StockFields::filiale == count.branch();
        if (auto stock = session.rows<Hggeraet>(count.stock.table, device).firstHeld()) {
          stock->setValue(Hggeraet::hg_retour, "gelöscht");
          session.update(*stock);
        }
        return true;
      });
}

}  // namespace

CountFigures closeCount(Session& session, StockCount& count, bool writeBack) {
  const TablePtr shrinkage = count.stock.layout == Layout::Items
                                 ? tableLikeStock(session, count.stock, shrinkageTableName(count))
                                 : TablePtr();
  Transaction transaction{session};
  // Held, so that a count is closed once.
  const auto entry = session.hold(tableOf<Inventur>(), count.entry.recno());
  if (!entry || entry->value(Inventur::enddat).toDate().isValid()) throw Refusal("Die Inventur ist abgeschlossen!");
  dropSoldAfterCounting(session, count);
  const CountFigures figures = countFigures(session, count);
  count.entry.assign({Inventur::enddat.to(today()), Inventur::invstk.to(figures.counted.pieces),
                      Inventur::nettosum.to(figures.counted.value), Inventur::schwstk.to(figures.missing.pieces),
                      Inventur::schwsumme.to(figures.missing.value)});
  session.update(count.entry);
  switch (count.stock.layout) {
    case Layout::Items: writeShrinkage(session, count, shrinkage); break;
    case Layout::Quantities: settleQuantities(session, count, writeBack); break;
    case Layout::Devices: markMissingDevices(session, count); break;
  }
  transaction.commit();
  return figures;
}

}  // namespace stock
