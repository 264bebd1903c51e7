/*
 * Applies random filters to the sample shop's customers in two ways: the expression evaluated on
 * every customer, and the same expression evaluated on those that a condition derived from it lets
 * through the database query. Both must name the same customers, so the condition may pass too
 * many but must not drop one that the filter takes. A second test compares the counter of a
 * selection with the customer's place in the sorted numbers of the whole table.
 */
#include "messaging/mailmerge/rules/engine_condition.h"

#include <random>

#include "data/evaluator.h"
#include "data/query.h"
#include "data/tables/customers/stamm.h"
#include "messaging/mailmerge/rules/selection.h"
#include "shop/test_shop.h"

namespace messaging {
namespace {

/// The sample shop's customers, and random filters over the criteria of customers alone.
class EngineCondition : public ShopTest {
 protected:
  EngineCondition() {
    for (const char* name : {"year", "month", "day"}) {
      // The capture copies a pointer to a string literal, so the name is still valid when the
      // operation is called after the loop.
      evaluator.defineOperation(name, [name](const Evaluator::Arguments& arguments) {
        const QDate date = arguments.at(0).toDate();
        return Value(qint64(QString(name) == "year"    ? date.year()
                            : QString(name) == "month" ? date.month()
                                                       : date.day()));
      });
    }
    // The prefix matches the "st" handed to engineCondition, and the fields keep their order in
    // Stamm because meeting fills its row by position.
    for (const FieldInfo& field : tableOf<Stamm>()->fields())
      joined->addField(FieldInfo::named(QString("st.") + field.name, field.type, field.width, field.decimals));
  }

  /// The numbers of the customers among `condition`'s that meet the expression, evaluated row by row.
  QList<qint64> meeting(const Expression& expression, const Condition& condition) const {
    QList<qint64> numbers;
    for (const Record& customer : AnyQuery(session.database(), tableOf<Stamm>(), condition).records()) {
      QList<Value> values;
      for (const FieldInfo& field : customer.table().fields()) values << customer.value(field);
      const Record row(joined, 0, values);
      if (evaluator.evaluate(expression, &row).toBool()) numbers << customer[Stamm::kd_nr];
    }
    // The two queries compared may return their rows in different orders.
    std::ranges::sort(numbers);
    return numbers;
  }

  /// A value to compare with: a customer's, one a little off it, or an empty one.
  QString someValue(const FieldInfo& field) {
    const auto customers = session.rows<Stamm>().all();
    const Value value = customers[random() % customers.size()].value(field);
    const QString text = value.type() == FieldType::Date ? value.toDate().toString("dd.MM.yyyy") : value.toText();
    // Half of the draws keep the text. Case 0 cuts it to 0 to 3 characters, so Linz can become Lin
    // or nothing; case 1 moves a date by three days or puts a text in lower case.
    switch (random() % 4) {
      case 0: return text.left(int(random() % 4));
      case 1:
        return value.type() == FieldType::Date ? value.toDate().addDays(3).toString("dd.MM.yyyy") : text.toLower();
      default: return text;
    }
  }

  FilterRow someRow(const Rows<Mailing>& criteria, bool first) {
    static const QStringList codes = {"=", "==", "#", "$", ">=", "<=", ">", "<"};
    static const QStringList links = {".AND.", ".AND.", ".OR."};
    const Row<Mailing>& criterion = criteria[random() % criteria.size()];
    // A field st.ort is looked up as ort; one that Stamm lacks is compared with a number from 0 to
    // 99 instead.
    const FieldInfo* field = tableOf<Stamm>()->find(criterion[Mailing::feld].section('.', 1));
    return {.logisch = first ? QString() : links[random() % links.size()],
            .kriterium = criterion[Mailing::text],
            .bedingung = codes[random() % codes.size()],
            .wergwert = field ? someValue(*field) : QString::number(random() % 100)};
  }

  // The fixed seed repeats the same sequence of draws on each run, so a failing filter comes up
  // again.
  std::mt19937 random{7};
  Evaluator evaluator;
  std::shared_ptr<TableDef> joined = std::make_shared<TableDef>();
};

TEST_F(EngineCondition, TheEngineSiftsOutNoCustomerThatTheFilterTakes) {
  const Rows<Mailing> criteria = offeredCriteria(session, Preselection::General);
  int sifted = 0, tried = 0;
  while (tried < 300) {
    std::vector<FilterRow> rows;
    for (unsigned count = 1 + random() % 3; rows.size() < count;) rows.push_back(someRow(criteria, rows.empty()));
    Expression expression;
    try {
      expression = conditionOf(session, rows, Preselection::General);
      // Run over all customers so that a comparison which does not fit throws here, before the
      // filter counts as tried.
      meeting(expression, {});
    } catch (const Error&) {
      continue;  // a filter that forms no condition, or compares what does not fit
    }
    ++tried;
    const Condition sieve = engineCondition(expression, "st", *tableOf<Stamm>());
    const qint64 passed = AnyQuery(session.database(), tableOf<Stamm>(), sieve).count();
    // A condition that passes everybody would satisfy the comparison below as well, hence the
    // count of those that hold somebody back: more than 100 of the 300 at the end.
    if (passed < session.rows<Stamm>().count()) ++sifted;
    QStringList shown;
    for (const FilterRow& row : rows)
      shown << row.logisch + ' ' + row.kriterium + ' ' + row.bedingung + ' ' + row.wergwert;
    EXPECT_EQ(meeting(expression, sieve), meeting(expression, {})) << shown.join(" ").toStdString();
  }
  // Most filters let the engine sift.
  EXPECT_GT(sifted, tried / 3);
}

TEST_F(EngineCondition, TheCounterStillCountsEveryCustomer) {
  QList<qint64> all;
  for (const Row<Stamm>& customer : session.rows<Stamm>().all()) all << customer[Stamm::kd_nr];
  std::ranges::sort(all);
  const AnyCursor result = selectRecipients(session, {{.kriterium = "Ort", .bedingung = "==", .wergwert = "Wels"}},
                                            {.werbung = Consent::All});
  // An empty result would skip the loop and check nothing.
  ASSERT_FALSE(result.records().empty());
  for (const Record& row : result.records())
    EXPECT_EQ(row.value("counter").toInt(), all.indexOf(row.value("kd_nr").toInt()));
}

}  // namespace
}  // namespace messaging
