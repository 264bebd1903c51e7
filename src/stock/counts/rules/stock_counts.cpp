/*
 * Begins and opens counts and takes what staff enter into them. beginCount reserves a name, writes
 * the register row and creates the count table, filled beforehand for quantities and devices and
 * empty for items. Each entry is then resolved to an article or device and changes the count
 * table; counting an item also updates its stock row. Steps that read before they write run in a
 * transaction under a lock or on a held row, because several workstations count at once. For
 * quantities, every write of the counted pieces also renews `schwund`, which stays stock less
 * counted.
 */
#include "stock/counts/rules/stock_counts.h"

#include "core/dates.h"
#include "core/error.h"
#include "data/database.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "data/typed_change.h"
#include "stock/rules/copied_tables.h"

namespace stock {
namespace {

constexpr auto notInCount = "Artikel wurde nicht in \nder Inventurliste gefunden!";

// Text that is no number, or one too large, gives 0. The callers take 0 as "no number entered", so
// it must not reach a search as an article number.
qint64 numberIn(const QString& entry) { return entry.trimmed().toLongLong(); }

// Only a quantity can be partly there, so only its count table gets the additional shrinkage
// column.
std::vector<FieldInfo> furtherFields(const Stock& stock) {
  if (stock.layout == Layout::Quantities) return {CountedQuantity::schwund};
  return {};
}

// Year 2024, branch 3 and running number 1 give the stock table's name followed by
// "inventur2024Fil0301". beginCount finds free numbers by this name alone, so a change to the
// pattern would hide the counts that already exist.
QString countTableName(const Stock& stock, int year, qint64 branch, int running) {
  return QString("%1inventur%2%3%4")
      .arg(stock.table->name)
      .arg(year)
      .arg(branchTag(branch))
      .arg(running, 2, 10, QChar('0'));
}

/// Of the count rows: those of an article number, else of a barcode.
std::optional<Record> quantityRow(const Session& session, const TablePtr& table, qint64 number, qint64 branch) {
  // An entry without a number finds nothing, rather than some row whose number or barcode is 0.
  if (number == 0) return std::nullopt;
  // The article number goes first: if 4711 is the number of one article and the barcode of
  // another, the first is taken. The branch has to match in both attempts.
  for (const Condition& match : {ArticleFields::art_nr == number, ArticleFields::barcode == number})
    if (auto row = session.rows<QuantityStock>(table, match && StockFields::filiale == branch).first()) return *row;
  return std::nullopt;
}

// The serial number is compared as text, the article and stock numbers as numbers. "AB12" can only
// match a serial number, "4711" any of the three.
Condition deviceMatching(const QString& entry) {
  const qint64 number = numberIn(entry);
  // A blank entry must match nothing; compared as it is, it could match devices with an empty
  // serial number.
  const Condition byHgNr = entry.trimmed().isEmpty() ? !Condition() : Hggeraet::hg_nr == entry.trimmed();
  if (number == 0) return byHgNr;
  return byHgNr || Hggeraet::art_nr == number || Hggeraet::lg_nr == number;
}

std::optional<Record> stockItem(const Session& session, const StockCount& count, qint64 number) {
  if (number == 0) return std::nullopt;
  const Condition here = ArticleFields::art_nr == number && StockFields::filiale == count.branch();
  // Several rows may share an article number, so an unsold one is preferred. A sold one is still
  // answered, since an item on the shelf may have been booked as sold.
  if (auto unsold = session.rows<ItemStock>(count.stock.table, here && ItemStock::vk_datum.isEmpty()).first())
    return *unsold;
  if (auto any = session.rows<ItemStock>(count.stock.table, here).first()) return *any;
  return std::nullopt;
}

/// Work over the many rows of a count, in the frame's progress window once it lasts; it cannot be stopped, since it
/// lies within a transaction.
class CountWork {
 public:
  CountWork(QString text, qint64 total) : text_(std::move(text)), total_(total) {}
  // Reports the work as complete, also when an exception ends it early. A copy would do so a
  // second time, hence no copying.
  ~CountWork() { showWork({}, 1, 1); }
  CountWork(const CountWork&) = delete;
  CountWork& operator=(const CountWork&) = delete;

