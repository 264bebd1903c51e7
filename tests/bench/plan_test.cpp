#include <QDirIterator>
#include <QRegularExpression>
#include <mutex>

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

/// The shop of the plans: ten thousand customers, and in each branch 12,500 receipt lines. A table grows with the shop
/// when its blocks fill it, as the shop's making noted (`growingTables`): its customers, orders, receipts, stock, lens
/// orders, subscriptions, appointments and the like, where its settings, lists and lookups hold what the shop was given
/// once, however many rows that is. A walk of a growing table costs thousands of rows, where a read that the shop's
/// size leaves alone costs a few. SQLite keeps no statistics of its own and plans by the indexes alone. The server
/// plans by the statistics that ANALYZE gathers, and chooses by the size of a table as much as by its indexes: for a
/// few hundred rows it rightly reads a table whole. Each shop of its plans is therefore made large in the engine itself
/// before it plans (`growToALargeShop`): its growing tables hold the rows of a shop of eight times the blocks when
/// ANALYZE gathers their statistics, so that it chooses as on a large shop. The walks' shop is grown once it is
/// made on the container and moved; the bench's shop, grown on the server at the plans' size, once the bench's
/// actions have run on it, so that they take the time they take on the plans' shop.
constexpr int blocks = 5;
constexpr int blocksOfALargeShop = 40;

/// Actions that read a growing table whole by their nature, each over all the rows of its period, selection or stock:
/// the exports, a closing's sums of the open days, a billing run over the claims that are ready, a mail merge's pass
/// over all customers, and a stock count, which begins with every article and ends by booking each. The start is
/// another process, and the memory no action.
const QStringList walkingBenches = {"exports", "mailmerge", "stock_count", "start", "memory", "z_memory"};
const QRegularExpression walkingActions("^(export |close a day|a billing run|a mail-merge|the field update)");

