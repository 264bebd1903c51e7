/*
 * Turns filter rows and options into a working list of recipients. The rows become one expression;
 * a run reads the customers, joins them in memory with the orders and prices where an order kind
 * is preselected, evaluates the expression on each candidate and copies the chosen ones into a new
 * table. Candidates only point at the records that the run holds, so those containers must be
 * filled before and stay unchanged until the result is copied. The engine may sift customers
 * beforehand, but the evaluator has the last word.
 */
#include "messaging/mailmerge/rules/selection.h"

#include <bit>

#include "messaging/mailmerge/rules/engine_condition.h"

#include "data/evaluator.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace messaging {
namespace {

// Limits the fields taken from the order table alone; blobs are not counted, and the price columns
// and `summe` come on top.
constexpr int maxOrderFields = 150;

// The customer fields of a data source, in their order; the surname is `name_a`.
const QStringList customerBlock = {"kd_nr",    "brvon",    "clvon",    "hgvon",    "anrede",   "kennung",   "titel",
                                   "name_a",   "vorname",  "strasse",  "plz",      "ort",      "gebdat",    "telefon",
                                   "telefon1", "telefon2", "telefon3", "telefon4", "gruppe",   "vers_nr",   "mailkenn",
                                   "erst_ap",  "werbja",   "anlegdat", "letztdat", "brersatz", "ersatzdat", "hgersatz",
                                   "kasse",    "allsum",   "staat",    "sganrede", "stfil"};
// Used only for hearing aids in Mailing mode with all data; the other choices start from the block
// above.
const QStringList hearingMailingBlock = {
    "kd_nr", "anrede", "werbja",  "ersatzdat", "hgersatz", "kennung",  "titel", "name_a",   "vorname", "strasse", "plz",
    "ort",   "gebdat", "telefon", "telefon1",  "telefon2", "telefon3", "kasse", "sganrede", "vers_nr", "stfil"};
// Serves twice: as the columns taken from `aufpreis` and as the terms of spectacleSum(). A name
// added here enters both, and is added to the sum unless it is handled there like `nachl`.
const QStringList spectaclePrices = {"pr_f1",  "pr_f2",  "pr_gr1", "pr_gl1", "pr_gr2", "pr_gl2",
                                     "arbeit", "refrak", "handel", "sonsti", "nachl"};

/// Where a column of the result comes from.
struct Column {
  // The name in the result, which may get _a or _b; `field` keeps the name in the source table, so
  // a renamed column still finds its value.
  QString name;
  /// "st", the order's alias, "aufpreis", or empty for the computed `summe` and `counter`.
  QString alias;
  QString field;
};

// These aliases prefix the field names of the joined row, so the condition must use the same ones.
// They are also the keys by which resultOf() finds the tables.
QString orderAlias(Preselection preselection) {
  switch (preselection) {
    case Preselection::Spectacles: return "br";
    case Preselection::ContactLenses: return "cl";
    case Preselection::HearingAids: return "hg";
    default: return {};
  }
}

// General has no order table and would end in the default; the callers ask only when an order kind
// is preselected.
TablePtr orderTable(Preselection preselection) {
  switch (preselection) {
    case Preselection::Spectacles: return tableOf<Auftrag>();
    case Preselection::ContactLenses: return tableOf<Cauftrag>();
    default: return tableOf<Hgauftr>();
  }
}

// Names already in the block change place, others are newly inserted. All are removed first, so
// the position of `after` is the one in the shortened list. For example, `werbsms` moved after
// `werbja` stands between `werbja` and `anlegdat`. If `after` is not in the block, the names go to
// the front.
QStringList moved(QStringList block, const QStringList& names, const QString& after) {
  for (const QString& name : names) block.removeOne(name);
  int at = int(block.indexOf(after)) + 1;
  for (const QString& name : names) block.insert(at++, name);
  return block;
}

// The mode matters only when an order kind is preselected with all data. Without orders `werbsms`
// is added, and with addresses alone the block stays as it is.
QStringList customerColumnsOf(const SelectionOptions& options) {
  const bool orders = options.preselection != Preselection::General;
  const bool hearing = options.preselection == Preselection::HearingAids;
  const bool all = orders && options.fields == FieldChoice::AllData;
  if (!orders) return moved(customerBlock, {"werbsms"}, "werbja");
  if (!all) return customerBlock;
  switch (options.mode) {
    case Mode::Mailing:
      return hearing ? hearingMailingBlock
                     : moved(customerBlock,
                             {"gruppe", "vers_nr", "mailkenn", "erst_ap", "werbja", "anlegdat", "letztdat"}, "gebdat");
    case Mode::LatestOrder: return hearing ? customerBlock : moved(customerBlock, {"cletztdat"}, "letztdat");
    case Mode::Statistics:
      // The first 18 names run from `kd_nr` to `telefon4`. The cut goes by position, so a name
      // inserted among them in the block shifts it.
      return hearing ? customerBlock.mid(0, 18) + QStringList{"sganrede", "vers_nr"} : customerBlock;
  }
  return customerBlock;
}

std::vector<Column> orderColumnsOf(Preselection preselection) {
  std::vector<Column> columns;
  const QString alias = orderAlias(preselection);
  for (const FieldInfo& field : orderTable(preselection)->fields()) {
    if (columns.size() == maxOrderFields) break;
    // A blob is passed over without using up a place under the limit.
    if (field.type == FieldType::Blob) continue;
    columns.push_back({field.name, alias, field.name});
  }
  if (preselection == Preselection::Spectacles) {
    for (const QString& name : spectaclePrices) columns.push_back({name, "aufpreis", name});
    columns.push_back({"summe", {}, "summe"});
  }
  return columns;
}

/// The columns of the result by preselection, mode and field choice, duplicate names told apart by _a and _b.
std::vector<Column> resultColumns(const SelectionOptions& options) {
  std::vector<Column> columns;
  const TablePtr customers = tableOf<Stamm>();
  for (const QString& name : customerColumnsOf(options)) {
    // The surname is called `name` in the customer table and `name_a` only in the result.
    const QString field = name == "name_a" ? "name" : name;
    // sievedCustomers() and resultOf() dereference the field found for each column without a test,
    // so a missing one has to stop the selection here.
    if (!customers->find(field))
      throw Error(QString("Der Kundentabelle fehlt das Feld %1 der Datenquelle.").arg(field));
    columns.push_back({name, "st", field});
  }
  const bool orders = options.preselection != Preselection::General;
  // Statistics has the order columns even with addresses alone; the other modes have them only
  // with all data.
  const bool withOrders = orders && (options.fields == FieldChoice::AllData || options.mode == Mode::Statistics);
  const Column counter{"counter", {}, "counter"};
  const bool counterFirst = options.mode == Mode::LatestOrder && options.preselection != Preselection::HearingAids;
  if (withOrders && counterFirst) columns.push_back(counter);
  if (withOrders) {
    for (const Column& column : orderColumnsOf(options.preselection)) columns.push_back(column);
  }
  const bool noCounter = orders && options.mode == Mode::Statistics && options.fields == FieldChoice::Address;
  // The counter comes last, unless it already stands between the customer and the order columns,
  // or is left out for statistics with addresses.
  if (!(withOrders && counterFirst) && !noCounter) columns.push_back(counter);

  // Names are counted in full before one is changed, so the first of a pair gets its suffix too.
  // As customer columns come first, `kd_nr` of the customer becomes `kd_nr_a` and that of the
  // order `kd_nr_b`. Case is ignored.
  std::map<QString, int> uses;
  for (const Column& column : columns) ++uses[column.name.toLower()];
  std::map<QString, int> seen;
  for (Column& column : columns) {
    if (uses[column.name.toLower()] > 1) column.name += seen[column.name.toLower()]++ == 0 ? "_a" : "_b";
  }
  return columns;
}

/// The structure of one candidate: every field of the tables taking part, named "alias.field".
TablePtr joinedTable(const std::vector<std::pair<QString, TablePtr>>& tables) {
  // Fields are laid out table after table. meets() fills in the values by position, so the tables
  // must come in its order: customer, order, prices.
  auto joined = std::make_shared<TableDef>();
  for (const auto& [alias, table] : tables) {
    for (const FieldInfo& field : table->fields())
      joined->addField(FieldInfo::named(alias + "." + field.name, field.type, field.width, field.decimals));
  }
  return joined;
}

/// The names `st.…` that an expression reads, as fields of the customer table.
void customerFieldsIn(const Expression& expression, std::vector<FieldInfo>& fields) {
  // Without these fields the condition would have nothing to read, as customers are read with
  // chosen fields only. A name that the customer table lacks is passed over, and a field named
  // twice is listed twice.
  if (expression.kind == Expression::Kind::Name && expression.name.startsWith("st.")) {
    if (const FieldInfo* field = tableOf<Stamm>()->find(expression.name.mid(3))) fields.push_back(*field);
  }
  for (const Expression& operand : expression.operands) customerFieldsIn(operand, fields);
}

/// The customer numbers in a block of consecutive ones, as bits: a few rows to tell each customer's place among all
/// customers, however their numbers are spread. A block has as many numbers as the bits that a sum of 64 bits with a
/// sign holds, and numbers are moved up by a constant so that none is below 0.
struct NumberBlock {
  // Bits 0 to 62 are used; all of them set make the largest signed 64-bit number, so the sum
  // cannot overflow.
  static constexpr qint64 size = 63;
  // Below 0, division would round towards zero and the remainder would be negative, which is no
  // valid shift. The query and counterOf() must add the same constant, or the bits are looked up
  // in the wrong place.
  static constexpr qint64 offset = qint64(1) << 40;

