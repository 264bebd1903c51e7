#include "messaging/credit/rules/sms_credit.h"

#include "core/settings.h"
#include "data/tables/frame/memdat.h"

namespace messaging {
namespace {

/// Held inside a transaction, so that messages sent on two workstations at once are both counted off.
std::optional<Row<Memdat>> creditRow(const Session& session) { return session.rows<Memdat>().firstHeld(); }

int creditOf(const std::optional<Row<Memdat>>& row) { return row ? (*row)[Memdat::imw].trimmed().toInt() : 0; }

int storeCredit(Session& session, std::optional<Row<Memdat>> row, int credit) {
  if (row) {
    row->set(Memdat::imw, QString::number(credit));
    session.update(*row);
  } else {
    session.insert<Memdat>({Memdat::imw.to(QString::number(credit))});
  }
  oSettings.SMSCnt = credit;
  return credit;
}

}  // namespace

int smsCredit(const Session& session) { return creditOf(creditRow(session)); }

int lowerSmsCredit(Session& session, int units) {
  Transaction transaction{session};
  // The credit's row is made once.
  transaction.lock("memdat", QString());
  const std::optional<Row<Memdat>> row = creditRow(session);
  const int left = storeCredit(session, row, creditOf(row) - units);
  transaction.commit();
  return left;
}

void setSmsCredit(Session& session, int units) {
  Transaction transaction{session};
  transaction.lock("memdat", QString());
  storeCredit(session, creditRow(session), units);
  transaction.commit();
}

}  // namespace messaging
