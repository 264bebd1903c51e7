#include "bench/second_half_shop.h"

#include <random>

#include "core/files.h"
#include "core/paths.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/tables/frame/employ.h"
#include "data/tables/orders/order_key.h"
#include "data/tables/staff/zeiterfass.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/etartikel.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "data/tables/suppliers/bestell.h"

// The stock, supplier, subscription, label and working-time rows of the bench shop. The small shop's rows are written
// one by one through the data layer; the large shop repeats them by the engine, with their numbers moved on.

namespace {

constexpr int articlesInBlock = 500;
constexpr int orderLinesInBlock = 100;
constexpr int packagesInBlock = 50;
constexpr int debitsOfPackage = 12;
constexpr int labelsInBlock = 10;
constexpr int clockingEmployees = 40;
constexpr int clockingDaysOfLargeShop = 730;

/// A row like the model, its keys and the given fields aside.
Record likeModel(const Record& model, const std::vector<Assignment>& values) {
  Record row(model.tablePtr());
  std::vector<FieldInfo> keys;
  for (const auto& key : model.table().keys) keys.push_back(key.field);
  row.copyFrom(model, keys);
  row.assign(values);
  return row;
}

qint64 nextRecno(Session& session, const TablePtr& table) {
  const auto last = session.rows<OrderKey>(table).last();
  return last ? last->recno() + 1 : 1;
}

/// Repeats the rows from `firstRecno` on `blocks - 1` times by the engine; in each repetition the shifted integer
/// fields move on by their step times the block, all else stays.
void repeatBlock(Session& session, const TablePtr& table, qint64 firstRecno, int blocks,
                 const std::map<QString, qint64>& steps) {
  Database& database = session.database();
  const auto layout = database.schema().layoutOf(table);
  const qint64 lastRecno = database.connection().readInt("SELECT MAX(_recno) FROM " + layout->name);
  if (lastRecno < firstRecno) return;
  const QStringList columns = layout->insertList.split(", ");
  for (int block = 1; block < blocks; ++block) {
    QStringList values;
    for (const QString& column : columns) {
      const QString name = QString(column).remove('"');
      const qint64 step = name == "_recno" ? lastRecno - firstRecno + 1 : steps.contains(name) ? steps.at(name) : 0;
      values << (step == 0 ? column : QString("%1 + %2").arg(column).arg(step * block));
    }
    database.connection().execute(QString("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE _recno BETWEEN %4 AND %5")
                                      .arg(layout->name, layout->insertList, values.join(", "))
                                      .arg(firstRecno)
                                      .arg(lastRecno));
  }
}

/// Copies the rows of `table` that `rows` selects into `branch`, by the engine.
void copyToBranch(Session& session, const TablePtr& table, const QString& rows, int branch) {
  Connection& connection = session.database().connection();
  const auto layout = session.database().schema().layoutOf(table);
  const qint64 lastRecno = connection.readInt("SELECT MAX(_recno) FROM " + layout->name);
  QStringList columns = layout->insertList.split(", ");
  for (QString& column : columns) {
    const QString name = QString(column).remove('"');
    if (name == "_recno") column = QString("%1 + ROW_NUMBER() OVER (ORDER BY _recno)").arg(lastRecno);
    if (name == "filiale") column = QString::number(branch);
  }
  connection.execute(QString("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                         .arg(layout->name, layout->insertList, columns.join(", "), rows));
}

}  // namespace

/// Merchandise of branch 1 for a count: 500 articles a block, from 30'100'001 on.
BENCH_SHOP_PART(stock_articles) {
  const TablePtr table = tableOf<Artikel>();
  const qint64 first = nextRecno(session, table);
  const Record model = *session.rows<Artikel>().first();
  for (int index = 0; index < articlesInBlock; ++index) {
    session.insertRecord(
        likeModel(model, {Artikel::art_nr.to(benchArticle(index)), Artikel::filiale.to(1),
                          Artikel::bestand.to(index % 7), Artikel::inventur.to(0), Artikel::barcode.to(0)}));
  }
  repeatBlock(session, table, first, blocks, {{"art_nr", articlesInBlock}});
}

/// In a chain each branch has a stock of its own: branch 1's merchandise stands in every branch, and the sample's
/// articles that branch 2 sells in each branch from the third on. After the articles, by its name.
BENCH_SHOP_PART(stock_of_each_branch) {
  Q_UNUSED(blocks);
  if (benchBranches() <= 4) return;
  const QString merchandise = QString("filiale = 1 AND art_nr >= %1").arg(benchArticle(0));
  const QString sample = QString("filiale = 2 AND art_nr BETWEEN 30000001 AND %1").arg(benchArticle(0) - 1);
  for (int branch = 2; branch <= benchBranches(); ++branch) {
    copyToBranch(session, tableOf<Artikel>(), merchandise, branch);
    if (branch > 2) copyToBranch(session, tableOf<Artikel>(), sample, branch);
  }
}

/// The lens order lines: in each block those delivered over the last months, of every branch and three suppliers, and
/// once a hundred of branch 1 open on the electronic page of the order desk. A shop's history of orders grows with it,
/// the lines still open do not.
BENCH_SHOP_PART(supplier_lines) {
  const TablePtr table = tableOf<Bestell>();
  const Record model = *session.rows<Bestell>().first();
  const QString suppliers[] = {"ALPENGLAS", "NORDLINSE", "SEEOPTIK"};
  const qint64 firstDelivered = nextRecno(session, table);
  for (int index = 0; index < orderLinesInBlock; ++index) {
    const QDate sent = today().addDays(-7 - index % 180);
    const QString& supplier = suppliers[index % 3];
    session.insertRecord(likeModel(
        model, {Bestell::lf_nr.to(400'001 + index), Bestell::kd_nr.to(benchCustomer(index)),
                Bestell::filiale.to(1 + index % benchBranches()), Bestell::status.to("S"), Bestell::bestart.to(1),
                Bestell::bestartxt.to("DFÜ"), Bestell::datum.to(sent.addDays(-1)), Bestell::bestdat.to(sent),
                Bestell::rlieferant.to(supplier), Bestell::llieferant.to(supplier), Bestell::liefern.to(true),
                Bestell::liefdat.to(sent.addDays(5)), Bestell::bestell.to(false)}));
  }
  repeatBlock(session, table, firstDelivered, blocks, {{"lf_nr", orderLinesInBlock}});
  // The repeated lines took their record numbers past the data layer.
  session.database().connection().keepRecordNumbersAbove(table->name);
  for (int index = 0; index < orderLinesInBlock; ++index) {
    session.insertRecord(likeModel(
        model, {Bestell::lf_nr.to(300'001 + index), Bestell::kd_nr.to(benchCustomer(index)), Bestell::filiale.to(1),
                Bestell::status.to("O"), Bestell::bestart.to(1), Bestell::bestartxt.to("DFÜ"),
                Bestell::datum.to(today().addDays(-(index % 60))), Bestell::rlieferant.to("ALPENGLAS"),
                Bestell::llieferant.to("ALPENGLAS"), Bestell::liefern.to(false), Bestell::bestell.to(false)}));
  }
}

/// Packages of branch 1 with twelve monthly debits each, begun over the last ten years; those due before this month
/// are debited.
BENCH_SHOP_PART(subscription_debits) {
  const Record package = *session.rows<Abo>().first();
  const Record debit = *session.rows<Abobzhlg>().first();
  const qint64 firstPackage = nextRecno(session, tableOf<Abo>());
  const qint64 firstDebit = nextRecno(session, tableOf<Abobzhlg>());
  const QDate month(today().year(), today().month(), 1);
  for (int index = 0; index < packagesInBlock; ++index) {
    const qint64 number = benchPackage(index);
    const QDate begun = month.addMonths(-((index * 7) % 120));
    const std::vector<Assignment> common{Abo::abo_nr.to(number), Abo::kd_nr.to(benchCustomer(index)),
                                         Abo::filiale.to(1), Abo::name.to(QString("Abo %1").arg(index))};
    Record row = likeModel(package, common);
    row.assign({Abo::recid.to(number), Abo::erstdat.to(begun), Abo::betrag.to(Decimal(240)),
                Abo::zahlanz.to(debitsOfPackage)});
    session.insertRecord(row);
    for (int rate = 0; rate < debitsOfPackage; ++rate) {
      const QDate due = begun.addMonths(rate);
      Record line = likeModel(debit, common);
      line.assign({Abobzhlg::recid.to(number * 100 + rate), Abobzhlg::abam.to(due), Abobzhlg::amdat.to(due),
                   Abobzhlg::abpreis.to(Decimal(20)), Abobzhlg::abdat.to(due < month ? due : QDate())});
      session.insertRecord(line);
    }
  }
  const qint64 packages = packagesInBlock;
  repeatBlock(session, tableOf<Abo>(), firstPackage, blocks,
              {{"abo_nr", packages}, {"recid", packages}, {"kd_nr", 500}});
  repeatBlock(session, tableOf<Abobzhlg>(), firstDebit, blocks,
              {{"abo_nr", packages}, {"recid", packages * 100}, {"kd_nr", 500}});
}

/// Labels of the merchandise waiting in the queue; after the articles, by its name.
BENCH_SHOP_PART(stock_labels) {
  const TablePtr table = tableOf<Etartikel>();
  const qint64 first = nextRecno(session, table);
  const Record article = *session.find<Artikel>(Artikel::art_nr == benchArticle(0));
  for (int index = 0; index < labelsInBlock; ++index) {
    Record label(table);
    label.copyFrom(article);
    label.assign({Etartikel::art_nr.to(benchArticle(index)), Etartikel::status.to("O"), Etartikel::markiert.to(true),
                  Etartikel::filiale.to(1)});
    session.insertRecord(label);
  }
  repeatBlock(session, table, first, blocks, {{"art_nr", articlesInBlock}});
}

/// 40 employees who clock in and out on each working day, two years on the large shop.
BENCH_SHOP_PART(working_time) {
  const Record model = *session.rows<Employ>().first();
  qint64 recid = session.rows<Employ>().max(Employ::recid);
  const int days = std::max(1, clockingDaysOfLargeShop * blocks / 100);
  qint64 clocking = session.rows<Zeiterfass>().max(Zeiterfass::zeit_id);
  std::mt19937 random(7);
  for (int index = 0; index < clockingEmployees; ++index) {
    const QString code = benchEmployee(index);
    const QString name = QString("Zeit%1").arg(index + 1, 2, 10, QChar('0'));
    Record employee = likeModel(model, {Employ::recid.to(++recid), Employ::em_kurz.to(code), Employ::em_name.to(name),
                                        Employ::em_vorname.to("Eva"), Employ::sortnum.to(100 + index)});
    session.insertRecord(employee);
    for (int back = 1; back <= days; ++back) {
      const QDate day = today().addDays(-back);
      if (day.dayOfWeek() > 5) continue;
      const QDateTime coming(day, QTime(8, int(random() % 20)));
      const QDateTime going(day, QTime(17, int(random() % 30)));
      const qint64 minutes = coming.secsTo(going) / 60;
      session.insert(Row<Zeiterfass>{
          Zeiterfass::zeit_id.to(++clocking), Zeiterfass::datum.to(day), Zeiterfass::ankunft.to(coming),
          Zeiterfass::abgang.to(going), Zeiterfass::arborpaus.to("Arbeit"), Zeiterfass::arbzeitstd.to(minutes / 60),
          Zeiterfass::arbzeitmin.to(minutes % 60), Zeiterfass::zuprozent.to(100), Zeiterfass::kurznam.to(code),
          Zeiterfass::employ.to(name + " Eva"), Zeiterfass::filiale.to(1)});
    }
  }
}

/// The file that an autorefractor leaves: right and left eye of an "AUTO 2".
BENCH_SHOP_PART(device_files) {
  Q_UNUSED(session);
  Q_UNUSED(blocks);
  writeFileWhole(benchAutorefractorFile(), benchAutorefractorReading());
}

qint64 benchArticle(int index) { return 30'100'001 + index; }
qint64 benchPackage(int index) { return 500'001 + index; }
QString benchEmployee(int index) { return QString("Z%1").arg(index + 1, 2, 10, QChar('0')); }
QString benchAutorefractorFile() { return dataPath("auto2.txt"); }

QByteArray benchAutorefractorReading() {
  const auto placed = [](const std::vector<std::pair<int, QByteArray>>& texts) {
    QByteArray line(80, ' ');
    for (const auto& [offset, text] : texts) line.replace(offset, text.size(), text);
    return line;
  };
  return placed({{0, "R S "}, {5, "-"}, {6, "1.25"}, {14, "+0.50"}, {24, "175"}, {35, "7.80"}, {45, "7.70"}}) + "\r\n" +
         placed({{0, "L S "}, {5, "+"}, {6, "0.75"}, {14, "-1.00"}, {24, "5"}, {35, "7.90"}});
}