/// Statements of the actions that visit more rows than they return, each the one statement of one action, with its
/// reason.
struct Known {
  const char* action;
  const char* statement;
  const char* reason;
};
const Known known[] = {
    {"open the invoice overview",
     R"x(SELECT DISTINCT "zahlart" FROM "rechnung" WHERE _deleted = 0 AND (("zszahlart" = '' OR zelto_caseless("zszahlart") = '') AND NOT ("bezdat" = ?)) ORDER BY 1)x",
     "the invoice overview gives the unsettled invoices their settlement kinds while the shop's list of those is "
     "empty, once in a shop's life"},
    {"untimed in invoiceOverview",
     R"x(SELECT DISTINCT "zahlart" FROM "rechnung" WHERE _deleted = 0 AND (("zszahlart" = '' OR zelto_caseless("zszahlart") = '') AND NOT ("bezdat" = ?)) ORDER BY 1)x",
     "the invoice overview's opening, before its line of business is timed, gives the unsettled invoices their "
     "settlement kinds while the shop's list of those is empty, as at the opening above"},
    {"untimed in appointmentSave", R"x(SELECT COUNT(*) FROM "termin" WHERE _deleted = 0)x",
     "the bench's own count of the appointments that its measurement stores"},
    {"untimed in cashBook", R"x(SELECT COUNT(*) FROM "buch" WHERE _deleted = 0)x",
     "the bench's own count of the entries that its measurement books"},
    {"untimed in stockDesk",
     R"x(SELECT COUNT(*) FROM "lager" WHERE _deleted = 0 AND ("vk_datum" = ? AND "retour" = ?))x",
     "the stock desk's count of the frames on hand in all branches, chosen before one branch's is timed: most of the "
     "stock is on hand, so the server rightly reads it whole"},
    {"show the delivered lines in the supplier order desk",
     R"x(SELECT COUNT(*) FROM "bestell" WHERE _deleted = 0 AND ("liefern" = ? AND "filiale" = ?))x",
     "the delivered page's count of all the lens orders that the branch was ever delivered, which the page shows "
     "above its list: it counts the branch's whole history by its nature"},
    {"save an appointment with its warnings",
     R"x(SELECT _recno, "transstat", "zugriffdat", "zugrifftim", "termin_nr", "kd_nr", "lf_nr", "name", "filiale", "begindat", "enddat", "begintim", "endtim", "fullday", "ttitel", "ttext", "tart", "tgruppe", "tort", "tstatus", "tkurz", "temploy", "tbem", "calkurz", "id", "termin_id", "freq", "intervall", "byday", "bymonthday", "wholen", "wjeden", "wart", "woption", "woft", "wausdat", "llerinner", "erinner", "senddate", "sendeart" FROM "termin" WHERE _deleted = 0 AND ("tkurz" = ? AND (("begindat" >= ? AND "begindat" <= ?) OR (("enddat" >= ? AND "enddat" <= ?) OR ("begindat" <= ? AND "enddat" >= ?)))) ORDER BY COALESCE(_recno, _recno))x",
     "the warnings of an appointment being saved look for the employee's appointments that it overlaps: they "
     "are found by the indexes of the beginning and the end from its first day on, which hold every "
     "appointment booked from then on, of all employees, and the employee's are picked among them; for a day to "
     "come, what is booked ahead"},
    {"untimed in claims",
     R"x(SELECT COUNT(*) FROM "ka_ab" WHERE _deleted = 0 AND (("rechdat" = ? AND NOT (("_folded_rechnr" = ? AND ("rechnr" = '' OR zelto_caseless("rechnr") = '')))) AND ("filiale" = ? AND ("jahr" = ? AND ("_folded_monat" = ? AND "monat" = ?)))))x",
     "the bench's own count of the claims that its billing run billed today"},
    {"untimed in dashboards",
     R"x(SELECT _recno, "transstat", "zugriffdat", "zugrifftim", "termin_nr", "kd_nr", "lf_nr", "name", "filiale", "begindat", "enddat", "begintim", "endtim", "fullday", "ttitel", "ttext", "tart", "tgruppe", "tort", "tstatus", "tkurz", "temploy", "tbem", "calkurz", "id", "termin_id", "freq", "intervall", "byday", "bymonthday", "wholen", "wjeden", "wart", "woption", "woft", "wausdat", "llerinner", "erinner", "senddate", "sendeart" FROM "termin" WHERE _deleted = 0 AND ("enddat" >= ? AND NOT ("begindat" >= ?)) ORDER BY COALESCE(_recno, _recno))x",
     "the dashboard's appointments under way, which began before the moment and end after it: they are found "
     "by the index of the end from the moment on, which holds every appointment booked from then on, and those "
     "that have begun are picked among them; bounded by what is booked ahead, for a day to come"},
    {"open the planner: day of one employee",
     R"x(SELECT _recno, "transstat", "zugriffdat", "zugrifftim", "termin_nr", "kd_nr", "lf_nr", "name", "filiale", "begindat", "enddat", "begintim", "endtim", "fullday", "ttitel", "ttext", "tart", "tgruppe", "tort", "tstatus", "tkurz", "temploy", "tbem", "calkurz", "id", "termin_id", "freq", "intervall", "byday", "bymonthday", "wholen", "wjeden", "wart", "woption", "woft", "wausdat", "llerinner", "erinner", "senddate", "sendeart" FROM "termin" WHERE _deleted = 0 AND ((("enddat" >= ? AND "begindat" <= ?) OR ("begindat" >= ? AND NOT ("enddat" > ?))) AND (NOT ("filiale" = ?) AND (NOT (1 = 1) OR strpos(zelto_folded("tkurz"), ?) > 0))) ORDER BY COALESCE(_recno, _recno))x",
     "the planner's appointments of the other branches that one employee takes part in on the day shown: an "
     "appointment spans its days, so those that touch the day are found by the indexes of the end and the "
     "beginning from its first day on, which hold every appointment booked from then on, and the employee's "
     "are picked by the short names they are booked for, which no index finds; bounded by what is booked "
     "ahead, for a day to come"},
    {"open the planner: month of one employee",
     R"x(SELECT _recno, "transstat", "zugriffdat", "zugrifftim", "termin_nr", "kd_nr", "lf_nr", "name", "filiale", "begindat", "enddat", "begintim", "endtim", "fullday", "ttitel", "ttext", "tart", "tgruppe", "tort", "tstatus", "tkurz", "temploy", "tbem", "calkurz", "id", "termin_id", "freq", "intervall", "byday", "bymonthday", "wholen", "wjeden", "wart", "woption", "woft", "wausdat", "llerinner", "erinner", "senddate", "sendeart" FROM "termin" WHERE _deleted = 0 AND ((("enddat" >= ? AND "begindat" <= ?) OR ("begindat" >= ? AND NOT ("enddat" > ?))) AND (NOT ("filiale" = ?) AND (NOT (1 = 1) OR strpos(zelto_folded("tkurz"), ?) > 0))) ORDER BY COALESCE(_recno, _recno))x",
     "the planner's appointments of the other branches that one employee takes part in within the month shown, "
     "found as in the day above"},
    {"open the planner: week of one employee who takes part in another's appointment",
     R"x(SELECT DISTINCT "termin_nr" FROM "termin" WHERE _deleted = 0 AND ((("enddat" >= ? AND "begindat" <= ?) OR ("begindat" >= ? AND NOT ("enddat" > ?))) AND NOT ("filiale" = ?)) ORDER BY 1)x",
     "the planner's numbers of the appointments of the other branches in the week shown, found as in the day "
     "above"},
};
bool isKnown(const QString& action, const QString& statement) {
  return std::ranges::any_of(known,
                             [&](const Known& one) { return action == one.action && statement == one.statement; });
}

