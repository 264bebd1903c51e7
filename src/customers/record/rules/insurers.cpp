/*
 * Finds insurers in the address book and ranks them by how many customers they have. The lookups
 * by position, name and number and the reading of insurance groups go through `insurers`, which
 * chooses the table, so they need not know which country the shop is in. The ranking rests on
 * `kkmeist`, which is filled from the customers on first use and then only read.
 */
#include "customers/record/rules/insurers.h"

#include <QRegularExpression>

#include "core/variants.h"
#include "data/database.h"
#include "data/tables/insurers/kadressd.h"
#include "data/tables/insurers/kkmeist.h"

namespace customers {
namespace {

constexpr int groupsPerInsurer = 11;
constexpr int frequentInsurers = 20;

// The `kassnum` of the result is filled from `kr_nr`, not from the column `kassnum`.
std::optional<Insurer> underItsPosition(const std::optional<Row<Kadress>>& row) {
  if (!row) return std::nullopt;
  return Insurer{(*row)[Kadress::kasse].trimmed(), QString::number((*row)[Kadress::kr_nr])};
}

// Rows go in from the least to the most frequent insurer, because `mostFrequentInsurers` reads
// them backwards.
void countInsurers(Session& session) {
  const Rows<Kkmeist> counts = session.sql<Kkmeist>(
      "select kasse, count(*) as wieoft, max(kassnum) as kassnum from {stamm} where kasse <> '' group by kasse "
      "order by 2");
  if (counts.empty()) return;
  session.database().createTable(tableOf<Kkmeist>());
  Transaction transaction{session};
  transaction.lock(topicOf<Kkmeist>(), QString());
  // Asked again under the lock: another workstation may have counted meanwhile, and a second
  // insert would double the rows.
  if (session.rows<Kkmeist>().exists()) return;
  for (const Row<Kkmeist>& count : counts) session.insert(count);
  transaction.commit();
}

}  // namespace

bool followsAustrianRules() { return isCountry(Country::Austria, Country::Italy); }

bool hasGermanInsurers(const Session& session) {
  return isCountry(Country::Germany) && session.database().hasTable("kadressd");
}

Query<Kadress> insurers(const Session& session, const Condition& condition) {
  return session.rows<Kadress>(hasGermanInsurers(session) ? tableOf<Kadressd>() : tableOf<Kadress>(), condition);
}

std::optional<Insurer> insurerByPosition(const Session& session, const QString& typed) {
  // "12 Wien" gives 12. Text without leading digits, or a number too large for 64 bits, gives 0
  // and so no insurer.
  const qint64 position = QRegularExpression("^\\d+").match(typed.trimmed()).captured().toLongLong();
  if (position <= 0) return std::nullopt;
  return underItsPosition(insurers(session, Kadress::kr_nr == position).orderBy({Kadress::zeignummer}).first());
}

std::optional<Insurer> insurerByName(const Session& session, const QString& typed) {
  if (typed.trimmed().isEmpty()) return std::nullopt;
  return underItsPosition(insurers(session, Kadress::kasse.beginsWith(typed)).orderBy({Kadress::kasse}).first());
}

Insurer germanInsurerByNumber(const Session& session, const QString& typed) {
  QString number = typed.trimmed();
  if (number.size() == 1 && number[0] >= '1' && number[0] <= '9') return {"Privat", number};
  // "8310400" becomes "108310400".
  if (number.size() == 7) number.prepend("10");
  const auto row = number.isEmpty() ? std::nullopt : insurers(session, Kadress::kassnum == number).first();
  return {row ? (*row)[Kadress::kasse].trimmed() : QString(), number};
}

std::vector<InsuranceGroup> insuranceGroups(const Session& session, const QString& kasse) {
  std::vector<InsuranceGroup> groups;
  const auto row = kasse.isEmpty() ? std::nullopt : insurers(session, Kadress::kasse.beginsWith(kasse)).first();
  for (int number = 1; row && number <= groupsPerInsurer; ++number) {
    const QString entry = row->value(QString("versgru%1").arg(number, 2, 10, QChar('0'))).toText().trimmed();
    // The first three characters are the code, the rest is the name: "1  Angestellte" gives "001"
    // and "Angestellte".
    if (!entry.isEmpty()) groups.push_back({entry.left(3).trimmed().rightJustified(3, '0'), entry.mid(3).trimmed()});
  }
  return groups;
}

std::vector<Insurer> mostFrequentInsurers(Session& session) {
  const auto isCounted = [&] { return session.database().hasTable("kkmeist") && session.rows<Kkmeist>().exists(); };
  if (!isCounted()) countInsurers(session);
  // Still empty when no customer has an insurer.
  if (!isCounted()) return {};
  std::vector<Insurer> list;
  for (const Row<Kkmeist>& row : session.rows<Kkmeist>().reversed().limit(frequentInsurers).all()) {
    list.push_back({row[Kkmeist::kasse], row[Kkmeist::kassnum]});
  }
  return list;
}

}  // namespace customers
