/*
 * Tidies the subscriptions in three steps within one transaction, so that a failure on the way
 * stores none of them. Each step selects only rows that still need it, and a second run in the
 * same month finds nothing more to do.
 */
#include "launcher/pages/rules/subscription_upkeep.h"

#include "data/tables/subscriptions/aboapi.h"

namespace launcher {

void tidySubscriptions(Session& session) {
  Transaction transaction{session};
  session.rows<Aboapi>(Aboapi::startjahr.isEmpty()).forEach([&](Row<Aboapi> row) {
    session.update(row.set(Aboapi::startjahr, QString::number(row[Aboapi::startdatum].year())));
  });
  session.rows<Aboapi>(Aboapi::logistik == 1 && Aboapi::endjahr.isFilled()).forEach([&](Row<Aboapi> row) {
    // Pairs compare the year first, then the month: in March 2026 an end of 2026/2 is over, while
    // 2026/3 stays active.
    const std::pair end(row[Aboapi::endjahr].toInt(), row[Aboapi::endmon].toInt());
    if (end < std::pair(today().year(), today().month())) session.update(row.set(Aboapi::logistik, 0));
  });
  const std::pair<FieldOf<QString>, const char*> prompts[] = {
      {Aboapi::iban, "Bitte hier den IBAN eintragen"},
      {Aboapi::bic, "Bitte hier den BIC e"},
      {Aboapi::bank, "Bitte hier den Namen des Bankinstitutes eintragen"},
      {Aboapi::bankname, "Bitte hier den Namen des Karteninhabers eintragen"}};
  for (const auto& [field, prompt] : prompts) session.rows<Aboapi>(field == prompt).update({field.to("")});
  transaction.commit();
}

}  // namespace launcher
