/*
 * Changes and reads families, which exist only as equal `parent` numbers, with 0 for a customer
 * who has none. The functions that change them open a transaction and take the one family lock
 * before they read a head, so that what they read still holds when they write. `joinFamily` calls
 * `leaveFamily` inside its own transaction.
 */
#include "customers/record/rules/family.h"

#include "core/error.h"

namespace customers {
namespace {

qint64 headOf(const Session& session, qint64 kd_nr) {
  const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr);
  return customer ? (*customer)[Stamm::parent] : 0;
}

/// Families are changed on one workstation at a time: a change reads the heads of several customers and then writes
/// them.
void holdFamilies(const Transaction& transaction) { transaction.lock(topicOf(Stamm::parent), QString()); }

void setHead(Session& session, const Condition& members, qint64 head) {
  session.rows<Stamm>(members).update({Stamm::parent.to(head)});
}

}  // namespace

Rows<Stamm> familyOf(const Session& session, qint64 kd_nr) {
  const qint64 head = headOf(session, kd_nr);
  // Customers without a family share the head 0, so a search by it would return them all.
  return session.rows<Stamm>(head == 0 ? Stamm::kd_nr == kd_nr : Stamm::parent == head).all();
}

void joinFamily(Session& session, qint64 kd_nr, qint64 relative) {
  if (kd_nr == relative) throw Refusal("Bitte einen anderen Kunden wählen.");
  Transaction transaction{session};
  holdFamilies(transaction);
  const qint64 known = headOf(session, relative);
  // Two customers without a family both have 0, which must not pass for the same family.
  if (known != 0 && known == headOf(session, kd_nr)) return;
  leaveFamily(session, kd_nr);
  // If 10 joins 20, who has no family, both get 20; if the head of 20 is 7, both get 7.
  setHead(session, Stamm::kd_nr.in({kd_nr, relative}), known != 0 ? known : relative);
  transaction.commit();
}

void leaveFamily(Session& session, qint64 kd_nr) {
  Transaction transaction{session};
  holdFamilies(transaction);
  const qint64 head = headOf(session, kd_nr);
  if (head == 0) return;
  setHead(session, Stamm::kd_nr == kd_nr, 0);
  const Rows<Stamm> others = session.rows<Stamm>(Stamm::parent == head).all();
  // The customer is already out, so `others` holds those who stay.
  if (others.size() < 2) {
    setHead(session, Stamm::parent == head, 0);
  } else if (head == kd_nr) {
    setHead(session, Stamm::parent == head, others.front()[Stamm::kd_nr]);
  }
  transaction.commit();
}

void makeHeadOfFamily(Session& session, qint64 kd_nr) {
  Transaction transaction{session};
  holdFamilies(transaction);
  if (const qint64 head = headOf(session, kd_nr)) setHead(session, Stamm::parent == head, kd_nr);
  transaction.commit();
}

}  // namespace customers
