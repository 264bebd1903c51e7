/*
 * Moves the customer cursor to the first match; its position is the whole result. Most kinds are a
 * single seek in the order that orderFor names. Two need more steps: a name with a first name
 * seeks the surname and walks on from there, and an order number leads through the order tables to
 * a customer number.
 */
#include "launcher/dashboards/rules/customer_seek.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/tables/orders/order_key.h"
#include "data/tables/orders/order_kind.h"

namespace launcher {
namespace {

/// An umlaut counts as just below its base letter, unless the sought name has one too.
bool comesBefore(const QString& firstName, const QString& sought) {
  static const QRegularExpression umlaut("[ÄÖÜ]");
  QString name = firstName.toUpper();
  // '@', 'N' and 'T' come directly before 'A', 'O' and 'U'. "Özlem" thus becomes "NZLEM" and is
  // passed over when "OSKAR" is sought.
  if (!sought.contains(umlaut)) name.replace(u'Ä', '@').replace(u'Ö', 'N').replace(u'Ü', 'T');
  // A longer name is not less than its own beginning, so the walk stops at "FRANZ" for "FR".
  return name < sought;
}

/// "Huber" or "Huber Fr".
void seekName(const Cursor<Stamm>& customers, const QString& text) {
  // Only the first space divides: whatever follows it belongs to the first name.
  const QString surname = text.section(' ', 0, 0).toUpper();
  const QString firstName = text.section(' ', 1).toUpper();
  if (!customers.seekPrefix(Stamm::by_namemach, surname) || firstName.isEmpty()) return;

  const auto isPassedOver = [&](const Record& customer) {
    return beginsWith(customer[Stamm::name], surname) && comesBefore(customer[Stamm::vorname], firstName);
  };
  Record reached = customers.record();
  // Ends at the first customer who is not passed over. If no first name fits, that is the one
  // after the last of this surname.
  while (isPassedOver(reached)) {
    const std::vector<Record> next = customers.recordsAfter(&reached, 200);
    if (next.empty()) break;
    const auto stop = std::ranges::find_if_not(next, isPassedOver);
    // When the whole portion is passed over, the next one starts after its last customer.
    reached = stop == next.end() ? next.back() : *stop;
  }
  // The walk went through records already read, so the cursor is set to the one reached.
  customers.go(reached.recno());
}

void seekOrder(const Session& session, const Cursor<Stamm>& customers, qint64 lf_nr) {
  // The first kind with an order of this number decides.
  for (const OrderKind kind : orderKinds) {
    if (const auto order = session.rows<OrderKey>(orderTable(kind), OrderKey::lf_nr == lf_nr).first())
      return void(customers.newseek(Stamm::by_kd_nr, (*order)[OrderKey::kd_nr]));
  }
}

}  // namespace

Order<Stamm> orderFor(SeekKind kind) {
  // Must follow the sequence of SeekKind, which starts at 1. An order number shares the last order
  // with the customer number, as its search ends on one.
  constexpr std::array orders{Stamm::by_name, Stamm::by_vorname, Stamm::by_strasse, Stamm::by_plz,
                              Stamm::by_ort,  Stamm::by_gebdat,  Stamm::by_kd_nr,   Stamm::by_kd_nr};
  return orders[int(kind) - 1];
}

void seekCustomer(const Session& session, const Cursor<Stamm>& customers, SeekKind kind, const QString& text) {
  const QString sought = text.trimmed();
  switch (kind) {
    case SeekKind::Name: return seekName(customers, sought);
    // A text that is no date is sought as an empty date, and below one that is no number as 0.
    case SeekKind::BirthDate: return void(customers.newseek(Stamm::by_gebdat, parseDate(sought).value_or(QDate())));
    case SeekKind::CustomerNumber: return void(customers.newseek(Stamm::by_kd_nr, sought.toLongLong()));
    case SeekKind::OrderNumber: return seekOrder(session, customers, sought.toLongLong());
    default: customers.seekPrefix(orderFor(kind), sought);
  }
}

}  // namespace launcher
