/*
 * Finds and stores the shop's own price for a lens in the row that matches each part of its
 * ownPriceKey. Reading and storing share that lookup, so both meet the same row.
 */
#include "optics/lenses/rules/own_prices.h"

#include "data/tables/suppliers/eigpreis.h"

namespace optics {
namespace {

Query<Eigpreis> rowOf(const Session& session, const OrderedLens& lens) {
  Condition sameKey;
  for (const Assignment& part : lens.ownPriceKey()) sameKey &= {part.field, Condition::Test::Equal, {part.value}};
  return session.rows<Eigpreis>(sameKey).limit(1);
}

}  // namespace

Decimal ownPrice(const Session& session, const OrderedLens& lens) {
  const auto row = rowOf(session, lens).first();
  // 0 tells OrderedLens::total to use the prices on the line.
  return row ? (*row)[Eigpreis::eigpreis] : 0;
}

void storeOwnPrice(Session& session, const OrderedLens& lens, Decimal price) {
  if (lens.code().isEmpty()) return;
  Transaction transaction{session};
  // Own prices are stored one workstation at a time, so that a lens has one.
  transaction.lock(topicOf<Eigpreis>(), lens.code());
  // No row updated means a new key, so price and key are inserted together.
  if (rowOf(session, lens).update({Eigpreis::eigpreis.to(price)}) == 0) {
    Row<Eigpreis> row{Eigpreis::eigpreis.to(price)};
    row.assign(lens.ownPriceKey());
    session.insert(row);
  }
  transaction.commit();
}

}  // namespace optics
