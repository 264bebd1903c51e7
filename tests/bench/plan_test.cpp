#include <QDirIterator>
#include <QRegularExpression>

#include "bench/bench.h"
#include "bench/bench_shop.h"
#include "data/database.h"
#include "data/engine/sql.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "shop/statement_plan.h"
#include "shop/statement_record.h"
#include "support/folders.h"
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

/// Makes the shop of the plans in `root`.
void makePlansShop(const QString& root, TestShop::Storage storage) {
  const FixedClock clock(benchTime);
  makeShop(root, TestShop::Container, blocks);
  qputenv("ZELTO_BENCH_SHOP", root.toUtf8());
  if (storage == TestShop::Server) {
    Installer(root).moveToServer(PostgresServer::shared().newDatabase());
    // As a shop's server is after its nightly tidying up: with the statistics of the rows it holds.
    openShop(enterShop());
    const auto close = qScopeGuard(closeShop);
    Session session;
    session.database().connection().execute("ANALYZE");
  }
}

class PlansOnAMidSizeShop : public testing::TestWithParam<TestShop::Storage> {
 protected:
  PlansOnAMidSizeShop() { makePlansShop(root_.filePath("shop"), GetParam()); }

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
      const QString key = sendingKey(statement);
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

/// The statements of the walks that walk a growing table or visit far more rows than they return on the plans' shop of
/// the engine, as they were found when their plans were first read, each to be mended by an index or by another
/// statement and then taken out: one per line, as it is sent.
QSet<QString> walkingStatementsToMend(bool onServer) {
  QFile file(sourcePath(onServer ? "tests/bench/statements_that_walk_on_the_server.txt"
                                 : "tests/bench/statements_that_walk.txt"));
  if (!file.open(QIODevice::ReadOnly)) throw Error("Cannot read " + file.fileName());
  QSet<QString> statements;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (!line.isEmpty() && !line.startsWith('#')) statements << line;
  }
  return statements;
}

/// A read whose order the data layer sorts after seeking its filter's rows, as it does only where its bounded probe
/// found fewer than it will sort (`IndexChooser`): the probe bounds its work, as long as it seeks them by an index.
const QRegularExpression sortsFilteredRows(R"x( ORDER BY COALESCE\()x");

/// The walks' statements are planned on a shop of the plans of their own, which the actions of the day have not
/// changed: in the folder that ZELTO_PLANS_SHOP names, where it is made while the walks run (`MakeShop`), else in a
/// temporary one.
class PlansOfTheWalks : public testing::TestWithParam<TestShop::Storage> {
 protected:
  PlansOfTheWalks() {
    const QString kept = qEnvironmentVariable("ZELTO_PLANS_SHOP");
    root_ = kept.isEmpty() ? temporary_.filePath("shop")
                           : QDir(kept).filePath(GetParam() == TestShop::Server ? "server" : "container");
  }

  QTemporaryDir temporary_;
  QString root_;
};

INSTANTIATE_TEST_SUITE_P(, PlansOfTheWalks, testing::Values(TestShop::Container),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

/// Each statement that the walks have sent, every window's opening, store and action on every path that they take,
/// forked workstations and other connections among them, is planned on the plans' shop with the values of each
/// sending: a change or a count never walks a growing table, and no statement visits far more rows than it returns,
/// counts or changes. The walks record them where ZELTO_RECORDED_STATEMENTS names (`statement_record.h`); a sending
/// that the engine plans as one already run is only planned. A statement still to be mended is listed
/// (`walkingStatementsToMend`).
TEST_P(PlansOfTheWalks, MakeShop) {
  QDir(root_).removeRecursively();
  makePlansShop(root_, GetParam());
}

TEST_P(PlansOfTheWalks, NoStatementOfTheWalksWalksAGrowingTable) {
  const QString folder = qEnvironmentVariable("ZELTO_RECORDED_STATEMENTS");
  ASSERT_FALSE(folder.isEmpty()) << "ZELTO_RECORDED_STATEMENTS names no folder of the walks' statements";
  const bool onServer = GetParam() == TestShop::Server;
  std::vector<RecordedStatement> recorded = recordedStatements(folder);
  std::erase_if(recorded, [&](const RecordedStatement& one) { return one.onServer != onServer; });
  ASSERT_GT(recorded.size(), 1000) << "the walks on this engine have recorded too few statements in " << folder;
  const QSet<QString> toMend = walkingStatementsToMend(onServer);

  if (!QFileInfo::exists(root_)) makePlansShop(root_, GetParam());
  qputenv("ZELTO_BENCH_SHOP", root_.toUtf8());
  const FixedClock clock(benchTime);
  openShop(enterShop());
  const auto close = qScopeGuard(closeShop);
  Session session;
  Connection& connection = session.database().connection();
  QHash<QString, qint64> rows;
  const auto grows = [&](const QString& table) {
    if (!rows.contains(table))
      rows[table] =
          connection.hasSqlTable(table) ? connection.readInt(Sql("SELECT COUNT(*) FROM " + quotedName(table))) : 0;
    return rows[table] >= growing;
  };
  QSet<QString> ran;
  // Of those to mend: which walked with one of their sendings, and which were planned.
  QSet<QString> walking;
  QSet<QString> planned;
  for (const auto& [statement, server, test] : recorded) {
    if (walking.contains(statement.text) || isKnown("open the invoice overview", statement.text)) continue;
    const QStringList tables = tablesOf(statement.text);
    if (!std::ranges::all_of(tables, [&](const QString& table) { return connection.hasSqlTable(table); })) continue;
    if (std::ranges::none_of(tables, grows)) continue;
    const bool plain = insertsValues(statement.text);
    if (plain && ran.contains(statement.text)) continue;
    const QString line = QString(statement.text).replace('\n', "\\n");
    StatementPlan plan;
    try {
      plan = planOf(connection, statement, Planning::Only);
      const QString shape = statement.text + '\n' + plan.shape;
      if (!ran.contains(shape)) plan = planOf(connection, statement);
      ran << shape << statement.text;
    } catch (const std::exception& error) {
      ADD_FAILURE() << test.toStdString() << ": " << statement.text.toStdString() << '\n' << error.what();
      walking << statement.text;
      continue;
    }
    planned << line;
    // A change, a count or a sum visits every row it finds, so it must find them by an index; a read may step through
    // a growing table in its order, as long as it stops after the rows it shows.
    const bool sortsFew = sortsFilteredRows.match(statement.text).hasMatch();
    const bool findsAll =
        plan.returned < 0 || sortsFew || (plan.counted >= 0 && !boundedCount.match(statement.text).hasMatch());
    const bool walks = findsAll && std::ranges::any_of(plan.walked, grows);
    if (!walks && (sortsFew || !visitsFarMore(plan, onServer))) continue;
    walking << statement.text;
    if (toMend.contains(line)) continue;
    QString values;
    for (const Value& value : statement.values) values += (values.isEmpty() ? "" : ", ") + value.toText().left(40);
    ADD_FAILURE() << (test + ": " + statement.text + "\nwith " + values + '\n' + plan.plan +
                      QString("work %1 for %2 rows").arg(plan.work).arg(plan.returned))
                         .toStdString();
  }
  // Whether one walks can depend on the values of a run, so one listed is only named: it leaves the list once no run
  // names it.
  for (const QString& line : toMend) {
    if (planned.contains(line) && !walking.contains(QString(line).replace("\\n", "\n")))
      std::cout << "Planned without a walk in this run: " << line.toStdString() << '\n';
  }
}

}  // namespace
