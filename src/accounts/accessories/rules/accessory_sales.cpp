/*
 * Builds the purchase rows of an accessory account and keeps article, amounts and stock in step
 * with them. A row begins in newAccessorySale with one piece and no article; takeArticle fills the
 * article in, and settleAmounts has to run after a later change of quantity or price. repeatedSale
 * does both at once from an earlier row. issueAccessory stands apart: it writes stock and log in a
 * transaction of its own.
 */
#include "accounts/accessories/rules/accessory_sales.h"

#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/stock_log.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/stock/artikel.h"

namespace accounts {

using K = Konto;
using A = Artikel;

std::vector<Record> fillcombo(const Session& session, const QString& code) {
  Condition ofAccount = Wgruppen::zubehoer == code;
  // Goods groups that name no account at all are offered under this code too.
  if (code == "ZVK") ofAccount |= Wgruppen::zubehoer.isEmpty();
  const QStringList groups = session.rows<Wgruppen>(ofAccount).distinct(Wgruppen::gruppe);
  std::vector<Record> articles =
      session.rows<A>(A::filiale == currentBranch() && A::gruppe.in({groups.begin(), groups.end()}))
          .orderBy({A::artikel})
          .records();
  QSet<QString> names;
  // The first row of a name stays and later ones go, so the list can be searched by its texts.
  std::erase_if(articles, [&names](const Record& article) {
    const bool isKnown = names.contains(article[A::artikel]);
    names << article[A::artikel];
    return isKnown;
  });
  return articles;
}

Row<K> newAccessorySale(Session& session, const CareAccount& account) {
  return {K::kd_nr.to(account.kd_nr),
          K::match.to(matchText(customerRecord(session, account.kd_nr))),
          K::modul.to(int(account.kind)),
          K::zubehoer.to(account.code),
          K::filiale.to(currentBranch()),
          K::pos_typ.to("16"),
          K::vonwo.to(1),
          K::zart.to(1),
          K::kaufdat.to(today()),
          K::bezdat.to(today()),
          K::stk.to(1)};
}

Row<K> repeatedSale(Session& session, const CareAccount& account, const Row<K>& earlier) {
  Row<K> sale = newAccessorySale(session, account);
  for (const FieldInfo& field :
       std::initializer_list<FieldInfo>{K::artikel, K::art_nr, K::gruppe, K::kurznam, K::warenart, K::preis})
    sale.setValue(field, earlier.value(field));
  // Has to follow the copying of the price. The quantity is still 1: repeating a purchase of 3 at
  // 4.50 gives 4.50, not 13.50.
  sale.assign({K::bezsum.to(amountOf(sale)), K::zahlsum.to(amountOf(sale))});
  return sale;
}

void takeArticle(const Session& session, const Cursor<K>& sale, const Record& article) {
  sale.assign({K::artikel.to(article[A::artikel]), K::art_nr.to(article[A::art_nr]), K::gruppe.to(article[A::gruppe]),
               K::kurznam.to(article[A::kurznam]), K::preis.to(article[A::vk_preis])});
  // If the group is not found, the row keeps the warenart it had.
  if (const auto group = session.find<Wgruppen>(Wgruppen::gruppe == article[A::gruppe]))
    sale.set(K::warenart, (*group)[Wgruppen::warenart]);
  if (sale[K::stk] == 0) sale.set(K::stk, 1);
  settleAmounts(sale);
}

void settleAmounts(const Cursor<K>& sale) {
  const Decimal amount = amountOf(sale.row());
  sale.assign({K::bezsum.to(amount), K::zahlsum.to(amount)});
}

void issueAccessory(Session& session, const Row<K>& sale) {
  if (sale[K::stk] <= 0) return;
  Transaction transaction{session};
  // Held: another workstation that sells the same article meanwhile counts down from what this one leaves.
  auto found = session.rows<A>(A::art_nr == sale[K::art_nr] && A::filiale == currentBranch()).firstHeld();
  if (!found) return;
  Row<A>& article = *found;
  // Logged before the count is lowered, so logIssue is handed the article with its old stock.
  logIssue(session, article, sale[K::stk], IssuedAt::Accessories);
  article.assign(changeStamp());
  article.assign({A::bestand.to(article[A::bestand] - sale[K::stk]), A::ab_dat.to(today())});
  session.update(article);
  transaction.commit();
}

}  // namespace accounts
