#include "accounts/positions/rules/rebuild.h"

#include <QElapsedTimer>

#include "accounts/positions/rules/order_items.h"
#include "accounts/positions/rules/positions.h"
#include "accounts/prices/rules/order_totals.h"
#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"

namespace accounts {
namespace {

/// Showing an order that is older than this sells no frame: its number may have been given to another since.
constexpr int frameSaleDays = 1825;

/// The order's dates and payment, which each of its positions repeats.
std::vector<Assignment> fillkontofromorder(const OrderRecords& order) {
  const Decimal rest = orderTotals(order.ref.kind, order.charges).rest();
  const QDate paid = order.head[OrderHead::mahnstufe] == 0 ? order.head[OrderHead::datumrech] : QDate();
  return {Konto::bezsum.to(rest),
          Konto::zahlsum.to(paid.isValid() ? rest : 0),
          Konto::kaufdat.to(order.head[OrderHead::datum]),
          Konto::bezdat.to(paid),
          Konto::zahlart.to(order.head[OrderHead::zahlart]),
          Konto::bonnum.to(order.head[OrderHead::zahlcode])};
}

/// Works out how the positions in a cursor differ from what their order says.
class Differences {
 public:
  Differences(Session& session, const OrderRecords& order, const GoodsGroups& groups, Rows<Konto> positions)
      : session_(session), order_(order), groups_(groups), payment_(fillkontofromorder(order)) {
    for (Row<Konto>& position : positions) {
      position.markStored(position.recno());
      const bool ownKind = orderKindOf(position[Konto::modul]) == order.ref.kind;
      (ownKind ? existing_[typeOf(position)] : removed_).push_back(position);
    }
    for (const OrderItem& item : orderItems(order, groups)) compare(item);
    for (const ChargeFields& line : allChargeFields) compare(line);
  }

  bool any() const { return !(added_.empty() && changed_.empty() && removed_.empty()); }

  void applyTo(const Cursor<Konto>& positions) const {
    for (const auto& position : removed_) {
      if (positions.go(position.recno())) positions.newtabledelete();
    }
    for (const auto& position : changed_) {
      if (positions.go(position.recno())) positions.copyFrom(position);
    }
    for (const auto& position : added_) positions.append(position);
  }

 private:
  void compare(const OrderItem& item) {
    if (!item.present) return remove(item.type);
    if (existing_[item.type].empty()) return AddToKonto(item.type, item.group, item.values);
    for (Row<Konto> position : existing_[item.type]) {
      position.assign(item.values);
      completeFromGroup(position, item.group);
      update(position);
    }
  }

  void compare(const ChargeFields& line) {
    const QString shortName = order_.charges[line.shortName], text = order_.charges[line.text];
    if (isBlank(shortName) && isBlank(text) && order_.charges[line.amount].isZero()) return remove(line.type);
    const Rows<Konto>& existing = existing_[line.type];
    // Several positions of a type were entered by hand, and the order's line is only their sum.
    if (existing.size() > 1) return;

    const auto group = groups_.ofLine(line.type, order_.ref.kind, shortName);
    const Decimal stated = order_.charges[line.amount];
    // Services and goods keep their sign in the order, so a voucher among them has been deducted there already.
    const Decimal amount = line.type < PositionType::InsurerShare && stated < 0 ? stated : signedFor(group, stated);
    if (existing.empty()) return AddToKonto(line.type, group, {Konto::artikel.to(text), Konto::preis.to(amount)});

    Row<Konto> position = existing.front();
    if (order_.charges.isChanged(line.shortName) && position[Konto::kurznam] != shortName)
      position.set(Konto::art_nr, group[Wgruppen::nummer]);
    position.assign(groupFields(group));
    position.set(Konto::zubehoer, accessoryCode(position, group));
    position.set(Konto::artikel, isBlank(text) ? group[Wgruppen::gruppe] : text);
    if (position[Konto::stk] == 0 && !amount.isZero()) position.set(Konto::stk, 1);
    if (position[Konto::stk] != 0) position.set(Konto::preis, amount / position[Konto::stk]);
    update(position);
  }

  /// Where `values` have no article number, text or quantity, those of a plain position of the group stay.
  void AddToKonto(PositionType type, const Row<Wgruppen>& group, const std::vector<Assignment>& values) {
    Row<Konto> position = newPosition(customerRecord(session_, order_.customer()), order_.ref, type, group);
    position.assign(values);
    position.assign(payment_);
    position.assign({Konto::kd_nr.to(order_.customer()), Konto::vonwo.to(1)});
    completeFromGroup(position, group);
    added_.push_back(position);
  }

  /// A new position and a rebuilt one come out alike, so that rebuilding an unchanged order changes nothing.
  void completeFromGroup(Row<Konto>& position, const Row<Wgruppen>& group) const {
    if (position[Konto::art_nr] == 0) position.set(Konto::art_nr, group[Wgruppen::nummer]);
    if (isBlank(position[Konto::artikel])) position.set(Konto::artikel, group[Wgruppen::gruppe]);
    if (position[Konto::stk] == 0) position.set(Konto::stk, 1);
    position.set(Konto::zubehoer, accessoryCode(position, group));
  }

