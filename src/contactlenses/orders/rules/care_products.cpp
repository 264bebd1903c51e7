/*
 * Provides the care products of an order: it creates the order's care record, groups the catalogue
 * for the choice and copies a chosen product into a slot. ensureCareRecord writes to the database,
 * while pflegepop only assigns to the care cursor.
 */
#include "contactlenses/orders/rules/care_products.h"

#include "core/numbers.h"

namespace contactlenses {

void ensureCareRecord(Session& session, const Row<Cauftrag>& order) {
  const auto stored = session.rows<Clpflege>(Clpflege::lf_nr == order[Cauftrag::lf_nr]);
  if (stored.exists()) return;
  Transaction transaction{session};
  transaction.lock(topicOf<Clpflege>(), order[Cauftrag::lf_nr]);
  // Checked again under the lock, because another workstation may have inserted the record since
  // the first check.
  if (!stored.exists()) {
    session.insert(
        Row<Clpflege>{Clpflege::lf_nr.to(order[Cauftrag::lf_nr]), Clpflege::kd_nr.to(order[Cauftrag::kd_nr])});
  }
  transaction.commit();
}

std::map<QString, std::map<QString, Row<Pfartik>>> careCatalogue(const Session& session) {
  std::map<QString, std::map<QString, Row<Pfartik>>> catalogue;
  session.rows<Pfartik>(Pfartik::artikel.isFilled()).forEach([&](const Row<Pfartik>& product) {
    const QString caption = product[Pfartik::bez].trimmed() + "  ml " + product[Pfartik::ml].trimmed() + "   € " +
                            formatMoney(product[Pfartik::vk_preis]);
    // emplace keeps the first product when two of a kind have the same caption.
    catalogue[product[Pfartik::artikel].trimmed()].emplace(caption, product);
  });
  return catalogue;
}

void pflegepop(const Cursor<Clpflege>& care, const CareSlot& slot, const Row<Pfartik>& product) {
  care.assign({slot.product.to(product[Pfartik::bez]), slot.kind.to(product[Pfartik::artikel]),
               slot.content.to(product[Pfartik::ml]), slot.price.to(product[Pfartik::vk_preis]),
               slot.articleNumber.to(product[Pfartik::art_nr]),
               slot.pieces.to(std::max<qint64>(1, product[Pfartik::inabo]))});
}

}  // namespace contactlenses
