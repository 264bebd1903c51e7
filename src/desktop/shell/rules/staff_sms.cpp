/*
 * Words the SMS about a new customer or order and passes it to the messaging module, which keeps
 * it as owed until `finishStaffSms` or another send takes it up. Nothing is sent while the new
 * record is being stored.
 */
#include "desktop/shell/rules/staff_sms.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"

namespace desktop {

void oweStaffSms(Session& session, OrderKind created, const Row<Stamm>& customer) {
  // The kind's value minus one picks the text, so these entries must stay in the order of the
  // values of `OrderKind`.
  constexpr const char* events[] = {"Brille NEU", "Linse NEU", "Hörgerät NEU", "Kunde NEU"};
  if (!isFirm("KESTRANOVA")) return;
  // What is new has neither an amount nor a seller yet.
  const QString text = QString("%1 für %2 0 %3 Fil.%4 Vk.--")
                           .arg(QString(events[int(created) - 1]).toUpper(),
                                joinFilled({customer[Stamm::name], customer[Stamm::vorname]}), formatDate(today()),
                                QString::number(oSettings.ShopNumber));
  messaging::oweStaffSms(session, messaging::SmsService::Channel, text, QString("Hinweis „%1“").arg(text),
                         customer[Stamm::kd_nr]);
}

messaging::StaffSmsTold staffSmsTold() { return {"gespeichert ist, was neu ist", staffSmsLater}; }

void finishStaffSms(Session& session, const outbox::User& user) {
  messaging::sendStaffSms(session, messaging::SmsService::Channel, staffSmsTold(), user);
}

}  // namespace desktop
