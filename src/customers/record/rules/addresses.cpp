#include "customers/record/rules/addresses.h"

#include "core/text.h"
#include "data/database.h"
#include "data/one_record.h"

namespace customers {
namespace {

std::vector<Assignment> standardLines(const Row<Stamm>& customer) {
  return {Adress::zeile12.to(customer[Stamm::anrede]),
          Adress::zeile13.to(joinFilled({customer[Stamm::titel], customer[Stamm::vorname], customer[Stamm::name]})),
          Adress::zeile14.to(customer[Stamm::strasse].trimmed()),
          Adress::zeile15.to(joinFilled({customer[Stamm::plz], customer[Stamm::ort]}))};
}

}  // namespace

// Every number but 1 gives the lines of address 2. The arrays are static, so the reference stays
// valid.
const std::array<Field<Adress, QString>, 8>& addressLines(int address) {
  static constexpr std::array standard{Adress::zeile11, Adress::zeile12, Adress::zeile13, Adress::zeile14,
                                       Adress::zeile15, Adress::zeile16, Adress::zeile17, Adress::zeile18};
  static constexpr std::array own{Adress::zeile1, Adress::zeile2, Adress::zeile3, Adress::zeile4,
                                  Adress::zeile5, Adress::zeile6, Adress::zeile7, Adress::zeile8};
  return address == 1 ? standard : own;
}

Row<Adress> defaultAddresses(const Row<Stamm>& customer) {
  Row<Adress> row{Adress::kd_nr.to(customer[Stamm::kd_nr]), Adress::welche.to(1)};
  row.assign(standardLines(customer));
  return row;
}

void saveadress(Session& session, const Row<Stamm>& customer) {
  Transaction transaction{session};
  const auto rows = session.rows<Adress>(Adress::kd_nr == customer[Stamm::kd_nr]);
  const std::vector<Assignment> lines = standardLines(customer);
  if (rows.update(lines) == 0) {
    // A customer's addresses are made once: the one who makes them holds his number, and the other then finds them.
    holdRecordKey(transaction, defaultAddresses(customer));
    // The update is tried again because another workstation may have made the row while this one
    // waited for the key.
    if (rows.update(lines) == 0 && session.database().checkifsql("adress")) session.insert(defaultAddresses(customer));
  }
  transaction.commit();
}

}  // namespace customers
