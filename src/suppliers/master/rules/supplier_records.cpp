/*
 * Keeps the supplier table in order: it carries older data over to the present fields and tables,
 * and adds suppliers and their branch rows. Whatever checks first and then inserts does so under a
 * lock within a transaction, so that two workstations cannot both find a row missing and both add
 * it.
 */
#include "suppliers/master/rules/supplier_records.h"

#include "core/error.h"
#include "data/current_branch.h"
#include "data/tables/suppliers/vertreter.h"

namespace suppliers {

// A group without an older flag has nothing to carry over, and tidySuppliers passes over it.
const std::vector<GoodsGroup>& goodsGroups() {
  static const std::vector<GoodsGroup> groups{{"Fassung", "Fassungen", Firmen::lager, Firmen::fassung},
                                              {"Sobri", "Sonnenbrillen", Firmen::slager, Firmen::sobri},
                                              {"Gläser", "Brillengläser", Firmen::glaeser},
                                              {"Linsen", "Kontaktlinsen", Firmen::clager, Firmen::linse},
                                              {"Pflege", "Pflegemittel", Firmen::plager, Firmen::pflege},
                                              {"Handel", "Handelsware", Firmen::handel},
                                              {"Schmuck", "Schmuck", Firmen::smlager, Firmen::schmuck},
                                              {"Uhren", "Uhren", Firmen::uhlager, Firmen::uhren},
                                              {"Hörgerät", "Hörgeräte", Firmen::hggeraet, Firmen::hoer},
                                              {"OTO", "Otoplastik", Firmen::otoartik, Firmen::otoplast},
                                              {"Handwerker", "Handwerker", Firmen::handwerker, {}, false},
                                              {"Andere", "Andere", Firmen::andere, {}, false}};
  return groups;
}

void tidySuppliers(Session& session) {
  Transaction transaction{session};
  session.rows<Firmen>(Firmen::kurzname.isEmpty()).remove();
  for (const GoodsGroup& group : goodsGroups()) {
    // Setting the older flag to false in the same update makes a repeated run harmless: a supplier
    // with fassung set gets lager set and is not matched again. A present flag that is already set
    // stays set.
    if (group.olderFlag)
      session.rows<Firmen>(*group.olderFlag == true).update({group.flag.to(true), group.olderFlag->to(false)});
  }
  transaction.commit();
}

void convertOlderContacts(Session& session) {
  const std::pair<QString, FieldInfo> movedFields[]{{"referent", Vertreter::vname},
                                                    {"kopepos", Vertreter::vpos},
                                                    {"kopetel", Vertreter::vtelefon},
                                                    {"komail", Vertreter::vemail},
                                                    {"konotiz", Vertreter::vlinien}};
  Transaction transaction{session};
  transaction.lock(topicOf<Vertreter>(), QString());
  // Tested only after the lock is held, since another workstation may have finished the conversion
  // meanwhile. Nothing has been written when it returns here.
  if (session.rows<Vertreter>().exists()) return;
  for (const Row<Firmen>& supplier : session.rows<Firmen>().all()) {
    for (const char* slot : {"", "2", "3", "4"}) {
      Row<Vertreter> contact;
      // The slot is appended to the older field name, so "2" reads "referent2", "kopepos2" and so
      // on.
      for (const auto& [older, field] : movedFields) contact.setValue(field, supplier.value(older + slot));
      // The short name is added only after the test. Set earlier, it would make even a blank
      // contact count as changed.
      if (contact.isChanged()) session.insert(contact.set(Vertreter::kurzname, supplier[Firmen::kurzname]));
    }
  }
  transaction.commit();
}

// The name is checked and stored trimmed. Lookup and numbering both happen under the lock: with 41
// as the highest lfd_nr, the new supplier gets 42. The returned row is the one that insert gave
// back.
Row<Firmen> addSupplier(Session& session, Row<Firmen> supplier) {
  const QString name = supplier[Firmen::kurzname].trimmed();
  if (name.isEmpty()) throw Refusal("Bitte einen Kurznamen eingeben.");
  Transaction transaction{session};
  // Suppliers are added one workstation at a time, so that a name and a running number are given once.
  transaction.lock(topicOf<Firmen>(), QString());
  if (session.find<Firmen>(Firmen::kurzname.is(name)))
    throw Refusal(QString("Den Lieferanten %1 gibt es bereits.").arg(name));
  supplier.set(Firmen::kurzname, name).set(Firmen::lfd_nr, session.rows<Firmen>().max(Firmen::lfd_nr) + 1);
  supplier = session.insert(supplier);
  transaction.commit();
  return supplier;
}

Row<Firmfil> branchRowOf(Session& session, const QString& supplier) {
  const auto find = [&] {
    return session.find<Firmfil>(Firmfil::kurzname.is(supplier) && Firmfil::filiale == currentBranch());
  };
  // The first search takes no lock, which keeps the usual case of an existing row cheap.
  auto row = find();
  if (row) return *row;
  Transaction transaction{session};
  // The key covers one supplier in one branch, such as "ALPENGLAS/1", so other suppliers are not
  // held up. Trimming and capitals bring different spellings to the same lock.
  transaction.lock(topicOf<Firmfil>(), QString("%1/%2").arg(supplier.trimmed().toUpper()).arg(currentBranch()));
  // Searched again because the row may have been added between the first search and the lock.
  row = find();
  if (!row) row = session.insert(Row<Firmfil>{Firmfil::filiale.to(currentBranch()), Firmfil::kurzname.to(supplier)});
  transaction.commit();
  return *row;
}

}  // namespace suppliers
