/*
 * Keeps the groups of the phone book and their members, and turns a group into addressees for a
 * send. A group is a Telgrupp row, and Tellink rows tie customers to it by telgr_id and kd_nr.
 * Adding and renaming take the same lock, so that numbers and names are worked out from rows that
 * no other workstation is changing in these methods.
 */
#include "messaging/smsdesk/rules/phone_book.h"

namespace messaging {

QString nextGroupKey(const Session& session) {
  const auto last = session.rows<Telgrupp>().last();
  // Only the digits before the underscore count: "12_" gives "13_". With no group yet the first
  // key is "1_".
  return QString::number(last ? (*last)[Telgrupp::key].section('_', 0, 0).toInt() + 1 : 1) + '_';
}

Row<Telgrupp> addGroup(Session& session) {
  Transaction transaction{session};
  // Groups are numbered and named on one workstation at a time.
  transaction.lock(topicOf<Telgrupp>(), QString());
  // Counted under the lock, since the number goes into both the index and the visible name.
  const qint64 position = session.rows<Telgrupp>().count() + 1;
  Row<Telgrupp> group = session.insert<Telgrupp>(
      {Telgrupp::key.to(nextGroupKey(session)), Telgrupp::parent.to("0_"), Telgrupp::index.to(position),
       Telgrupp::text.to("neue Gruppe " + QString::number(position)), Telgrupp::image.to(1)});
  transaction.commit();
  return group;
}

bool renameGroup(Session& session, qint64 telgr_id, const QString& name) {
  Transaction transaction{session};
  transaction.lock(topicOf<Telgrupp>(), QString());
  const QString trimmed = name.trimmed();
  // The group itself is left out, so saving its unchanged name succeeds. Names are compared
  // trimmed, with case mattering.
  for (const Row<Telgrupp>& other : session.rows<Telgrupp>(Telgrupp::telgr_id != telgr_id).all()) {
    if (other[Telgrupp::text].trimmed() == trimmed) return false;
  }
  session.rows<Telgrupp>(Telgrupp::telgr_id == telgr_id).update({Telgrupp::text.to(trimmed)});
  transaction.commit();
  return true;
}

void removeGroup(Session& session, qint64 telgr_id) { session.rows<Telgrupp>(Telgrupp::telgr_id == telgr_id).remove(); }

void addMember(Session& session, qint64 telgr_id, const Row<Stamm>& customer) {
  session.insert<Tellink>({Tellink::telgr_id.to(telgr_id), Tellink::kd_nr.to(customer[Stamm::kd_nr]),
                           Tellink::name.to(customer[Stamm::name].trimmed()),
                           Tellink::vorname.to(customer[Stamm::vorname].trimmed())});
}

std::vector<Recipient> groupRecipients(const Session& session, qint64 telgr_id) {
  std::vector<Recipient> recipients;
  for (const Row<Tellink>& member : session.rows<Tellink>(Tellink::telgr_id == telgr_id).all()) {
    // The number comes from the customer and not from the link, so a number changed since the
    // customer joined the group is the one used.
    const auto customer = session.find<Stamm>(Stamm::kd_nr == member[Tellink::kd_nr]);
    if (!customer) continue;
    recipients.push_back({(member[Tellink::name] + ' ' + member[Tellink::vorname]).trimmed(),
                          (*customer)[Stamm::telefon1], member[Tellink::kd_nr]});
  }
  return recipients;
}

}  // namespace messaging