  qint64 block = 0;
  // Bit n stands for the customer number block * size + n - offset. With these constants number 1
  // is bit 17, number 46 is bit 62, and number 47 is bit 0 of the next block.
  quint64 present = 0;
  /// The numbers in the blocks before this one.
  qint64 before = 0;
};

// The engine groups the customers, so one row for each block is read instead of one for each
// customer. Different powers of two add up without a carry, so their sum is the set of bits
// itself.
std::vector<NumberBlock> customerNumberBlocks(const Session& session) {
  auto result = std::make_shared<TableDef>();
  result->addField(FieldInfo::named("block", FieldType::Integer, 19));
  result->addField(FieldInfo::named("present", FieldType::Integer, 19));
  // Several customers with one number give one bit.
  const QString select = QString(
                             "SELECT place / %1 AS block, CAST(SUM(DISTINCT CAST(1 AS BIGINT) << CAST(place % %1 "
                             "AS INTEGER)) AS BIGINT) AS present FROM (SELECT kd_nr + %2 AS place FROM {stamm}) "
                             "AS placed GROUP BY place / %1")
                             .arg(NumberBlock::size)
                             .arg(NumberBlock::offset);
  std::vector<NumberBlock> blocks;
  for (const Record& row : session.sqlexecute(result, select, {}))
    blocks.push_back({row.value("block").toInt(), quint64(row.value("present").toInt())});
  // The grouped rows come in no promised order, but both the running total below and the binary
  // search in counterOf() need them ascending.
  std::ranges::sort(blocks, std::less<>(), &NumberBlock::block);
  qint64 before = 0;
  for (NumberBlock& block : blocks) {
    block.before = before;
    before += std::popcount(block.present);
  }
  // Beyond the last block: all of them.
  blocks.push_back({std::numeric_limits<qint64>::max(), 0, before});
  return blocks;
}

/// A customer with one order of the preselected kind, and for spectacles its price row.
struct Candidate {
  // All three point into the containers of the run. `order` is null when customers alone are
  // selected, and `prices` is null for other kinds than spectacles and for an order without a
  // price row.
  const Record* customer = nullptr;
  const Record* order = nullptr;
  const Record* prices = nullptr;
  // For customers alone, how many customers have a lower number; for orders, the place among the
  // candidates, counted from 0 before the condition is tested.
  qint64 counter = 0;
};

// Made for a single call of run(), which fills the members step by step. sievedCustomers() has to
// come first: it supplies the customers, and the number blocks that counterOf() searches.
class SelectionRun {
 public:
  SelectionRun(const Session& session, const SelectionOptions& options, Expression condition,
               std::function<void(int)> progress)
      : session_(session), options_(options), condition_(std::move(condition)), progress_(std::move(progress)) {
    // `year`, `month` and `day` are made known to the evaluator before a condition can call them;
    // each takes a date and gives a whole number.
    evaluator_.defineOperation(
        "year", [](const Evaluator::Arguments& arguments) { return Value(qint64(arguments.at(0).toDate().year())); });
    evaluator_.defineOperation(
        "month", [](const Evaluator::Arguments& arguments) { return Value(qint64(arguments.at(0).toDate().month())); });
    evaluator_.defineOperation(
        "day", [](const Evaluator::Arguments& arguments) { return Value(qint64(arguments.at(0).toDate().day())); });
  }

