#include <QFile>

#include "accounts/positions/rules/positions.h"
#include "core/dates.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "customers/record/rules/customer_record.h"
#include "data/assignments.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/tables/common/change_stamp.h"
#include "desktop/shell/rules/order_records.h"
#include "desktop/shell/rules/recent_customers.h"
#include "desktop/shell/windows/desktop.h"
#include "frame/access/access.h"

namespace desktop {

void Editing::toggleOrderEdit() { desk_.editsOrder() ? checkexit() : auftragenable(); }
void Editing::toggleCustomerEdit() { desk_.editsCustomer() ? checkexit() : stammenable(); }

bool Editing::auftragenable() {
  if (desk_.editsOrder()) return true;
  if (!checkexit() || !desk_.order() || !mayEditOrder()) return false;
  const OrderRef order = desk_.order();
  desk_.privacy.lift();
  if (!lock(Lock::Order, order.lf_nr)) return false;
  // Whoever held the lock before may have changed the order, or deleted it.
  if (!desk_.tabs.orderart(order)) {
    releaseLock(desk_.session, Lock::Order);
    return false;
  }
  setMode(EditMode::Order);
  return true;
}

bool Editing::mayEditOrder() const {
  const Cursor<OrderHead> head = desk_.head();
  const bool isInvoiced = head[OrderHead::datumrech].isValid() || !head[OrderHead::zahlcode].isEmpty();
  if (oSettings.auftragdisable == 1 && isInvoiced && !granted("aufnredit")) return false;
  // Tested here as well, so that nobody is asked for a password in vain.
  if (const LockResult free = testLock(desk_.session, Lock::Order, desk_.order().lf_nr); !free) {
    refuse(free.refusal);
    return false;
  }
  return !isUnderWay(desk_.session, desk_.order()) || granted("kunden");
}

bool Editing::stammenable() {
  if (desk_.editsCustomer()) return true;
  const qint64 kd_nr = desk_.kd_nr();
  if (!checkexit() || kd_nr == 0 || !lock(Lock::Customer, kd_nr)) return false;
  desk_.privacy.lift();
  desk_.navigation.refreshform();
  if (desk_.kd_nr() != kd_nr) {
    releaseLock(desk_.session, Lock::Customer);
    return false;
  }
  setMode(EditMode::Customer);
  return true;
}

bool Editing::setlock() { return !desk_.order() || lock(Lock::Order, desk_.order().lf_nr); }

bool Editing::lock(Lock lock, qint64 number) {
  const LockResult taken = takeLock(desk_.session, lock, number);
  if (!taken) refuse(taken.refusal);
  return bool(taken);
}

bool Editing::checkexit() {
  if (!desk_.window.WriteBuffer()) return false;
  if (desk_.editMode() == EditMode::None && !desk_.session.hasChanges()) return true;
  std::optional<Saved> saved;
  const bool stored = storesOrSettles([&] {
    // Each commit waits for the disk.
    Transaction transaction{desk_.session};
    saved = store();
    releaseLocks();
    transaction.commit();
  });
  if (!stored) return false;
  // Showing the stored records again refreshes the form.
  setMode(EditMode::None, Refresh::No);
  desk_.saved.announce();
  desk_.navigation.refreshform({}, saved);
  return true;
}

bool Editing::save() {
  std::optional<Saved> saved;
  if (!desk_.window.WriteBuffer() || !storesOrSettles([&] { saved = store(); })) return false;
  if (desk_.editMode() == EditMode::None) releaseLocks();
  desk_.saved.announce();
  desk_.navigation.refreshform({}, saved);
  return true;
}

std::optional<Saved> Editing::store() {
  if (desk_.stamm.eof()) return std::nullopt;
  Session& session = desk_.session;
  Transaction transaction{session};
  desk_.aboutToSave.announce();
  desk_.stamm.set(Stamm::smssearch, customers::smsSearchKey(desk_.stamm[Stamm::telefon1]));
  if (desk_.editsOrder()) desk_.head().assign(changeStamp("A"));
  // The lock on the order's positions before its rows, as a save of the positions takes them, so that the two wait for
  // each other rather than deadlock.
  if (desk_.order() && !desk_.editsCustomer()) accounts::lockPositions(transaction, desk_.order().lf_nr);
  // Compared in every mode: outside one, what is pending is what a memo or a block stored from the shown record,
  // or typed on after a conflict, and another desk's change since then stands.
  session.saveAll();
  Saved saved{.kd_nr = desk_.kd_nr()};
  if (desk_.order() && !desk_.editsCustomer()) {
    bookStoredOrder(session, desk_.order());
    saved.booked = desk_.order();
  }
  saved.orders = summariseOrders(session, saved.kd_nr);
  letztdatpaste();
  transaction.commit();
  if (const std::optional<Folder::Entry> imported = chosenFile(std::exchange(desk_.cFileCzc, {})))
    imported->folder.remove(imported->name);
  return saved;
}

bool Editing::storesOrSettles(const std::function<void()>& storing) {
  try {
    storing();
    return true;
  } catch (const ConflictError& conflict) {
    // A deleted record names no row; it is abandoned when the desktop shows it again.
    if (conflict.recno() == 0) throw;
    const QString question =
        conflictText(conflict) +
        "\n\nSoll die Änderung von dort übernommen und neu angezeigt werden? Was Sie hier seit dem "
        "letzten Speichern eingegeben haben, geht dabei verloren.";
    if (paraclass(question, {"Übernehmen und neu anzeigen", "Weiter bearbeiten"}) == 1) restore();
    return false;
  }
}

QString Editing::conflictText(const ConflictError& conflict) const {
  const bool isCustomer = conflict.table() == tableOf<Stamm>()->name;
  const QString record =
      isCustomer      ? "Die Daten des Kunden " + joinFilled({desk_.stamm[Stamm::vorname], desk_.stamm[Stamm::name]})
      : desk_.order() ? "Der Auftrag " + QString::number(desk_.order().lf_nr)
                      : QString("Der Datensatz");
  // A workstation that holds the record's lock is the one; otherwise it may also have been a window of this one.
  const LockResult held = isCustomer ? testLock(desk_.session, Lock::Customer, desk_.kd_nr())
                                     : testLock(desk_.session, Lock::Order, desk_.order().lf_nr);
  const QString where =
      held ? QString("an einem anderen Arbeitsplatz oder in einem anderen Fenster") : "auf PC '" + held.holder + "'";
  QString when;
  const TablePtr table = desk_.session.database().table(conflict.table());
  const auto row = table ? desk_.session.findRecno(table, conflict.recno()) : std::nullopt;
  if (row && row->has(ChangeStamp::zugriffdat) && (*row)[ChangeStamp::zugriffdat].isValid()) {
    when = QString(", zuletzt am %1 um %2 Uhr")
               .arg(formatDate((*row)[ChangeStamp::zugriffdat]), (*row)[ChangeStamp::zugrifftim].trimmed());
  }
  return record + (isCustomer ? " wurden" : " wurde") + " inzwischen " + where + " geändert" + when + ".";
}

bool Editing::storeShownRecords() {
  const std::vector<AnyCursor> records = desk_.shownRecords();
  if (std::ranges::none_of(records, &AnyCursor::hasChanges)) return false;
  // Written without a lock, so a memo that another desk has changed since it was shown is a conflict, not replaced.
  return storesOrSettles([&] {
    Transaction transaction{desk_.session};
    if (desk_.editsOrder()) desk_.aboutToSave.announce();
    for (const AnyCursor& cursor : records) cursor.newtableupdate();
    if (desk_.editsOrder()) bookStoredOrder(desk_.session, desk_.order());
    transaction.commit();
  });
}

void Editing::restore() {
  desk_.window.Form::Restore();
  setMode(EditMode::None);
  desk_.reverted.announce();
  // The account positions follow the prices while they are typed, so they have to be taken back as well.
  save();
}

void Editing::abandon() {
  const QString what = desk_.editsOrder() ? "Auftrag" : "Kunde";
  desk_.window.Form::Restore();
  setMode(EditMode::None);
  releaseLocks();
  warn("Der " + what + " wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
}

void Editing::releaseLocks() { ::releaseLocks(desk_.session, {Lock::Order, Lock::Customer}); }

bool Editing::letztdatpaste() {
  const QDate date = desk_.order() ? desk_.head()[OrderHead::datum] : desk_.stamm[Stamm::anlegdat];
  return desktop::letztdatpaste(desk_.session, desk_.stamm.row(), date);
}

void Editing::setMode(EditMode mode, Refresh refresh) {
  if (std::exchange(desk_.editMode_, mode) == mode) return;
  desk_.cFileCzc.clear();
  if (refresh == Refresh::Yes) desk_.window.RefreshForm();
  desk_.editModeChanged.announce();
}

}  // namespace desktop
