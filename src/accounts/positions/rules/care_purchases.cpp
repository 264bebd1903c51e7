/*
 * Sells a care product straight to a customer, without an order. The position is built in memory
 * from the customer's row and the fixed care group, then stored together with its stock booking.
 */
#include "accounts/positions/rules/care_purchases.h"

#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/stock_bookings.h"
#include "core/text.h"

namespace accounts {

Row<Konto> sellCareProduct(Session& session, const CareAccount& account, const Record& product, qint64 quantity,
                           bool fromStock) {
  using K = Konto;
  using S = QuantityStock;
  Row<K> sale = newPosition(customerRecord(session, account.kd_nr), {account.kind, 0}, PositionType::TradeGoods,
                            GoodsGroups(session).fixed(FixedGroup::CareProduct));
  // Serves as both the amount due and the amount paid, so the position leaves nothing open: 3
  // pieces at 8.50 give 25.50 in each.
  const Decimal amount = product[S::vk_preis] * quantity;
  sale.assign({K::vonwo.to(1), K::zart.to(1), K::zubehoer.to(account.code), K::art_nr.to(product[S::art_nr]),
               K::artikel.to(joinFilled({product[S::artikel], product[S::bez]})), K::stk.to(quantity),
               K::preis.to(product[S::vk_preis]), K::bezsum.to(amount), K::zahlsum.to(amount), K::kaufdat.to(today()),
               K::bezdat.to(today())});
  // Spans the insert and the booking, so that no sale stays stored if booking out fails.
  Transaction transaction{session};
  sale = session.insert(sale);
  if (fromStock) bookOut(session, product, quantity, Shortfall::GoesNegative);
  transaction.commit();
  return sale;
}

}  // namespace accounts
