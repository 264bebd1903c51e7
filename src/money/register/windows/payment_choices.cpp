/*
 * Supplies the payment dialog with its cashiers and payment kinds, both as list choices and as
 * panel buttons. The callers read staff and kinds once and pass them in, while the customer is
 * looked up here, because his record decides which kinds are locked or refused.
 */
#include "money/register/windows/payment_choices.h"

#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/tables/customers/stamm.h"
#include "frame/controls/employee_choice.h"

namespace money {
namespace {

using E = Employ;

QString nameOf(const Row<E>& employee) { return joinFilled({employee[E::em_name], employee[E::em_vorname]}); }

// An unknown or missing customer becomes an empty row, so callers can read fields without checking
// first.
Row<Stamm> customer(const Session& session, qint64 kd_nr) {
  return kd_nr > 0 ? session.find<Stamm>(Stamm::kd_nr == kd_nr).value_or(Row<Stamm>()) : Row<Stamm>();
}

}  // namespace

Rows<E> cashiers(const Session& session) { return employeesAt(session, oSettings.ShopNumber); }

Choices cashierChoices(const Rows<E>& staff) { return employeeChoices(staff); }

std::vector<ChoicePanel::Entry> cashierButtons(Rows<E> staff) {
  std::vector<ChoicePanel::Entry> entries;
  // The staff come by value, so this sorting leaves the caller's order alone.
  std::ranges::sort(staff, {}, &Row<E>::recno);
  for (const auto& employee : staff) entries.push_back({employee[E::em_kurz].trimmed(), nameOf(employee)});
  return entries;
}

QStringList paymentKindNames(const Rows<Zahlart>& kinds) {
  QStringList names;
  for (const auto& kind : kinds) names << kind[Zahlart::text].trimmed();
  names.removeDuplicates();
  return names;
}

std::vector<ChoicePanel::Entry> paymentKindButtons(const Session& session, const Rows<Zahlart>& kinds, qint64 kd_nr) {
  QStringList names = paymentKindNames(kinds);
  for (QString& name : names) {
    if (oSettings.UseOnlyECash == 1 && (name == "Maestro" || name == "Kreditkarte")) name = cardKind;
  }
  // Needed a second time: with e-cash only, Maestro and Kreditkarte have both just become cardKind
  // and would give two equal buttons.
  names.removeDuplicates();

  const Row<Stamm> payer = customer(session, kd_nr);
  QStringList locked;
  if ((isFirm("DORVANT") || oSettings.yolproject == 1) && payer[Stamm::cspkd_nr] != 0)
    locked = payer[Stamm::abbu] ? QStringList{"ZAHLSCHEIN"} : QStringList{"BANK", "ABBUCHER"};
  std::vector<ChoicePanel::Entry> entries;
  for (const QString& name : names) entries.push_back({name, {}, !locked.contains(name.toUpper())});
  return entries;
}

bool isTransferFormRefused(const Session& session, qint64 kd_nr, const QString& kind) {
  return isFirm("DORVANT") && sameText(kind, u"Zahlschein") && customer(session, kd_nr)[Stamm::abbu];
}

}  // namespace money
