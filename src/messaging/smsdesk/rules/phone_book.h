#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/messaging/telgrupp.h"

namespace messaging {

/// One addressee of the SMS desk.
struct Recipient {
  QString name;
  QString number;  // as stored, or normalised for a single customer
  qint64 kd_nr = 0;
};

/// The key after the last group in stored order: "4_" after a last group "3_".
QString nextGroupKey(const Session& session);
/// A new group at the top of the tree, named "neue Gruppe" and its place among all groups.
Row<Telgrupp> addGroup(Session& session);
/// False when another group has that name already.
bool renameGroup(Session& session, qint64 telgr_id, const QString& name);
void removeGroup(Session& session, qint64 telgr_id);

void addMember(Session& session, qint64 telgr_id, const Row<Stamm>& customer);
/// The members whose customers are still there, with the customer's mobile number as stored.
std::vector<Recipient> groupRecipients(const Session& session, qint64 telgr_id);

}  // namespace messaging
