/*
 * Builds the text keys by which customers sort, each compared from the left.
 */
#include "data/tables/customers/stamm.h"

#include "core/text.h"
#include "data/row.h"

namespace {

QString wearersFirst(const Record& customer, const FieldOf<qint64>& orderCount) {
  // A count above 0 gives "0" and so sorts first; the padding keeps a short surname from running
  // into the first name.
  return (customer[orderCount] > 0 ? "0" : "1") + padded(folded(customer[Stamm::name]), Stamm::name.width) +
         folded(customer[Stamm::vorname]);
}

}  // namespace

QString Stamm::insuranceKey(const Record& customer) {
  // The padding holds the date's eight places even when gebdat is null.
  return padded(customer[gebdat].toString("yyyyMMdd"), 8) + customer[vers_nr].left(4);
}

QString Stamm::birthdayKey(const Record& customer) { return customer[gebdat].toString("MMdd"); }
QString Stamm::spectacleWearerKey(const Record& customer) { return wearersFirst(customer, brvon); }
QString Stamm::lensWearerKey(const Record& customer) { return wearersFirst(customer, clvon); }
QString Stamm::hearingAidWearerKey(const Record& customer) { return wearersFirst(customer, hgvon); }
