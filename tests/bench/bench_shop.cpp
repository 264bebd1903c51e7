#include "bench/bench_shop.h"

#include <random>

#include "core/numbers.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/installation/installer.h"
#include "data/installation/new_branch.h"
#include "data/installation/open_shop.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/lager.h"
#include "support/folders.h"
#include "support/postgres_server.h"

namespace {

constexpr int customersInBranch = 500;
constexpr int daysOfBusiness = 3650;

/// A block's frames and receipt lines, and the steps of its order numbers, grow with its branches; the large shop's
/// four have 500 frames, 10,000 receipt lines, 200 hearing-aid orders and 5,000 of each other kind.
int inBlock(int ofFourBranches) { return ofFourBranches * benchBranches() / 4; }

/// A paid order of the sample shop that is repeated, and the number of its next repetition.
struct OrderSeries {
  std::vector<TablePtr> tables;
  qint64 model;
  qint64 first;
};

qint64 customerNumber(int branch, int index) { return branch * 100'000 + 1001 + index; }

/// Writes the first block row by row, through the data layer.
class FirstBlock {
 public:
  explicit FirstBlock(Session& session) : session_(session) {}

  void write() {
    const int branches = benchBranches();
    for (int branch = 1; branch <= branches; ++branch) {
      for (int index = 0; index < customersInBranch; ++index) addCustomer(branch, index);
    }
    while (lines_ < inBlock(10'000))
      addReceipt({Bonstati::filiale.to(1 + below(branches)), Bonstati::datum.to(someDay())});
    const auto frame = *session_.find<Lager>(Lager::art_nr == 10'000'001);
    for (int index = 0; index < inBlock(500); ++index) {
      insertLike(frame, {Lager::art_nr.to(11'000'001 + index), Lager::filiale.to(1 + index % branches),
                         Lager::cbarcode.to(""), Lager::fa_modell.to(someName())});
    }
  }

 private:
  int below(int count) { return int(random_() % unsigned(count)); }
  QDate someDay() { return today().addDays(-1 - below(daysOfBusiness)); }

  QString someName() {
    static const QStringList starts = {"Ab",   "Berg",  "Brand", "Dorf",  "Eder",  "Fuchs", "Grün", "Haus",
                                       "Hof",  "Kirch", "Lang",  "Mai",   "Mühl",  "Neu",   "Ober", "Öl",
                                       "Pich", "Rein",  "Schön", "Stein", "Unter", "Wald",  "Weiß", "Zell"};
    static const QStringList ends = {"auer",  "bacher",  "berger", "egger",  "gruber", "hofer",
                                     "inger", "leitner", "mann",   "müller", "ner"};
    return starts[below(int(starts.size()))] + ends[below(int(ends.size()))];
  }

  /// Of the values, each table takes those that it has a field for.
  void insertLike(const Record& model, const std::vector<Assignment>& values) {
    Record row(model.tablePtr());
    std::vector<FieldInfo> keys;
    for (const auto& key : model.table().keys) keys.push_back(key.field);
    row.copyFrom(model, keys);
    for (const auto& [field, value] : values) {
      if (row.has(field)) row.setValue(field, value);
    }
    session_.insertRecord(row);
  }

  void addCustomer(int branch, int index) {
    static const QStringList firstNames = {"Anna",  "Bernd", "Clara", "David", "Eva",  "Felix",
                                           "Gerda", "Hans",  "Ida",   "Jörg",  "Karin"};
    const std::vector<Assignment> person{Stamm::kd_nr.to(customerNumber(branch, index)), Stamm::name.to(someName()),
                                         Stamm::vorname.to(firstNames[below(int(firstNames.size()))]),
                                         Stamm::stfil.to(branch),
                                         Stamm::gebdat.to(today().addDays(-2000 - below(30'000))), Stamm::parent.to(0),
                                         // Else all would share the model's address, and a word of it.
                                         Stamm::telefon4.to(""), Auftrag::filiale.to(branch)};
    insertLike(customer_, person);
    addOrder(spectacles_, person);
    addOrder(spectacles_, person);
    addOrder(index % 10 == 0 ? hearingAids_ : index % 2 == 0 ? lenses_ : spectacles_, person);
  }

  void addOrder(OrderSeries& series, std::vector<Assignment> values) {
    const QDate day = someDay();
    const qint64 number = series.first++;
    values.insert(values.end(), {Auftrag::lf_nr.to(number), Auftrag::datum.to(day), Auftrag::datumrech.to(day),
                                 Konto::kaufdat.to(day), Konto::bezdat.to(day),
                                 Auftrag::zahlcode.to(nextReceiptNumber()), Konto::bonnum.to(nextReceiptNumber())});
    for (const TablePtr& table : series.tables) {
      for (const Record& model : session_.rows<OrderKey>(table, OrderKey::lf_nr == series.model).records())
        insertLike(model, values);
    }
    if (number % 6 == 0) {
      values.insert(values.end(), {Rechnung::rechnum.to("ZS" + QString::number(number)),
                                   Bonstati::zahlart.to("Zahlschein"), Bonstati::losung.to(100 + day.daysTo(today()))});
      insertLike(invoice_, values);
    }
    addReceipt(values);
  }

  QString nextReceiptNumber() const { return 'B' + zeroPadded(lines_, 6); }

  void addReceipt(std::vector<Assignment> values) {
    values.push_back(Bonstati::bonnum.to(nextReceiptNumber()));
    insertLike(receiptLine_, values);
    if (++lines_ % 50 == 0) {
      // A voucher number is given once in the chain's book.
      values.push_back(Buch::belegnr.to(QString("BK%1").arg(zeroPadded(lines_, 8))));
      insertLike(cashBookRow_, values);
    }
  }

  Session& session_;
  std::mt19937 random_{1};
  Record customer_ = *session_.find<Stamm>(Stamm::kd_nr == 100'013);
  Record invoice_ = *session_.find<Rechnung>(Rechnung::rechnum == "25BR9001");
  Record receiptLine_ = *session_.find<Bonstati>(Bonstati::kd_nr == 0);
  Record cashBookRow_ = *session_.rows<Buch>().last();
  OrderSeries spectacles_{
      {tableOf<Auftrag>(), tableOf<Aufpreis>(), tableOf<Auffssg>(), tableOf<Konto>()}, 100'007, 200'001};
  OrderSeries lenses_{{tableOf<Cauftrag>(), tableOf<Konto>()}, 1'000'001, 2'000'001};
  OrderSeries hearingAids_{{tableOf<Hgauftr>(), tableOf<Konto>()}, 10'002, 20'001};
  int lines_ = 0;
};

/// What a column of the first block becomes in block `block`; the numbers move on and all else stays. So does the
/// text of the full-text index, which keeps the numbers of the first block: the bench searches for words and dates.
QString columnInBlock(const QString& table, const QString& quoted, int block, qint64 rows) {
  const QString name = QString(quoted).remove('"').remove("_folded_");
  const auto shifted = [&](const QString& step) {
    return QString("CASE WHEN %1 = 0 THEN 0 ELSE %1 + %2 * %3 END").arg(quoted, step).arg(block);
  };
  if (QStringList{"_recno", "bon_id", "_number_konto_id", "_number_rech_id"}.contains(name))
    return shifted(QString::number(rows));
  if (name == "kd_nr") return shifted(QString::number(customersInBranch));
  if (name == "lf_nr")
    return shifted(QString("CASE WHEN lf_nr < 100000 THEN %1 ELSE %2 END").arg(inBlock(200)).arg(inBlock(5000)));
  if (name == "art_nr" && table == "lager") return shifted(QString::number(inBlock(500)));
  if ((name == "rech_id" && table == "rechnung") || (name == "konto_id" && table == "konto"))
    return QString("CAST(_number_%1 + %2 AS TEXT)").arg(name).arg(rows * block);
  if (QStringList{"bonnum", "zahlcode", "rechnum"}.contains(name) || (name == "belegnr" && table == "buch"))
    return QString("CASE WHEN %1 = '' THEN '' ELSE %1 || '-%2' END").arg(quoted).arg(block);
  return quoted;
}

/// Where the making of a shop notes the rows of each table before its blocks and after them.
const char* const rowsOfTheBlocks = "rows_of_the_blocks.tsv";
/// The rows that a block adds to a table that grows with the shop: a block's 2,000 customers have 50 subscriptions and
/// 100 lens orders, where what a shop fills once (its staff, its lists, its lookups) adds a few rows or none.
constexpr qint64 rowsOfAGrowingTableInABlock = 20;

std::map<QString, qint64> rowsOfEachTable(Session& session) {
  std::map<QString, qint64> rows;
  for (const QString& name : session.database().schema().storedNames())
    rows[name] = session.database().connection().readInt("SELECT COUNT(*) FROM " + quotedName(name));
  return rows;
}

/// Making a large shop takes long: it says how far it is.
void progress(const QString& step) {
  std::cout << QTime::currentTime().toString("HH:mm:ss").toStdString() << "  " << step.toStdString() << std::endl;
}

std::map<QString, ShopPart>& shopParts() {
  static std::map<QString, ShopPart> all;
  return all;
}

/// Millions of rows are only made in reasonable time by the engine itself.
void repeatRows(Database& database, const TablePtr& table, qint64 firstRecno, int blocks) {
  const auto layout = database.schema().layoutOf(table);
  const qint64 lastRecno = database.connection().readInt("SELECT MAX(_recno) FROM " + layout->name);
  for (int block = 1; block < blocks; ++block) {
    if (block % 20 == 0) progress(QString("%1, block %2 of %3").arg(table->name).arg(block).arg(blocks));
    QStringList columns = layout->insertList.split(", ");
    for (QString& column : columns) column = columnInBlock(table->name, column, block, lastRecno - firstRecno + 1);
    database.connection().execute(QString("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE _recno BETWEEN %4 AND %5")
                                      .arg(layout->name, layout->insertList, columns.join(", "))
                                      .arg(firstRecno)
                                      .arg(lastRecno));
  }
}

void growShop(Session& session, int blocks) {
  const std::vector tables{tableOf<Stamm>(),    tableOf<Auftrag>(), tableOf<Aufpreis>(), tableOf<Auffssg>(),
                           tableOf<Cauftrag>(), tableOf<Hgauftr>(), tableOf<Konto>(),    tableOf<Bonstati>(),
                           tableOf<Rechnung>(), tableOf<Buch>(),    tableOf<Lager>()};
  Transaction transaction{session};
  for (int branch = 3; branch <= benchBranches(); ++branch) {
    session.insert(
        Row<Filialen>{Filialen::fil_nr.to(branch), Filialen::kurzname.to(QString("Filiale %1").arg(branch))});
    prepareBranch(session, branch);
  }
  std::vector<qint64> firstRecnos;
  for (const TablePtr& table : tables) firstRecnos.push_back(session.rows<OrderKey>(table).last()->recno() + 1);
  FirstBlock(session).write();
  for (size_t index = 0; index < tables.size(); ++index)
    repeatRows(session.database(), tables[index], firstRecnos[index], blocks);
  transaction.commit();
}

/// A chain's branches from the third on are set up as branch 2 is, each billing its own claims, and its staff work in
/// every branch. A chain made before is brought up to date so too.
void equipChain(Session& session) {
  if (benchBranches() <= 4) return;
  const Row<Filialen> model = *session.find<Filialen>(Filialen::fil_nr == 2);
  for (int branch = 3; branch <= benchBranches(); ++branch) {
    Row<Filialen> row = *session.find<Filialen>(Filialen::fil_nr == branch);
    row.copyFrom(model, {Filialen::fil_nr, Filialen::kurzname});
    session.update(row.set(Filialen::abmit_nr, branch));
  }
  QString everywhere;
  for (int branch = 1; branch <= benchBranches(); ++branch) everywhere += QString("%1;").arg(branch);
  session.rows<Employ>().update({Employ::em_cfil.to(everywhere)});
}

}  // namespace

void makeShop(const QString& root, TestShop::Storage storage, int blocks) {
  Database::setDurable(false);
  if (QFileInfo::exists(root)) {
    Installer(root).install(sourcePath("delivery"), {}, Create::No);
    if (benchBranches() <= 4) return;
    openShop(Installer::programFolder(root), "PC1");
    const auto close = qScopeGuard(closeShop);
    Session session;
    return equipChain(session);
  }
  {
    Installer installer(root);
    installer.install(sourcePath("delivery"), sourcePath("tests/sample"));
    installer.addWorkstation(sourcePath("delivery"), "PC1");
    if (storage == TestShop::Server) installer.moveToServer(PostgresServer::shared().newDatabase());
  }
  openShop(Installer::programFolder(root), "PC1");
  const auto close = qScopeGuard(closeShop);
  Session session;
  Connection& connection = session.database().connection();
  if (storage == TestShop::Container) connection.execute("PRAGMA cache_size = -1000000");
  progress(
      QString("customers, orders, receipts and frames of %1 branches in %2 blocks").arg(benchBranches()).arg(blocks));
  const std::map<QString, qint64> before = rowsOfEachTable(session);
  growShop(session, blocks);
  for (const auto& [name, part] : shopParts()) {
    progress(name);
    Transaction transaction{session};
    part(session, blocks);
    transaction.commit();
  }
  equipChain(session);
  // The rows repeated by SQL took their record numbers past the data layer: new rows must come after them.
  for (const QString& name : session.database().schema().storedNames()) connection.keepRecordNumbersAbove(name);
  QString rows = QString("blocks\t%1\n").arg(blocks);
  for (const auto& [name, after] : rowsOfEachTable(session))
    rows += QString("%1\t%2\t%3\n").arg(name).arg(before.contains(name) ? before.at(name) : 0).arg(after);
  QFile note(QDir(root).filePath(rowsOfTheBlocks));
  if (!note.open(QIODevice::WriteOnly) || note.write(rows.toUtf8()) != rows.toUtf8().size())
    throw Error("Cannot write " + note.fileName());
  if (storage == TestShop::Container) return;
  // As a shop's server is: tidied up, and waiting for the disk.
  progress("tidying up");
  connection.execute("VACUUM ANALYZE");
  // The server's settings are its administrator's.
  for (const char* step : {"ALTER SYSTEM SET fsync = on", "SELECT pg_reload_conf()"})
    PostgresServer::shared().administer(step);
}

qint64 benchCustomer(int index) { return customerNumber(1, index); }

int benchBranches() {
  return qEnvironmentVariableIsSet("ZELTO_BENCH_BRANCHES") ? qEnvironmentVariableIntValue("ZELTO_BENCH_BRANCHES") : 4;
}

bool registerShopPart(const char* name, ShopPart part) { return shopParts().emplace(name, part).second; }

QSet<QString> growingTables(const QString& root) {
  QFile file(QDir(root).filePath(rowsOfTheBlocks));
  if (!file.open(QIODevice::ReadOnly)) throw Error("Cannot read " + file.fileName());
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  const int blocks = lines.value(0).section('\t', 1).toInt();
  if (blocks < 1) throw Error(file.fileName() + " names no blocks");
  QSet<QString> growing;
  for (const QString& line : lines.mid(1)) {
    const QStringList fields = line.split('\t');
    if (fields.size() == 3 && fields[2].toLongLong() - fields[1].toLongLong() >= rowsOfAGrowingTableInABlock * blocks)
      growing << fields[0];
  }
  return growing;
}