  AnyCursor run() {
    report(0);
    // The map puts the customers in the order of their numbers, which is the order of a selection
    // without orders. Of several customers with one number, the first one read stays.
    for (Record& customer : sievedCustomers()) customers_.emplace(customer[Stamm::kd_nr], std::move(customer));
    // The joined structure must have just the fields that the records carry; with the full table
    // the values in meets() would slip under wrong names. Without customers the full table stays
    // in place.
    if (!customers_.empty()) customerTable_ = customers_.begin()->second.tablePtr();
    report(20);
    std::vector<Candidate> chosen = options_.preselection == Preselection::General ? chosenCustomers() : chosenOrders();
    report(90);
    AnyCursor result = resultOf(chosen);
    report(100);
    return result;
  }

 private:
  void report(int percent) const {
    if (progress_) progress_(percent);
  }
  /// From 20 to 90 while the candidates are evaluated.
  void reportEvaluated(size_t done, size_t total) const {
    // Reports at every thousandth candidate: 2000 of 4000 done gives 20 + 35 = 55. The lower bound
    // of 1 keeps an empty total from dividing by zero.
    if (done % 1000 == 0) report(20 + int(70 * done / std::max<size_t>(total, 1)));
  }

  // All accepts either answer, Yes needs the consent to be given, and the remaining choice needs
  // it not to be given. Both kinds of consent must agree.
  bool consents(const Record& customer) const {
    const auto agrees = [](Consent consent, bool given) {
      return consent == Consent::All || (consent == Consent::Yes) == given;
    };
    return agrees(options_.werbung, customer[Stamm::werbja]) && agrees(options_.werbsms, customer[Stamm::werbsms]);
  }