  QString accessoryCode(const Row<Konto>& position, const Row<Wgruppen>& group) const {
    if (order_.ref.kind == OrderKind::Spectacles) {
      const Record& head = order_.head;
      if (typeOf(position) <= PositionType::LeftLens1 || isSetPrice(position))
        return glassesCode(head[Auftrag::fer_naeh]);
      if (typeOf(position) <= PositionType::LeftLens2) return glassesCode(head[Auftrag::fer_naeh2]);
    }
    return group[Wgruppen::zubehoer];
  }

  void update(Row<Konto> position) {
    position.assign(payment_);
    if (position.isChanged()) changed_.push_back(position);
  }

  void remove(PositionType type) { removed_.insert(removed_.end(), existing_[type].begin(), existing_[type].end()); }

  Session& session_;
  const OrderRecords& order_;
  const GoodsGroups& groups_;
  std::vector<Assignment> payment_;
  std::map<PositionType, Rows<Konto>> existing_;
  Rows<Konto> added_, changed_, removed_;
};

/// The contact lenses' line texts and groups as their goods groups name them. Of an order that the user is typing
/// into, the window takes them in as it prices the lenses (`preisberech`).
std::vector<Assignment> contactLensNames(const OrderRecords& order, const GoodsGroups& groups) {
  if (order.ref.kind != OrderKind::ContactLenses || order.isTyped()) return {};
  return contactLensGroupFields(order.head, groups);
}

/// A frame that was only just entered waits until the order is saved, as that entry may still be discarded.
void sellStockFrames(const Session& session, const OrderRecords& order) {
  const QDate ordered = order.head[OrderHead::datum];
  if (ordered <= today().addDays(-frameSaleDays)) return;
  for (const Pair pair : bothPairs) {
    const auto& field = frameFields(pair).articleNumber;
    const qint64 number = order.frames[field];
    if (number == 0 || order.frames.isChanged(field)) continue;
    const auto unsold = session.rows<ItemStock>(
        QString::number(number).startsWith('2') ? tableOf<Slager>() : tableOf<Lager>(),
        ItemStock::art_nr == number && ItemStock::filiale == oSettings.ShopNumber && ItemStock::vk_datum.isEmpty());
    if (unsold.count() == 1) unsold.update({ItemStock::vk_datum.to(ordered)});
  }
}

bool differs(Session& session, const OrderRecords& order, const GoodsGroups& groups) {
  if (!contactLensNames(order, groups).empty()) return true;
  return Differences(session, order, groups, session.rows<Konto>(Konto::lf_nr == order.ref.lf_nr).all()).any();
}

/// Compared again with the order's positions locked, and with the order as it is stored now: another workstation may
/// have stored the order and its positions meanwhile, and the order as read before would take its prices back.
void storePositions(Session& session, const OrderRecords& shown, const GoodsGroups& groups) {
  const OrderRef ref = shown.ref;
  Transaction transaction{session};
  lockPositions(transaction, ref.lf_nr);
  auto current = OrderRecords::read(session, ref);
  if (!current) return;
  current->takeTyped(shown);
  if (const auto names = contactLensNames(*current, groups); !names.empty()) {
    if (auto head = session.rows<OrderHead>(orderTable(ref.kind), OrderHead::lf_nr == ref.lf_nr).firstHeld()) {
      head->assign(names);
      session.update(*head);
      current->head.assign(names);
      current->charges.assign(names);
    }
  }
  const auto positions = session.newCursor<Konto>(Konto::lf_nr == ref.lf_nr);
  Differences(session, *current, groups, positions.rows()).applyTo(positions);
  // Forced: read under the lock on the order's positions.
  positions.newtableupdate(Force::Yes);
  transaction.commit();
}

void logDuration(const QElapsedTimer& timer) {
  const QString seconds = QString::number(double(timer.nsecsElapsed()) / 1e9, 'f', 4);
  try {
    programFolder().append("logs\\timekeeping.log",
                           toWindowsText(compactDate(today()) + " - fillkonto time: " + seconds + '\n'));
  } catch (const Error& error) {
    qWarning() << error.message();
  }
}

}  // namespace

void fillkonto(Session& session, const OrderRecords& shown) {
  QElapsedTimer timer;
  timer.start();
  const GoodsGroups groups(session);
  if (differs(session, shown, groups)) storePositions(session, shown, groups);
  if (shown.ref.kind == OrderKind::Spectacles) sellStockFrames(session, shown);
  if (oSettings.WritePerformanceLog == 1) logDuration(timer);
}

void fillkonto(Session& session, OrderRef ref) {
  if (const auto order = OrderRecords::read(session, ref)) fillkonto(session, *order);
}

}  // namespace accounts
