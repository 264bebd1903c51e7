/*
 * Tops up the Letztdat rows of a branch to a fixed number, and copies the Filialen row of the
 * current branch into the global oSettings. The copying finds its row by oSettings.ShopNumber,
 * which must therefore be set before loadBranchSettings() is called.
 */
#include "data/installation/branches.h"

#include "core/settings.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/frame/filialen.h"

namespace {

constexpr int recentCustomersPerBranch = 20;

}  // namespace

void prepareBranch(Session& session, qint64 fil_nr) {
  Transaction transaction{session};
  const qint64 places = session.rows<Letztdat>(Letztdat::filiale == fil_nr).count();
  // Counts on from the rows already there: with 17, three are added; with 20 or more, none. A
  // repeated call thus adds nothing.
  for (qint64 place = places; place < recentCustomersPerBranch; ++place) {
    session.insert(Row<Letztdat>{Letztdat::filiale.to(fil_nr)});
  }
  transaction.commit();
}

bool loadBranchSettings(const Session& session) {
  using F = Filialen;
  using S = Settings;
  // Fields are held as plain FieldInfo, so that those of different value types fit into one array.
  const std::pair<QString Settings::*, FieldInfo> members[] = {
      {&S::kurzname, F::kurzname},    {&S::Title, F::titel},
      {&S::name1, F::name1},          {&S::Name2, F::name2},
      {&S::kontoname, F::kontoname},  {&S::Street, F::strasse},
      {&S::PostCode, F::plz},         {&S::Location, F::ort},
      {&S::Tel, F::telefon},          {&S::fax, F::fax},
      {&S::email, F::email},          {&S::Bank1, F::bank1},
      {&S::AccountNumber1, F::ktnr1}, {&S::BankNumber1, F::blz1},
      {&S::Swift1, F::swift1},        {&S::Iban1, F::iban1},
      {&S::Bank2, F::bank2},          {&S::AccountNumber2, F::ktnr2},
      {&S::BankNumber2, F::blz2},     {&S::Swift2, F::swift2},
      {&S::Iban2, F::iban2},          {&S::UIDNumber, F::atunr},
      {&S::IKNumber, F::iknr},        {&S::HVNumber, F::vpnr},
      {&S::HV2Number, F::vpnr2},      {&S::HV3Number, F::vpnr3},
      {&S::DVRNumber, F::dvrnr},      {&S::VpAdrNumber, F::vpadr},
      {&S::Bundesland, F::bl},        {&S::Area, F::area}};
  const auto branch = session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber);
  for (const auto& [member, field] : members) {
    // Without a row for the branch, each listed setting is emptied, so that no value of a branch
    // loaded earlier remains.
    oSettings.*member = branch ? branch->value(field).toText().trimmed() : QString();
  }
  return branch.has_value();
}