  // The cheap tests on consent and branch come first, so the row of values is built only for
  // candidates that pass them.
  bool meets(const Candidate& candidate, const TablePtr& joined) const {
    if (!consents(*candidate.customer)) return false;
    if (options_.branch) {
      // An order is judged by its own `filiale`, not by the branch of its customer; `stfil` counts
      // only where no order takes part.
      const qint64 branch =
          candidate.order ? candidate.order->value("filiale").toInt() : candidate.customer->value(Stamm::stfil).toInt();
      if (branch != options_.branch) return false;
    }
    QList<Value> values;
    values.reserve(qsizetype(joined->fields().size()));
    // The same order as in joinedTable(), since a value finds its name only by position. A null
    // part is skipped, which fits as long as its table was left out of `joined` too.
    for (const Record* part : {candidate.customer, candidate.order, candidate.prices}) {
      if (!part) continue;
      for (const FieldInfo& field : part->table().fields()) values << part->value(field);
    }
    const Record row(joined, 0, values);
    const Value result = evaluator_.evaluate(condition_, &row);
    // The type is known only once the expression is evaluated, so this refusal needs a candidate
    // that has passed the tests above.
    if (result.type() != FieldType::Logical) throw Refusal("Die Filterbedingungen ergeben keine Bedingung.");
    return result.toBool();
  }

