/*
 * Finds stock rows by number and records what leaves the stock. The two fill procedures walk both
 * sides of an order, look up the article or device of each, and write a trace for those found, all
 * within one transaction. `logIssue` opens no transaction itself, so its row shares the fate of
 * whatever transaction the caller holds.
 */
#include "accounts/positions/rules/stock_log.h"

#include "accounts/positions/rules/order_records.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/procedures/histories.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/stock/hggeraet.h"
#include "hearing/orders/rules/device_sale.h"

namespace accounts {

std::optional<Row<QuantityStock>> findStockArticle(const Session& session, const TablePtr& stock, qint64 number) {
  using S = QuantityStock;
  if (number <= 0) return {};
  const auto by = [&](const FieldOf<qint64>& key) {
    return session.rows<S>(stock, key == number && S::filiale == currentBranch()).first();
  };
  // 60000001 is tried as an article number first and as a barcode if that fails; a number of 13
  // digits goes straight to the barcode.
  const auto byNumber = QString::number(number).size() == 8 ? by(S::art_nr) : std::nullopt;
  return byNumber ? byNumber : by(S::barcode);
}

void logIssue(Session& session, const Record& article, qint64 quantity, IssuedAt place) {
  // Indexed by the value of IssuedAt, so the order of these texts must match the enum.
  static constexpr const char* origins[] = {"Kartei", "Konto", "Zusatzverkauf"};
  Row<Umsatz> movement;
  // The copy comes first: the assignments below must replace any stock values in fields of the
  // same name, such as `filiale`.
  movement.copyFrom(article);
  movement.assign(changeStamp());
  movement.assign({Umsatz::abgang.to(true), Umsatz::zugang.to(false), Umsatz::datum.to(today()),
                   Umsatz::stueck.to(quantity), Umsatz::filiale.to(currentBranch()),
                   Umsatz::vonwo.to(origins[int(place)])});
  session.insert(movement);
}

void fillumsatz(Session& session, qint64 lf_nr, const TablePtr& stock, qint64 rightNumber, qint64 leftNumber) {
  const auto order = OrderRecords::read(session, {OrderKind::ContactLenses, lf_nr});
  if (!order) return;
  const Record& head = order->head;
  Transaction transaction{session};
  for (const Side side : bothSides) {
    // The quantity comes from the order's field for the same side, so a left lens is never logged
    // with the right one's count.
    if (const auto lens = findStockArticle(session, stock, side == Side::Right ? rightNumber : leftNumber))
      logIssue(session, *lens, head[contactLensFields(side).quantity], IssuedAt::Desktop);
  }
  transaction.commit();
}

void fillhghistorie(Session& session, qint64 kd_nr, qint64 lf_nr, const QString& rightDevice,
                    const QString& leftDevice) {
  Transaction transaction{session};
  for (const Side side : bothSides) {
    const QString& number = side == Side::Right ? rightDevice : leftDevice;
    // The order number goes into the lookup because a serial number alone may fit devices of
    // several branches.
    if (const auto device = hearing::deviceOfSerialNumber(session, number, lf_nr, hearing::DeviceRead::Stored))
      AddToHgHistorie(session, DeviceEvent::EnteredInOrder, *device, side, kd_nr, lf_nr);
  }
  transaction.commit();
}

}  // namespace accounts
