#include "messaging/credit/rules/sms_credit.h"

#include "core/settings.h"
#include "data/tables/frame/memdat.h"

namespace messaging {
namespace {

/// Held inside a transaction, so that messages sent on two workstations at once are both counted off.
std::optional<Row<Memdat>> creditRow(const Session& session) { return session.rows<Memdat>().firstHeld(); }

/// The credit's row, held; it is made once, so the first change of a new shop locks the table's topic before it.
std::optional<Row<Memdat>> heldCreditRow(Transaction& transaction, const Session& session) {
  transaction.lock(topicOf<Memdat>(), QString());
  return creditRow(session);
}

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

int changeSmsCredit(Session& session, int units) {
  Transaction transaction{session};
  const std::optional<Row<Memdat>> row = heldCreditRow(transaction, session);
  const int left = storeCredit(session, row, creditOf(row) + units);
  transaction.commit();
  return left;
}

bool takeSmsCredit(Session& session, int units, int needed) {
  Transaction transaction{session};
  const std::optional<Row<Memdat>> row = heldCreditRow(transaction, session);
  if (creditOf(row) < needed) return false;
  storeCredit(session, row, creditOf(row) - units);
  transaction.commit();
  return true;
}

void storeTypedSmsCredit(Session& session, int shown, int typed) {
  if (typed != shown) changeSmsCredit(session, typed - shown);
}

void setSmsCredit(Session& session, int units) {
  Transaction transaction{session};
  storeCredit(session, heldCreditRow(transaction, session), units);
  transaction.commit();
}

}  // namespace messaging