  /// The customers with just the fields that the condition, the options and the result read. Customers alone are
  /// sifted by the engine first, as far as it can test the condition; the counter still counts every customer.
  std::vector<Record> sievedCustomers() {
    // These four are read whatever the condition says: the number for the map and the counter, the
    // others in meets(). Code that reads another customer field from these records must add it
    // here.
    std::vector<FieldInfo> fields = {Stamm::kd_nr, Stamm::werbja, Stamm::werbsms, Stamm::stfil};
    for (const Column& column : resultColumns(options_)) {
      if (column.alias == "st") fields.push_back(*tableOf<Stamm>()->find(column.field));
    }
    customerFieldsIn(condition_, fields);
    const bool general = options_.preselection == Preselection::General;
    // Stays empty when orders are selected: their candidates are numbered before the condition is
    // tested, so customers sifted out here would change the counters.
    Condition sieve;
    if (general) {
      // This may let through more than the condition allows, and meets() tests every customer
      // again in full. The sieve only saves reading and must never be narrower than the condition.
      sieve = engineCondition(condition_, "st", *tableOf<Stamm>());
      // The consents and the branch that a customer must have, too.
      if (options_.werbung != Consent::All) sieve &= Stamm::werbja == (options_.werbung == Consent::Yes);
      if (options_.werbsms != Consent::All) sieve &= Stamm::werbsms == (options_.werbsms == Consent::Yes);
      if (options_.branch) sieve &= Stamm::stfil == options_.branch;
    }
    Session reading(session_.database());
    std::vector<Record> customers =
        reading.newCursor(tableOf<Stamm>(), sieve).recordsAfter(nullptr, std::numeric_limits<int>::max(), fields);
    // The blocks count all customers, not just the sifted ones. Selections of orders number their
    // candidates themselves and need none.
    if (general && !customers.empty()) numberBlocks_ = customerNumberBlocks(session_);
    return customers;
  }
  /// How many customers have a lower number.
  qint64 counterOf(qint64 number) const {
    // With customers 1, 5 and 70, number 5 is bit 21 and finds bit 17 of number 1 below it, so its
    // counter is 1. Number 70 is bit 23 of the next block, where nothing lies below, and gets the
    // 2 counted before that block.
    const qint64 place = number + NumberBlock::offset;
    const qint64 wanted = place / NumberBlock::size;
    const auto block = std::ranges::lower_bound(numberBlocks_, wanted, std::less<>(), &NumberBlock::block);
    // The closing entry with the highest block number means the search finds an entry for every
    // customer. The blocks are counted in a statement after the customers are read, so a block may
    // be missing; the next one then gives the count.
    if (block->block != wanted) return block->before;
    const quint64 below = (quint64(1) << (place % NumberBlock::size)) - 1;
    return block->before + std::popcount(block->present & below);
  }

  std::vector<Candidate> chosenCustomers() {
    const TablePtr joined = joinedTable({{"st", customerTable_}});
    std::vector<Candidate> chosen;
    size_t done = 0;
    for (const auto& [number, customer] : customers_) {
      reportEvaluated(done++, customers_.size());
      const Candidate candidate{&customer, nullptr, nullptr, counterOf(number)};
      if (meets(candidate, joined)) chosen.push_back(candidate);
    }
    return chosen;
  }