/// Whether the engine can plan the statement: a read or a change of rows, not a change of the schema or a setting.
bool isPlanned(const QString& statement) {
  static const QRegularExpression rows(R"x(^(SELECT|WITH|INSERT|UPDATE|DELETE)\b)x");
  return rows.match(statement).hasMatch();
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

/// Repeats the rows of each growing table on the server, by the engine, until it holds those of a shop of
/// `blocksOfALargeShop` blocks, as the shop's making repeats its first block: the record numbers move on, and so do the
/// integer columns whose distinct values the statistics take to grow with the rows (the numbers of customers, orders
/// and articles), and the texts of a unique key take the repetition's mark; all else stays, so that each value of a
/// column stands as often among the rows as on a large shop. A minute or two on the server, where making the blocks
/// by the program takes several times as long.
void growToALargeShop(Connection& connection, const QSet<QString>& growing) {
  // The columns that move on, by their names, and each one's step: beyond the largest value of any growing table, so
  // that a number moves on alike wherever it stands.
  QHash<QString, qint64> steps;
  QSet<QString> texts;
  for (const QString& table : growing) {
    connection.read({"SELECT attname FROM pg_stats WHERE schemaname = current_schema() AND tablename = ? AND "
                     "n_distinct < 0",
                     {table}},
                    [&](const QSqlQuery& row) { steps.insert(row.value(0).toString(), 0); });
    connection.read({"SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_index i JOIN pg_attribute a ON "
                     "a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) WHERE i.indrelid = CAST(? AS regclass) AND "
                     "i.indisunique AND NOT i.indisprimary",
                     {quotedName(table)}},
                    [&](const QSqlQuery& row) {
                      if (row.value(1).toString() == "text") texts << row.value(0).toString();
                    });
  }
  QHash<QString, QStringList> columnsOf;
  QHash<QString, QString> typeOf;
  for (const QString& table : growing) {
    connection.read({"SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = "
                     "current_schema() AND table_name = ? AND is_generated = 'NEVER' ORDER BY ordinal_position",
                     {table}},
                    [&](const QSqlQuery& row) {
                      const QString column = row.value(0).toString();
                      columnsOf[table] << column;
                      typeOf[table + '.' + column] = row.value(1).toString();
                    });
    for (const QString& column : columnsOf[table]) {
      const QString type = typeOf[table + '.' + column];
      if (!steps.contains(column) || (type != "bigint" && type != "integer")) continue;
      const qint64 largest =
          connection.readInt("SELECT COALESCE(MAX(" + quotedName(column) + "), 0) FROM " + quotedName(table));
      steps[column] = std::max(steps[column], largest + 1);
    }
  }
  const int times = blocksOfALargeShop / blocks;
  for (const QString& table : growing) {
    const QString name = quotedName(table);
    const qint64 last = connection.readInt("SELECT COALESCE(MAX(_recno), 0) FROM " + name);
    QStringList columns;
    for (const QString& column : columnsOf[table]) columns << quotedName(column);
    // One block after the other, as a shop grows, so that its indexes are those of a shop that took its rows one by
    // one.
    for (int copy = 1; copy < times; ++copy) {
      QStringList values;
      for (const QString& column : columnsOf[table]) {
        const QString quoted = quotedName(column);
        const QString type = typeOf[table + '.' + column];
        const qint64 step = column == "_recno" ? last : steps.value(column);
        if (step > 0 && (type == "bigint" || (type == "integer" && step * times < std::numeric_limits<int>::max())))
          values << QString("CASE WHEN %1 = 0 THEN 0 ELSE %1 + %2 END").arg(quoted).arg(step * copy);
        else if (texts.contains(QString(column).remove("_folded_")))
          values << QString("CASE WHEN %1 = '' THEN '' ELSE %1 || '.%2' END").arg(quoted).arg(copy);
        else
          values << quoted;
      }
      connection.execute(QString("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE _recno <= %4")
                             .arg(name, columns.join(", "), values.join(", "))
                             .arg(last));
    }
    connection.keepRecordNumbersAbove(table);
  }
}

/// Gathers the server's statistics of a shop of `blocksOfALargeShop` blocks: those of what it holds, by which the
/// growing tables grow, and those of what they then hold.
void planAsOnALargeShop(Connection& connection, const QString& root) {
  connection.execute("ANALYZE");
  growToALargeShop(connection, growingTables(root));
  connection.execute("ANALYZE");
}

/// How the shop of the plans comes to the server.
enum class OnTheServer {
  /// Grown there by the same statements as on the container, as the bench's server shops are, and tidied up: under the
  /// sanitizers in half the time of a move.
  Grown,
  /// Made on the container and moved there as a shop moves, with the statistics of the rows it holds as after a
  /// server's nightly tidying up.
  Moved,
};

/// Makes the shop of the plans in `root`.
void makePlansShop(const QString& root, TestShop::Storage storage, OnTheServer way) {
  const FixedClock clock(benchTime);
  qputenv("ZELTO_BENCH_SHOP", root.toUtf8());
  if (storage == TestShop::Container || way == OnTheServer::Grown) return makeShop(root, storage, blocks);
  makeShop(root, TestShop::Container, blocks);
  Installer(root).moveToServer(PostgresServer::shared().newDatabase());
  openShop(enterShop());
  const auto close = qScopeGuard(closeShop);
  Session session;
  planAsOnALargeShop(session.database().connection(), root);
}

class PlansOnAMidSizeShop : public testing::TestWithParam<TestShop::Storage> {
 protected:
  PlansOnAMidSizeShop() { makePlansShop(root_.filePath("shop"), GetParam(), OnTheServer::Grown); }

  QTemporaryDir root_;
};

INSTANTIATE_TEST_SUITE_P(, PlansOnAMidSizeShop, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

/// Each statement that the bench's actions send, timed or in their untimed preparation, on any connection, with the
/// values of each sending, is planned by the engine without a walk over a growing table, and visits not far more rows
/// than it returns, counts or changes: a new read or write on a counter's or an office's way fails here before a shop
/// waits for it.
TEST_P(PlansOnAMidSizeShop, NoActionOfTheDayWalksAGrowingTable) {
  const FixedClock clock(benchTime);
  std::vector<Statement> sent;
  std::mutex mutex;
  bool listening = false;
  QString action;
  QSet<QString> seen;
  // Given before any connection is at work, and heard while the benches run.
  Connection::listenToEveryStatement([&](const Sql& statement, bool) {
    if (!isPlanned(statement.text)) return;
    const std::lock_guard lock(mutex);
    if (!listening) return;
    const QString key = sendingKey(statement);
    if (!seen.contains(key)) sent.push_back({statement, action});
    seen.insert(key);
  });
  const auto deaf = qScopeGuard([] { Connection::listenToEveryStatement({}); });
  openShop(enterShop());
  const auto close = qScopeGuard(closeShop);
  {
    Bench bench;
    bench.onlyWatch(1, [&](const QString& doing) {
      const std::lock_guard lock(mutex);
      action = doing;
    });
    {
      const std::lock_guard lock(mutex);
      listening = true;
    }
    runBenches(bench, {}, walkingBenches);
    const std::lock_guard lock(mutex);
    listening = false;
  }
  // The actions that walk by their nature.
  std::erase_if(sent, [](const Statement& one) {
    return walkingActions.match(one.action).hasMatch() || isKnown(one.action, one.sql.text);
  });

  Session session;
  Connection& connection = session.database().connection();
  if (connection.isServer()) planAsOnALargeShop(connection, root_.filePath("shop"));
  // A plan also walks what a statement makes on its way, under names of its own, which never grow.
  const QSet<QString> growing = growingTables(root_.filePath("shop"));
  const auto grows = [&](const QString& table) { return growing.contains(table); };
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

/// The statements of the walks that walk a growing table or visit far more rows than they return on the plans' shop
/// of the engine, as they were found when their plans were first read, each to be mended by an index or by another
/// statement and then taken out: one per line, as it is sent. Those above the line "[on the server]" were found on the
/// container, and are still to be mended on either engine; those below it walk on the server alone.
struct ToMend {
  /// The lines that the engine's run answers for: it names those that it plans without a walk.
  QSet<QString> own;
  /// All that it lets walk.
  QSet<QString> excused;
};
ToMend walkingStatementsToMend(bool onServer) {
  QFile file(sourcePath("tests/bench/statements_that_walk.txt"));
  if (!file.open(QIODevice::ReadOnly)) throw Error("Cannot read " + file.fileName());
  ToMend toMend;
  bool serverAlone = false;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (line == "[on the server]") {
      serverAlone = true;
    } else if (!line.isEmpty() && !line.startsWith('#') && (onServer || !serverAlone)) {
      toMend.excused << line;
      if (onServer == serverAlone) toMend.own << line;
    }
  }
  return toMend;
}

/// A read whose order the data layer sorts after seeking its filter's rows, as it does only where its bounded probe
/// found fewer than it will sort (`IndexChooser`): the probe bounds its work, as long as it seeks them by an index.
const QRegularExpression sortsFilteredRows(R"x( ORDER BY COALESCE\()x");
/// A read of no rows, which the data layer sends for a choice of none: the container plans a walk that it ends before
/// its first row.
const QRegularExpression readsNoRow(R"x( WHERE _deleted = 0 AND 1 = 0( ORDER BY .*)?$)x");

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

INSTANTIATE_TEST_SUITE_P(, PlansOfTheWalks, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

/// Each statement that the walks have sent, every window's opening, store and action on every path that they take,
/// forked workstations and other connections among them, is planned on the plans' shop with the values of each
/// sending: a change or a count never walks a growing table, and no statement visits far more rows than it returns,
/// counts or changes. The walks record them where ZELTO_RECORDED_STATEMENTS names (`statement_record.h`), and each
/// sending is run, so that a statement walks when any of its sendings does, whatever their order. A statement still to
/// be mended is listed (`walkingStatementsToMend`).
TEST_P(PlansOfTheWalks, MakeShop) {
  QDir(root_).removeRecursively();
  makePlansShop(root_, GetParam(), OnTheServer::Moved);
}

TEST_P(PlansOfTheWalks, NoStatementOfTheWalksWalksAGrowingTable) {
  const QStringList folders = qEnvironmentVariable("ZELTO_RECORDED_STATEMENTS").split(':', Qt::SkipEmptyParts);
  ASSERT_FALSE(folders.isEmpty()) << "ZELTO_RECORDED_STATEMENTS names no folder of the walks' statements";
  const bool onServer = GetParam() == TestShop::Server;
  const std::vector<RecordedStatement> recorded = recordedStatements(folders, onServer);
  ASSERT_GT(recorded.size(), 1000) << "the walks on this engine have recorded too few statements in "
                                   << folders.join(", ").toStdString();
  const ToMend toMend = walkingStatementsToMend(onServer);

  if (!QFileInfo::exists(root_)) makePlansShop(root_, GetParam(), OnTheServer::Moved);
  qputenv("ZELTO_BENCH_SHOP", root_.toUtf8());
  const FixedClock clock(benchTime);
  openShop(enterShop());
  const auto close = qScopeGuard(closeShop);
  Session session;
  Connection& connection = session.database().connection();
  const QSet<QString> growing = growingTables(root_);
  const auto grows = [&](const QString& table) { return growing.contains(table); };
  QSet<QString> ran;
  // Of those to mend: which walked with one of their sendings, and which were planned.
  QSet<QString> walking;
  QSet<QString> planned;
  for (const auto& [statement, server, test] : recorded) {
    if (!isPlanned(statement.text) || walking.contains(statement.text) ||
        isKnown("open the invoice overview", statement.text) || readsNoRow.match(statement.text).hasMatch())
      continue;
    const QStringList tables = tablesOf(statement.text);
    if (!std::ranges::all_of(tables, [&](const QString& table) { return connection.hasSqlTable(table); })) continue;
    if (std::ranges::none_of(tables, grows)) continue;
    const bool plain = insertsValues(statement.text);
    if (plain && ran.contains(statement.text)) continue;
    const QString line = QString(statement.text).replace('\n', "\\n");
    StatementPlan plan;
    try {
      // Every sending is run with its values: two that the engine plans alike can visit rows apart, and which of them
      // came first is the order in which the processes happened to write.
      plan = planOf(connection, statement);
      ran << statement.text;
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
    if (toMend.excused.contains(line)) continue;
    QString values;
    for (const Value& value : statement.values) values += (values.isEmpty() ? "" : ", ") + value.toText().left(40);
    ADD_FAILURE() << (test + ": " + statement.text + "\nwith " + values + '\n' + plan.plan +
                      QString("work %1 for %2 rows").arg(plan.work).arg(plan.returned))
                         .toStdString();
  }
  // Whether one walks can depend on the values that a run's walks send, dates among them, so one listed is named, not
  // failed: in the test's output and in a property of its result, which .ci/summary shows at the end of the run. It
  // leaves the list once no run names it.
  QStringList unwalked;
  QStringList unplanned;
  for (const QString& line : toMend.own) {
    if (!planned.contains(line))
      unplanned << line;
    else if (!walking.contains(QString(line).replace("\\n", "\n")))
      unwalked << line;
  }
  const auto name = [&](QStringList& lines, const char* key, const char* what) {
    if (lines.isEmpty()) return;
    lines.sort();
    std::cout << "Listed in tests/bench/statements_that_walk.txt, and " << what << " in this run:\n  "
              << lines.join("\n  ").toStdString() << '\n';
    RecordProperty(key, lines.join('\n').toStdString());
  };
  name(unwalked, "planned_without_a_walk", "planned without a walk");
  name(unplanned, "not_planned", "not sent to a growing table");
}

}  // namespace
