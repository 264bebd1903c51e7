#include "bench/load_books.h"

#include "bench/load.h"
#include "data/counters.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/inventur.h"
#include "stock/counts/rules/stock_counts.h"
#include "support/test.h"

namespace {

using B = Bonstati;

/// The count tables of a branch's merchandise in this year: "artikelinventur2026Fil01" and a running number.
QString countTablePrefix(qint64 branch) {
  return QString("artikelinventur%1%2").arg(stock::countReferenceDate(today()).year()).arg(stock::branchTag(branch));
}

Condition countsOfTheOffice(qint64 branch) {
  return Inventur::filiale == branch && Inventur::nlagerart == qint64(StockKind::Merchandise) &&
         Inventur::inventname.beginsWith(countTablePrefix(branch));
}

/// As the shop's catalogue of tables stores them; read anew, since other workstations have made them.
QStringList countTables(const Database& database, qint64 branch) {
  QStringList tables;
  database.connection().read(
      {"SELECT name FROM _tables WHERE lower(name) LIKE ?", {countTablePrefix(branch).toLower() + '%'}},
      [&](const QSqlQuery& row) { tables << row.value(0).toString(); });
  tables.sort();
  return tables;
}

void removeCounts(Session& session, qint64 branch) {
  Database& database = session.database();
  for (const QString& name : countTables(database, branch)) {
    database.connection().execute("DROP TABLE IF EXISTS " + name);
    database.connection().write({"DELETE FROM _tables WHERE name = ?", {name}});
  }
  session.rows<Inventur>(countsOfTheOffice(branch)).remove();
}

/// The branch's counts that are open, or whose register row and table do not go together.
QStringList countFaults(Session& session, qint64 branch) {
  QStringList faults;
  const auto counts = session.rows<Inventur>(countsOfTheOffice(branch));
  if (session.rows<Inventur>(countsOfTheOffice(branch) && Inventur::enddat.isEmpty()).exists())
    faults << QString("a count of branch %1 is open").arg(branch);
  QStringList registered;
  for (const auto& count : counts.all()) registered << count[Inventur::inventname].toLower();
  registered.sort();
  QStringList tables;
  Database& database = session.database();
  for (const QString& name : countTables(database, branch)) {
    if (database.connection().hasSqlTable(name)) tables << name.toLower();
  }
  if (registered != tables)
    faults << QString("counts registered: %1; their tables: %2").arg(registered.join(", "), tables.join(", "));
  return faults;
}

Condition soldHere(qint64 branch, qint64 article) {
  return Umsatz::art_nr == article && Umsatz::filiale == branch && Umsatz::vonwo == "PC-Kassa" &&
         Umsatz::abgang == true;
}

qint64 stockOf(Session& session, qint64 branch, qint64 article) {
  return session.rows<Artikel>(Artikel::art_nr == article && Artikel::filiale == branch).max(Artikel::bestand);
}

}  // namespace

LoadBooks::LoadBooks(Session& session, LoadBranches branches) : branches_(std::move(branches)) {
  for (const qint64 branch : branches_.counting) removeCounts(session, branch);
  lastLine_ = session.rows<B>().max(B::bon_id);
  nextReceipt_ = previewReceiptNumber(session).toLongLong();
  for (const qint64 branch : branches_.selling) {
    for (const qint64 article : soldArticles) {
      stock_[{branch, article}] = stockOf(session, branch, article);
      const auto movements = session.rows<Umsatz>(soldHere(branch, article));
      movements_[{branch, article}] = {movements.count(), movements.sum(Umsatz::stueck).toInt()};
    }
  }
}

void LoadBooks::expectAgreeing(Session& session, const StoredByWorkstations& stored) const {
  // Every receipt number once, in one register only, and the numbers without gap.
  std::map<QString, std::set<qint64>> registersOfNumber;
  std::map<qint64, std::vector<StoredByWorkstations::Receipt>> inRegister;
  std::map<BranchArticle, qint64> sold;
  const auto lines = session.rows<B>(B::bon_id > lastLine_).orderBy({B::bonnum, B::pos}).all();
  for (const auto& line : lines) {
    registersOfNumber[line[B::bonnum]].insert(line[B::kassa_nr]);
    sold[{line[B::filiale], line[B::art_nr]}] += line[B::stk];
  }
  qint64 expected = nextReceipt_;
  for (const auto& [number, registers] : registersOfNumber) {
    EXPECT_EQ(registers.size(), 1u) << "receipt " << number.toStdString();
    EXPECT_EQ(number.toLongLong(), expected++) << "a receipt number is missing";
    const Rows<B> receipt = session.rows<B>(B::bonnum == number).all();
    qint64 position = 0;
    for (const auto& line : receipt) EXPECT_EQ(line[B::pos], ++position) << number.toStdString();
    inRegister[*registers.begin()].push_back(
        {number, session.rows<B>(B::bonnum == number).sum(B::betrag).toString(2), receipt.front()[B::art_nr]});
  }
  // Each register as its workstation stored it.
  EXPECT_EQ(inRegister, stored.receipts);

  // Each branch's stock less what was sold there, each sale with its movement. In a chain a branch's office counts the
  // stock that its counters sell: the write-back sets it to the counted figure, which is 0, and later sales go below.
  for (const auto& [at, before] : stock_) {
    const auto [branch, article] = at;
    const qint64 now = stockOf(session, branch, article);
    if (std::ranges::find(branches_.counting, branch) == branches_.counting.end()) {
      EXPECT_EQ(before - now, sold[at]) << branch << "/" << article;
    } else if (stored.counts.contains(branch)) {
      EXPECT_LE(now, 0) << branch << "/" << article;
      EXPECT_GE(now, -sold[at]) << branch << "/" << article;
    }
    const auto movements = session.rows<Umsatz>(soldHere(branch, article));
    const qint64 sales = session.rows<B>(B::bon_id > lastLine_ && B::art_nr == article && B::filiale == branch).count();
    EXPECT_EQ(movements.count() - movements_.at(at).first, sales) << branch << "/" << article;
    EXPECT_EQ(movements.sum(Umsatz::stueck).toInt() - movements_.at(at).second, sold[at]) << branch << "/" << article;
  }

  // Each saved price in its price row and in the account.
  for (const auto& [order, saved] : stored.lastPrices) {
    const Decimal price(saved.second);
    EXPECT_EQ(session.rows<Aufpreis>(Aufpreis::lf_nr == order).max(Aufpreis::pr_f1), price) << order;
    EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == order && Konto::pos_typ == "01").sum(Konto::preis), price) << order;
  }

  // Each count with one register row and one table, and each closed.
  for (const qint64 branch : branches_.counting) {
    EXPECT_EQ(session.rows<Inventur>(countsOfTheOffice(branch)).count(),
              stored.counts.contains(branch) ? stored.counts.at(branch) : 0)
        << branch;
    for (const QString& fault : countFaults(session, branch)) ADD_FAILURE() << fault.toStdString();
  }

  // No order or customer lock left.
  EXPECT_FALSE(session.rows<Terminal>(Terminal::orderlock != 0 || Terminal::stammlock != 0).exists());
}

TidiedCounts tidyAwayCounts(Session& session, qint64 branch) {
  TidiedCounts tidied;
  if (countTables(session.database(), branch).size() < 90) return tidied;
  tidied.faults = countFaults(session, branch);
  tidied.removed = int(session.rows<Inventur>(countsOfTheOffice(branch)).count());
  removeCounts(session, branch);
  return tidied;
}
