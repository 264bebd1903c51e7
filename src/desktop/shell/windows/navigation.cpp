#include "core/settings.h"
#include "customers/notes/rules/memo_texts.h"
#include "desktop/shell/windows/desktop.h"
#include "frame/contracts/customers.h"

namespace desktop {
namespace {

Condition branchFilter() {
  std::vector<qint64> branches;
  for (const QString& number : oSettingSeek(&Settings::FilFilter).split(',')) {
    if (!number.trimmed().isEmpty()) branches.push_back(number.toLongLong());
  }
  return branches.empty() ? Condition() : Stamm::stfil.in(branches);
}

bool isBirthday(QDate birth) {
  return birth.isValid() && birth.day() == today().day() && birth.month() == today().month();
}

}  // namespace

void Navigation::start(qint64 kd_nr, OrderRef order) {
  desk_.stamm.neworderset(Stamm::by_name);
  // Setting a filter goes to the first customer, which is read in vain when another one is sought right after. The
  // cursor is new: without a choice of branches there is nothing to set.
  if (const Condition branches = branchFilter(); branches.node()) desk_.stamm.setFilter(branches);
  greetingIsDue_ = kd_nr != 0;
  if (kd_nr == 0) kd_nr = oSettingSeek(&Settings::CustomerId);
  // A customer of the branches shown is found in one read. Another one is shown all the same; with none, the first.
  if (!desk_.stamm.locate(Stamm::kd_nr == kd_nr)) {
    if (const auto customer = desk_.session.find<Stamm>(Stamm::kd_nr == kd_nr)) {
      desk_.stamm.go(customer->recno());
    } else {
      desk_.stamm.first();
    }
  }
  arrive(order, !oSettings.KontoAufbau);
}

void Navigation::move(bool (AnyCursor::*step)() const) {
  if (desk_.stamm.eof() || !desk_.editing.checkexit()) return;
  const qint64 start = desk_.stamm.recno();
  if (!(desk_.stamm.*step)() && !desk_.stamm.go(start)) desk_.stamm.first();
  arrive({}, !oSettings.KontoAufbau);
  welcome();
}

bool Navigation::seek(qint64 kd_nr, OrderRef order) {
  if (!desk_.editing.checkexit()) return false;
  desk_.privacy.lift();
  const auto customer = desk_.session.find<Stamm>(Stamm::kd_nr == kd_nr && desk_.stamm.filter());
  if (!customer || !desk_.stamm.go(customer->recno())) return false;
  greetingIsDue_ = true;
  const bool found = arrive(order, true);
  welcome();
  return found || order.lf_nr == 0;
}

void Navigation::search(bool extended) {
  const auto chosen = desk_.opener.oappdoform(windows::findcustomer, {.extended = extended});
  if (!chosen) return;
  if (chosen->newclientplease) return desk_.records.newCustomer();
  seek(chosen->kd_nr, chosen->order);
}

bool Navigation::refreshform(OrderRef order, const std::optional<Saved>& saved) {
  if (desk_.editsCustomer() && !desk_.session.rows<Stamm>(Stamm::kd_nr == desk_.kd_nr()).exists()) {
    desk_.editing.abandon();
  }
  if (desk_.stamm.eof()) {
    desk_.stamm.first();
  } else {
    desk_.stamm.requery();
  }
  return arrive(order, false, saved);
}

bool Navigation::arrive(OrderRef order, bool remembers, const std::optional<Saved>& saved) {
  // What was saved is of no use when another customer is shown now.
  const bool sameCustomer = saved && saved->kd_nr == desk_.kd_nr();
  const bool found = desk_.tabs.load(order, sameCustomer ? &saved->orders : nullptr);
  if (remembers && !desk_.stamm.eof()) memoIsDue_ = desk_.editing.letztdatpaste();
  desk_.customerShown.announce();
  desk_.tabs.announceOrder(sameCustomer ? saved->booked : OrderRef());
  return found;
}

void Navigation::welcome() {
  if (std::exchange(memoIsDue_, false)) memoshow();
  if (std::exchange(greetingIsDue_, false) && isBirthday(desk_.stamm[Stamm::gebdat]))
    inform("Alles Gute zum Geburtstag");
}

void Navigation::memoshow() {
  if (oSettingSeek(&Settings::KontoAufbau)) return;
  const QString memopen = oSettingSeek(&Settings::memopen).trimmed();
  if (memopen == "1" || (memopen == "2" && customers::remarkLevel(desk_.stamm.record()) > 0))
    desk_.memoRequested.announce();
}

}  // namespace desktop