  // Reads all orders and matches them with customers and prices in memory. The order of the steps
  // decides the result: latest order, missing prices, numbering, condition, and then sorting and
  // grouping.
  std::vector<Candidate> chosenOrders() {
    const bool spectacles = options_.preselection == Preselection::Spectacles;
    std::vector<std::pair<QString, TablePtr>> parts = {
        {"st", customerTable_}, {orderAlias(options_.preselection), orderTable(options_.preselection)}};
    if (spectacles) parts.emplace_back("aufpreis", tableOf<Aufpreis>());
    const TablePtr joined = joinedTable(parts);
    orders_ = AnyQuery(session_.database(), orderTable(options_.preselection), {}).records();
    if (spectacles) {
      for (Record& prices : AnyQuery(session_.database(), tableOf<Aufpreis>(), {}).records())
        prices_.emplace(prices.value("lf_nr").toInt(), std::move(prices));
    }
    std::vector<Candidate> candidates;
    for (const Record& order : orders_) {
      const auto customer = customers_.find(order.value("kd_nr").toInt());
      // An order whose customer was not read falls out before the numbering and leaves no gap in
      // it.
      if (customer == customers_.end()) continue;
      const Record* prices = nullptr;
      if (spectacles) {
        const auto found = prices_.find(order.value("lf_nr").toInt());
        if (found != prices_.end()) prices = &found->second;
      }
      candidates.push_back({&customer->second, &order, prices, 0});
    }
    // The latest order is found among all orders; a latest spectacle order without prices then gives no row.
    if (options_.mode == Mode::LatestOrder) candidates = latestOfEach(candidates);
    // From here on each spectacle candidate has prices. Without them meets() would have fewer
    // values than fields, and valueOf() would dereference null.
    if (spectacles) std::erase_if(candidates, [](const Candidate& candidate) { return !candidate.prices; });

    std::vector<Candidate> chosen;
    qint64 counter = 0;
    for (Candidate& candidate : candidates) {
      reportEvaluated(size_t(counter), candidates.size());
      // Candidates that fail the condition use up a number as well: if the second of three fails,
      // the others keep 0 and 2.
      candidate.counter = counter++;
      if (meets(candidate, joined)) chosen.push_back(candidate);
    }
    const auto byCustomer = [](const Candidate& a, const Candidate& b) {
      return a.customer->value(Stamm::kd_nr).toInt() < b.customer->value(Stamm::kd_nr).toInt();
    };
    // The sort must be stable: the orders of one customer keep the sequence in which they were
    // read, and that decides which of them is the last in Mailing mode.
    std::stable_sort(chosen.begin(), chosen.end(), byCustomer);
    if (options_.mode == Mode::Mailing) {
      // The last matching order of each customer gives the order columns.
      std::vector<Candidate> grouped;
      for (const Candidate& candidate : chosen) {
        // Comparing pointers is enough, since all orders of a customer point at the same entry of
        // the map, and the sort has put them side by side.
        if (!grouped.empty() && grouped.back().customer == candidate.customer) {
          grouped.back() = candidate;
        } else {
          grouped.push_back(candidate);
        }
      }
      return grouped;
    }
    return chosen;
  }

  /// Each customer's latest order by date; of several on one day the highest number.
  static std::vector<Candidate> latestOfEach(const std::vector<Candidate>& candidates) {
    std::map<qint64, Candidate> latest;
    for (const Candidate& candidate : candidates) {
      const qint64 customer = candidate.customer->value(Stamm::kd_nr).toInt();
      const auto key = [](const Candidate& c) {
        return std::pair(c.order->value("datum").toDate(), c.order->value("lf_nr").toInt());
      };
      // The first order of a customer is entered as it is, and a later one replaces it only with a
      // greater key. Of orders 7 and 9 on one day, 9 stays; order 12 of an earlier day loses to
      // both.
      const auto [place, added] = latest.emplace(customer, candidate);
      if (!added && key(candidate) > key(place->second)) place->second = candidate;
    }
    std::vector<Candidate> result;
    for (const auto& [customer, candidate] : latest) result.push_back(candidate);
    return result;
  }

