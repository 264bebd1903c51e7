#include <QDirIterator>
#include <QRegularExpression>

#include "bench/bench.h"
#include "bench/bench_shop.h"
#include "data/database.h"
#include "data/engine/sql.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "shop/statement_plan.h"
#include "support/postgres_server.h"

namespace {

/// The shop of the plans: ten thousand customers, and in each branch 12,500 receipt lines. A walk of its growing tables
/// costs some ten thousand rows, where a read that the shop's size leaves alone costs a few. SQLite keeps no statistics
/// of its own and plans by the indexes alone; the server plans by the statistics that ANALYZE gathered, which are taken
/// of this shop as a large shop's are of it, so that it chooses as there.
constexpr int blocks = 5;
/// A table that holds more rows grows with the shop.
constexpr qint64 growing = 1000;

/// Actions that read a growing table whole by their nature, each over all the rows of its period, selection or stock:
/// the exports, a closing's sums of the open days, a billing run over the claims that are ready, a mail merge's pass
/// over all customers, and a stock count, which begins with every article and ends by booking each. The start is
/// another process, and the memory no action.
const QStringList walkingBenches = {"exports", "mailmerge", "stock_count", "start", "memory", "z_memory"};
const QRegularExpression walkingActions("^(export |close a day|a billing run|a mail-merge|the field update)");

/// Statements of the timed actions that visit more rows than they return, each the one statement of one action, with
/// its reason.
struct Known {
  const char* action;
  QRegularExpression statement;
  const char* reason;
};
const Known known[] = {
    {"open the invoice overview",
     QRegularExpression(R"x(^SELECT DISTINCT "zahlart" FROM "rechnung" WHERE [^;]* ORDER BY 1$)x"),
     "the invoice overview gives the unsettled invoices their settlement kinds while the shop's list of those is "
     "empty, once in a shop's life"},
};
bool isKnown(const QString& action, const QString& statement) {
  return std::ranges::any_of(
      known, [&](const Known& one) { return action == one.action && one.statement.match(statement).hasMatch(); });
}

/// A statement with the values it was sent with: each sending is planned with its own.
QString sending(const Sql& statement) {
  QString key = statement.text;
  for (const Value& value : statement.values) key += QChar(0x1f) + QString::number(int(value.type())) + value.toText();
  return key;
}

const QRegularExpression boundedCount(R"x(^SELECT COUNT\(\*\) FROM \(SELECT 1 FROM .* LIMIT \d+\) AS found$)x");

struct Statement {
  Sql sql;
  QString action;
};

/// The tables that a statement names.
QStringList tablesOf(const QString& text) {
  static const QRegularExpression name(R"x((?:FROM|JOIN|UPDATE|INTO)\s+(?:main\.)?"([^"]+)")x");
  QStringList tables;
  for (auto match = name.globalMatch(text); match.hasNext();) tables << match.next().captured(1);
  tables.removeDuplicates();
  return tables;
}

class PlansOnAMidSizeShop : public testing::TestWithParam<TestShop::Storage> {
 protected:
  PlansOnAMidSizeShop() {
    const FixedClock clock(benchTime);
    makeShop(root_.filePath("shop"), TestShop::Container, blocks);
    qputenv("ZELTO_BENCH_SHOP", root_.filePath("shop").toUtf8());
    if (GetParam() == TestShop::Server) {
      Installer(root_.filePath("shop")).moveToServer(PostgresServer::shared().newDatabase());
      // As a shop's server is after its nightly tidying up: with the statistics of the rows it holds.
      openShop(enterShop());
      const auto close = qScopeGuard(closeShop);
      Session session;
      session.database().connection().execute("ANALYZE");
    }
  }

  QTemporaryDir root_;
};

INSTANTIATE_TEST_SUITE_P(, PlansOnAMidSizeShop, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

/// Each statement that the bench's timed actions send, with the values of each sending, is planned by the engine
/// without a walk over a growing table, and visits not far more rows than it returns, counts or changes: a new read
/// or write on a counter's or an office's way fails here before a shop waits for it.
TEST_P(PlansOnAMidSizeShop, NoActionOfTheDayWalksAGrowingTable) {
  const FixedClock clock(benchTime);
  openShop(enterShop());
  const auto close = qScopeGuard(closeShop);
  std::vector<Statement> sent;
  {
    Bench bench;
    Connection& connection = bench.session.database().connection();
    QString action;
    QSet<QString> seen;
    bench.onlyWatch(1, [&](const QString& name) { action = name; });
    connection.listenToPrepared([&](const Sql& statement) {
      if (action.isEmpty() || walkingActions.match(action).hasMatch() || isKnown(action, statement.text)) return;
      const QString key = sending(statement);
      if (!seen.contains(key)) sent.push_back({statement, action});
      seen.insert(key);
    });
    runBenches(bench, {}, walkingBenches);
    connection.listenToPrepared({});
  }

  Session session;
  Connection& connection = session.database().connection();
  QHash<QString, qint64> rows;
  // A plan also walks what a statement makes on its way, under names of its own.
  const auto grows = [&](const QString& table) {
    if (!rows.contains(table))
      rows[table] =
          connection.hasSqlTable(table) ? connection.readInt(Sql("SELECT COUNT(*) FROM " + quotedName(table))) : 0;
    return rows[table] >= growing;
  };
  ASSERT_GT(sent.size(), 100);
  for (const auto& [statement, action] : sent) {
    const QStringList tables = tablesOf(statement.text);
    // A working table of one action is gone with it.
    if (!std::ranges::all_of(tables, [&](const QString& table) { return connection.hasSqlTable(table); })) continue;
    if (std::ranges::none_of(tables, grows)) continue;
    StatementPlan plan;
    try {
      plan = planOf(connection, statement);
    } catch (const std::exception& error) {
      ADD_FAILURE() << action.toStdString() << ": " << statement.text.toStdString() << '\n' << error.what();
      continue;
    }
    const auto walked = std::ranges::count_if(plan.walked, grows);
    const QString said = action + ": " + statement.text + '\n' + plan.plan +
                         QString("work %1 for %2 rows").arg(plan.work).arg(plan.returned);
    // A read may step through a growing table in its order, as long as it stops after the rows it shows, and the data
    // layer's probe of how many rows a condition leaves after its bound; a change and any other count never walk one.
    if (plan.returned < 0 || (plan.counted >= 0 && !boundedCount.match(statement.text).hasMatch()))
      EXPECT_EQ(walked, 0) << said.toStdString();
    EXPECT_FALSE(visitsFarMore(plan, connection.isServer())) << said.toStdString();
  }
}

}  // namespace