  void step() {
    // Only every 500th row is reported, so that showing progress does not slow the work itself.
    if (++done_ % 500 == 0) showWork(text_, done_, total_);
  }

 private:
  QString text_;
  qint64 total_;
  qint64 done_ = 0;
};

// Expects the register entry and the table of `count` to be set already, as branch, reference date
// and target are read from them.
void fillCountTable(Session& session, const StockCount& count) {
  const Stock& stock = count.stock;
  if (stock.layout == Layout::Items) return;
  Condition rows = StockFields::filiale == count.branch();
  if (stock.layout == Layout::Quantities) {
    rows = rows && ArticleFields::art_nr != 0;
  } else {
    const QDate reference = count.reference();
    // Devices with a serial number that were bought by the reference date, or have no purchase
    // date, and are unsold and in one of these two states.
    rows = rows && Hggeraet::hg_nr.isFilled() && (Hggeraet::hg_ekdat.isEmpty() || Hggeraet::hg_ekdat <= reference) &&
           Hggeraet::hg_vkdat.isEmpty() && Hggeraet::hg_retour.in({"auf Lager", "zur Probe"});
  }
  // Nothing is counted yet, so all of the stock starts as shrinkage: 12 in stock become 0 counted
  // and 12 short. Devices start unmarked.
  const std::optional<qint64> copied =
      stock.layout == Layout::Quantities
          ? session.copyRows(stock.table, rows, count.table, {{CountedQuantity::schwund, QuantityStock::bestand}},
                             {QuantityStock::inventur.to(0)})
          : session.copyRows(stock.table, rows, count.table, {}, {Hggeraet::inventur.to(false)});
  // Asks whether the copy was made, not how many rows it had: a copy of 0 rows is finished too.
  // Without one, the rows are copied singly below, with the same starting values.
  if (copied) return;
  // A thousand copies at a time, so that a large stock is never held whole.
  constexpr size_t copiesAtOnce = 1000;
  std::vector<Record> copies;
  CountWork work("Die Inventurliste wird angelegt", session.rows<StockFields>(stock.table, rows).count());
  session.rows<StockFields>(stock.table, rows).forEachRecord([&](const Record& row) {
    work.step();
    // Stored before the next row is added: of 2500 rows, two lots of 1000 go out here and the last
    // 500 after the walk.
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
  // The remainder, which the walk itself never stores.
  session.insertRecords(copies);
}

}  // namespace

// Begun on 10.12.2024 or on 15.01.2025, a count refers to 31.12.2024; begun on 03.06.2025, to that
// same day. In December the reference date may thus lie ahead.
QDate countReferenceDate(QDate begun) {
  if (begun.month() == 12) return QDate(begun.year(), 12, 31);
  if (begun.month() == 1) return QDate(begun.year() - 1, 12, 31);
  return begun;
}

// Branch 103 gives "Fil03" just as branch 3 does, so such branches draw on the same running
// numbers.
QString branchTag(qint64 branch) { return QString("Fil%1").arg(branch % 100, 2, 10, QChar('0')); }

StockCount beginCount(Session& session, const Stock& stock, qint64 branch) {
  if (branch <= 0) throw Refusal("Bitte zuerst eine Filiale wählen!");
  const QDate reference = countReferenceDate(today());
  // The year of the reference date, not of today: a count begun in January takes its number among
  // those of the year before.
  const int year = reference.year();
  // Number, table and register row come into being together: another workstation that begins a count meanwhile
  // finds the number taken, and a count broken off at its start leaves none of them.
  Transaction transaction{session};
  // Another workstation that begins a count of the same stock, branch and year waits, and then finds the number taken.
  transaction.lock(topicOf<Inventur>(), QString("%1/%2/%3").arg(stock.table->name).arg(branch).arg(year));
  // The tables of the year's counts, read at once: a shop that counts often would ask for each number in turn.
  const QStringList tables = session.database().tableNames();
  // Letter case is ignored, as a database may report table names in another case than they were
  // created with.
  const auto taken = [&](int number) {
    return tables.contains(countTableName(stock, year, branch, number), Qt::CaseInsensitive);
  };
  // The first gap is used: with 01 and 03 taken, the count becomes 02. The name has room for two
  // digits, hence the limit of 99.
  int running = 1;
  while (running <= 99 && taken(running)) ++running;
  if (running > 99) throw Refusal(QString("Für %1 sind in diesem Jahr alle 99 Inventuren vergeben.").arg(stock.name));
  const QString name = countTableName(stock, year, branch, running);
  // The count keeps a reference to `stock`, so the caller's object has to outlive it.
  StockCount count{stock, {}, {}};
  // Set before the table is filled, because filling reads branch and reference date from this row.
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
    // The assignment outside happens only once tableLikeStock returns, but fillCountTable already
    // needs the table to write to.
    count.table = table;
    fillCountTable(session, count);
  });
  transaction.commit();
  return count;
}

std::optional<StockCount> findCountOfTable(Session& session, const QString& table) {
  const auto entry = session.find<Inventur>(Inventur::inventname == table);
  // Asked here first, so that a register row whose table is gone gives an empty answer and not the
  // Refusal of openCount.
  if (!entry || !session.database().table(table)) return std::nullopt;
  return openCount(session, *entry);
}

StockCount openCount(Session& session, const Row<Inventur>& entry) {
  const TablePtr table = session.database().table(entry[Inventur::inventname]);
  if (!table) throw Refusal("leider nicht" + entry[Inventur::inventname]);
  return {stockOf(StockKind(entry[Inventur::nlagerart])), entry, table};
}

// Only reads. What rules the item out is thrown, what staff can decide comes back as questions; an
// empty list means it can be counted straight away. countItem does not ask again, so the questions
// must be answered before it is called.
QStringList itemQuestions(Session& session, const StockCount& count, const QString& entry, qint64 chosenBranch) {
  const qint64 number = numberIn(entry);
  if (number != 0 && session.rows<ItemStock>(count.table, ArticleFields::art_nr == number).exists())
    throw Refusal("Artikel wurde bereits aufgenommen!");
  const auto item = stockItem(session, count, number);
  if (!item) throw Refusal("Artikelnummer wurde nicht gefunden! 1");
  QStringList questions;
  const QDate sold = item->value(ItemStock::vk_datum).toDate();
  // A sale after the reference date needs no question, since the item was still there on that day:
  // with 31.12. as reference, one sold on 05.01. is simply counted.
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
  // Asked again although itemQuestions did so: only under the lock is the answer certain to hold
  // until the row is inserted.
  if (session.rows<ItemStock>(count.table, ArticleFields::art_nr == number).exists())
    throw Refusal("Artikel wurde bereits aufgenommen!");
  auto item = stockItem(session, count, number);
  if (!item) throw Refusal("Artikel wurde nicht gefunden! 2");
  const QDate sold = item->value(ItemStock::vk_datum).toDate();
  // Done before the copy is made, so that the count row does not carry a sale the count has just
  // overruled. A sale after the reference date stays on the copy.
  if (sold.isValid() && sold <= count.reference()) item->setValue(ItemStock::vk_datum, QDate());
  item->setValue(ItemStock::retour, QDate());
  Record copy(count.table);
  copy.copyFrom(*item);
  // Notes which workstation counted the item; the text is empty where the variable is not set. The
  // branch is set after copyFrom, which would otherwise overwrite it.
  copy.assign({ItemStock::dummy.to(qEnvironmentVariable("CLIENTNAME")), StockFields::filiale.to(count.branch())});
  session.insertRecord(copy);
  if (sold.isValid() && sold <= count.begun()) item->setValue(ItemStock::vk_datum, QDate());
  item->setValue(StockFields::filiale, count.branch());
  // Count row and stock row are stored in one transaction, so an item is not counted without its
  // stock row being brought into line.
  session.update(*item);
  transaction.commit();
}

void countQuantity(Session& session, const StockCount& count, const QString& entry, int pieces, bool taking) {
  const qint64 number = numberIn(entry);
  Transaction transaction{session};
  // One article is one row of the count, whether its barcode or its number was entered.
  const auto article = quantityRow(session, count.stock.table, number, count.branch());
  // The count table is asked second, for an article that has meanwhile left the stock of the
  // branch but still has its row here.
  std::optional<Record> row = article ? article : quantityRow(session, count.table, number, count.branch());
  // The lock below goes by article number and not by what was typed, so that an entry by barcode
  // and one by number wait for each other.
  const qint64 art_nr = row ? row->value(ArticleFields::art_nr).toInt() : 0;
  // Pieces counted on two workstations at once add up.
  transaction.lock(LockTopic{*count.table}, art_nr);
  // Held, and counted from as it is then, so that a total typed into the count's grid meanwhile is counted from too.
  if (row)
    row =
        session
            .rows<QuantityStock>(count.table, ArticleFields::art_nr == art_nr && StockFields::filiale == count.branch())
            .firstHeld();
  if (row) {
    const qint64 counted = row->value(QuantityStock::inventur).toInt();
    // Taking 5 off 3 gives 0, so a counted quantity does not become negative.
    const qint64 now = taking ? std::max<qint64>(0, counted - pieces) : counted + pieces;
    // Measured against the stock figure copied when the count began: 10 in stock and 7 counted
    // leave 3, while 12 counted give -2, a surplus.
    row->assign({QuantityStock::inventur.to(now),
                 CountedQuantity::schwund.to(row->value(QuantityStock::bestand).toInt() - now)});
    session.update(*row);
  } else if (taking) {
    throw Refusal(notInCount);
  } else {
    // The article has no row in the count, as when it came into the stock after the begin. It gets
    // one now, provided the stock knows it.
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
  // Search and change are one statement, so two workstations cannot both mark the same device: the
  // second finds no unmarked row and is refused. If the number fits several devices, all of them
  // are marked.
  if (session.rows<Hggeraet>(count.table, candidates).update({Hggeraet::inventur.to(true)}) == 0)
    throw Refusal("Dieser Artikel wurde nicht gefunden oder befindet sich bereits in der Inventurliste!");
}

void uncount(Session& session, const StockCount& count, const QString& entry) {
  // Quantities go through countQuantity with `taking`, which needs a number of pieces that this
  // call does not have.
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
  // Removes the count row only. The branch and dates that countItem wrote into the stock row stay
  // as they are.
  session.remove(*row);
}

// The row is held before it is compared, so that nobody can change it between the check and the
// update. Only the typed fields are taken from `edited`; the rest keeps its stored values.
Record storeCountRow(Session& session, const StockCount& count, const Record& edited) {
  Transaction transaction{session};
  const QString nothingStored = " Es wurde nichts gespeichert; sie zeigt jetzt, was gespeichert ist.";
  // A typed value is a total over the one shown.
  Record row =
      holdTyped(session, edited,
                {.values = typedValues(edited),
                 .refusal =
                     [&](const Record&, const FieldInfo&) {
                       return "Die Zeile wurde inzwischen an anderer Stelle geändert." + nothingStored;
                     },
                 .gone = "Die Zeile wurde inzwischen an anderer Stelle aus der Inventur genommen." + nothingStored});
  // Worked out after the typed values are in: with 10 in stock, a typed total of 7 gives 3. Using
  // the held row and not `edited` keeps it in step with what is stored.
  if (count.stock.layout == Layout::Quantities)
    row.setValue(CountedQuantity::schwund,
                 row.value(QuantityStock::bestand).toInt() - row.value(QuantityStock::inventur).toInt());
  session.update(row);
  transaction.commit();
  return row;
}

}  // namespace stock
