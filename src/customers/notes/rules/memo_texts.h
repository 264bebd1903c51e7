#pragma once

#include "data/row.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_kind.h"

namespace customers {

/// The memo with the present date and time on top.
QString stampedMemo(const QString& memo);
/// A memo from an edit box, whose stamps get their two bare carriage returns back.
QString withBareStamps(QString memo);

/// The remark on a customer for one line of business.
struct RemarkFields {
  OrderKind kind;
  Field<Stamm, QString> text;
  /// 1 "ok", 2 "!", 3 "!!"; 0 when it was never set.
  Field<Stamm, qint64> priority;
};
inline constexpr std::array<RemarkFields, 3> remarkFields{{{OrderKind::Spectacles, Stamm::bbem, Stamm::xbmem},
                                                           {OrderKind::ContactLenses, Stamm::cbem, Stamm::xcmem},
                                                           {OrderKind::HearingAids, Stamm::hbem, Stamm::xhmem}}};

struct Remark {
  QString text;
  qint64 priority;
};
/// With a priority from 1 to 3. Older remarks carry theirs as "X0" to "X2" in front of the text.
Remark remarkOf(const Record& customer, const RemarkFields& fields);
/// The priority of the first remark that the customer has; 0 without any.
int remarkLevel(const Record& customer);

}  // namespace customers
