/*
 * Enters a data source file as a mailing. The file is read and checked before the transaction
 * begins, so a refused one takes no lock and no letter. After that the next letter is drawn, the
 * register row is inserted, and the letter is appended to each customer found by number.
 */
#include "messaging/mailmerge/rules/mailing_register.h"

#include "core/paths.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/messaging/mailinfo.h"
#include "messaging/mailmerge/rules/data_source.h"

namespace messaging {

QString nextMailingLetter(const Session& session) {
  const auto last = session.rows<Mailinfo>().reversed().first();
  if (!last) return "A";
  // A last row with an empty letter counts as the character before "A", so "A" follows again. The
  // step goes by character code: after "Z" comes "[".
  const ushort code = (*last)[Mailinfo::mail].isEmpty() ? 'A' - 1 : (*last)[Mailinfo::mail].at(0).unicode();
  if (code >= 255) throw Refusal("Es ist kein Kennbuchstabe für ein weiteres Mailing frei.");
  return QString(QChar(code + 1));
}

RegisteredMailing registerMailing(Session& session, const QString& dataSource) {
  const Folder::Entry source = chosenTable(dataSource);
  const TablePtr table = dbaseStructure(source);
  const MarkedRows rows = readDbaseWithMarks(source, table);
  if (rows.rows.empty()) throw Refusal("no data");
  // Where a selection holds both the customer's and the order's number, `kd_nr_a` is the
  // customer's, so it is tried first.
  const FieldInfo* number = table->find("kd_nr_a") ? table->find("kd_nr_a") : table->find("kd_nr");
  if (!number) throw Refusal("wrong data");

  Transaction transaction(session);
  // Mailings are registered one at a time: each takes the next letter and adds it to the customers' marks.
  transaction.lock(topicOf<Mailinfo>(), QString());
  // The letter is read only under the lock; read earlier, two registrations could draw the same
  // one.
  RegisteredMailing mailing{nextMailingLetter(session), 0};
  Row<Mailinfo> entry;
  const QString fileName = lastNameOf(dataSource);
  // `mailstk` takes all rows of the file, also those whose customer is not found below.
  entry.assign({Mailinfo::mailtext.to(fileName), Mailinfo::maildatei.to(fileName), Mailinfo::maildatum.to(today()),
                Mailinfo::mail.to(mailing.letter), Mailinfo::mailstk.to(qint64(rows.rows.size())),
                Mailinfo::mailquelle.to(QDir::toNativeSeparators(dataSource))});
  session.insert(entry);
  for (const Record& row : rows.rows) {
    auto customer = session.find<Stamm>(Stamm::kd_nr == row.value(*number).toInt());
    if (!customer) continue;
    // A full mark loses the letter, as the field is cut to its width.
    customer->setValue(Stamm::mailkenn, (*customer)[Stamm::mailkenn].trimmed() + mailing.letter);
    session.update(*customer);
    ++mailing.marked;
  }
  transaction.commit();
  return mailing;
}

}  // namespace messaging
