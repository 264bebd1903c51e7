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

/// The count tables of branch 1's merchandise in this year: "artikelinventur2026Fil01" and a running number.
QString countTablePrefix() {
  return QString("artikelinventur%1%2").arg(stock::countReferenceDate(today()).year()).arg(stock::branchTag(1));
}

Condition countsOfTheOffice() {
  return Inventur::filiale == 1 && Inventur::nlagerart == qint64(StockKind::Merchandise) &&
         Inventur::inventname.beginsWith(countTablePrefix());
}

/// As the shop's catalogue of tables stores them; read anew, since other workstations have made them.
QStringList countTables(const Database& database) {
  QStringList tables;
  database.connection().read(
      {"SELECT name FROM _tables WHERE lower(name) LIKE ?", {countTablePrefix().toLower() + '%'}},
      [&](const QSqlQuery& row) { tables << row.value(0).toString(); });
  tables.sort();
  return tables;
}

void removeCounts(Session& session) {
  Database& database = session.database();
  for (const QString& name : countTables(database)) {
    database.connection().execute("DROP TABLE IF EXISTS " + name);
    database.connection().write({"DELETE FROM _tables WHERE name = ?", {name}});
  }
  session.rows<Inventur>(countsOfTheOffice()).remove();
}

/// The office's counts that are open, or whose register row and table do not go together.
QStringList countFaults(Session& session) {
  QStringList faults;
  const auto counts = session.rows<Inventur>(countsOfTheOffice());
  if (session.rows<Inventur>(countsOfTheOffice() && Inventur::enddat.isEmpty()).exists()) faults << "a count is open";
  QStringList registered;
  for (const auto& count : counts.all()) registered << count[Inventur::inventname].toLower();
  registered.sort();
  QStringList tables;
  Database& database = session.database();
  for (const QString& name : countTables(database)) {
    if (database.connection().hasSqlTable(name)) tables << name.toLower();
  }
  if (registered != tables)
    faults << QString("counts registered: %1; their tables: %2").arg(registered.join(", "), tables.join(", "));
  return faults;
}

Condition soldHere(qint64 article) {
  return Umsatz::art_nr == article && Umsatz::filiale == counterBranch && Umsatz::vonwo == "PC-Kassa" &&
         Umsatz::abgang == true;
}

}  // namespace

LoadBooks::LoadBooks(Session& session) {
  removeCounts(session);
  lastLine_ = session.rows<B>().max(B::bon_id);
  nextReceipt_ = previewReceiptNumber(session).toLongLong();
  for (const qint64 article : soldArticles) {
    stock_[article] =
        session.rows<Artikel>(Artikel::art_nr == article && Artikel::filiale == counterBranch).max(Artikel::bestand);
    const auto movements = session.rows<Umsatz>(soldHere(article));
    movements_[article] = {movements.count(), movements.sum(Umsatz::stueck).toInt()};
  }
}

void LoadBooks::expectAgreeing(Session& session, const StoredByWorkstations& stored) const {
  // Every receipt number once, in one register only, and the numbers without gap.
  std::map<QString, std::set<qint64>> registersOfNumber;
  std::map<qint64, std::vector<StoredByWorkstations::Receipt>> inRegister;
  std::map<qint64, qint64> sold;
  const auto lines = session.rows<B>(B::bon_id > lastLine_).orderBy({B::bonnum, B::pos}).all();
  for (const auto& line : lines) {
    registersOfNumber[line[B::bonnum]].insert(line[B::kassa_nr]);
    sold[line[B::art_nr]] += line[B::stk];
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

  // The stock less what was sold, each sale with its movement.
  for (const qint64 article : soldArticles) {
    const qint64 now =
        session.rows<Artikel>(Artikel::art_nr == article && Artikel::filiale == counterBranch).max(Artikel::bestand);
    EXPECT_EQ(stock_.at(article) - now, sold[article]) << article;
    const auto movements = session.rows<Umsatz>(soldHere(article));
    const qint64 sales = session.rows<B>(B::bon_id > lastLine_ && B::art_nr == article).count();
    EXPECT_EQ(movements.count() - movements_.at(article).first, sales) << article;
    EXPECT_EQ(movements.sum(Umsatz::stueck).toInt() - movements_.at(article).second, sold[article]) << article;
  }

  // Each saved price in its price row and in the account.
  for (const auto& [order, saved] : stored.lastPrices) {
    const Decimal price(saved.second);
    EXPECT_EQ(session.rows<Aufpreis>(Aufpreis::lf_nr == order).max(Aufpreis::pr_f1), price) << order;
    EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == order && Konto::pos_typ == "01").sum(Konto::preis), price) << order;
  }

  // Each count with one register row and one table, and each closed.
  EXPECT_EQ(session.rows<Inventur>(countsOfTheOffice()).count(), stored.counts);
  for (const QString& fault : countFaults(session)) ADD_FAILURE() << fault.toStdString();

  // No order or customer lock left.
  EXPECT_FALSE(session.rows<Terminal>(Terminal::orderlock != 0 || Terminal::stammlock != 0).exists());
}

TidiedCounts tidyAwayCounts(Session& session) {
  TidiedCounts tidied;
  if (countTables(session.database()).size() < 90) return tidied;
  tidied.faults = countFaults(session);
  tidied.removed = int(session.rows<Inventur>(countsOfTheOffice()).count());
  removeCounts(session);
  return tidied;
}