  AnyCursor resultOf(const std::vector<Candidate>& chosen) const {
    // sievedCustomers() derives the fields to read from the same columns, so every customer column
    // here finds its value in the records.
    const std::vector<Column> columns = resultColumns(options_);
    auto table = std::make_shared<TableDef>();
    // Also keeps the table definitions alive while `sources` points at their fields, so it must
    // last until the rows are filled.
    const std::map<QString, TablePtr> tables = {{"st", tableOf<Stamm>()},
                                                {"br", tableOf<Auftrag>()},
                                                {"cl", tableOf<Cauftrag>()},
                                                {"hg", tableOf<Hgauftr>()},
                                                {"aufpreis", tableOf<Aufpreis>()}};
    // Each column's source is found once, not by its name in every row.
    std::vector<Source> sources;
    for (const Column& column : columns) {
      if (column.alias.isEmpty()) {
        sources.push_back({column.field == "summe" ? Source::Sum : Source::Counter});
        table->addField(column.field == "summe" ? FieldInfo::named(column.name, FieldType::Decimal, 12, 2)
                                                : FieldInfo::named(column.name, FieldType::Integer, 10));
      } else {
        const FieldInfo& field = *tables.at(column.alias)->find(column.field);
        const Source::Part part = column.alias == "st"         ? Source::Customer
                                  : column.alias == "aufpreis" ? Source::Prices
                                                               : Source::Order;
        sources.push_back({part, &field});
        table->addField(FieldInfo::named(column.name, field.type, field.width, field.decimals));
      }
    }
    std::vector<Record> rows;
    rows.reserve(chosen.size());
    for (const Candidate& candidate : chosen) {
      QList<Value> values;
      values.reserve(qsizetype(columns.size()));
      // Sources and columns were filled in step, so one index fits both, and the values follow the
      // order of the table's fields.
      for (size_t index = 0; index < columns.size(); ++index) values << valueOf(sources[index], candidate);
      // The records are numbered from 1 in the order of the chosen candidates.
      rows.emplace_back(table, qint64(rows.size()) + 1, values);
    }
    return AnyCursor::workingList(table, std::move(rows));
  }

  /// Where the value of a column of the result comes from.
  struct Source {
    enum Part { Customer, Order, Prices, Sum, Counter } part;
    // Null for Sum and Counter, which are computed and read no single field.
    const FieldInfo* field = nullptr;
  };

  // Relies on the columns fitting the candidates: order columns exist only when orders are
  // selected, and price columns and the sum only for spectacles, where each candidate has prices
  // by now.
  static Value valueOf(const Source& source, const Candidate& candidate) {
    switch (source.part) {
      case Source::Customer: return candidate.customer->value(*source.field);
      case Source::Order: return candidate.order->value(*source.field);
      case Source::Prices: return candidate.prices->value(*source.field);
      case Source::Sum: return spectacleSum(*candidate.prices);
      case Source::Counter: break;
    }
    return candidate.counter;
  }

  // Only referred to, so the session must outlive the run.
  const Session& session_;
  SelectionOptions options_;
  Expression condition_;
  std::function<void(int)> progress_;
  Evaluator evaluator_;
  // Candidates keep pointers to these records; entries of a map stay where they are when others
  // are added.
  std::map<qint64, Record> customers_;
  /// The customers' table as they are read: only some of its fields.
  TablePtr customerTable_ = tableOf<Stamm>();
  std::vector<NumberBlock> numberBlocks_;
  // Filled once before candidates point into it; adding an order later could move the records and
  // leave the pointers dangling.
  std::vector<Record> orders_;
  std::map<qint64, Record> prices_;
};

}  // namespace

// A criterion of blanks alone counts as none. Such a row drops out as a whole, with its link,
// brackets and value.
std::vector<FilterRow> rowsWithCriterion(const std::vector<FilterRow>& rows) {
  std::vector<FilterRow> kept;
  for (const FilterRow& row : rows) {
    if (!row.kriterium.trimmed().isEmpty()) kept.push_back(row);
  }
  return kept;
}

AnyCursor selectRecipients(const Session& session, const std::vector<FilterRow>& rows, const SelectionOptions& options,
                           const std::function<void(int)>& progress) {
  // The run lives only for this statement. The working list is built from values taken out of its
  // records, not from the candidates' pointers.
  return SelectionRun(session, options, conditionOf(session, rowsWithCriterion(rows), options.preselection), progress)
      .run();
}

// Adds the ten amounts and takes off the discount `nachl`: 120 for `pr_f1`, 80 each for `pr_gl1`
// and `pr_gl2` and a `nachl` of 30 give 250. The record needs all the fields of the price list
// above.
Decimal spectacleSum(const Record& prices) {
  Decimal sum;
  for (const QString& name : spectaclePrices) {
    if (name != "nachl") sum += prices.value(name).toDecimal();
  }
  return sum - prices.value("nachl").toDecimal();
}

}  // namespace messaging
