/*
 * Reads branch rows and copies the current branch into the global oSettings. The lookups by number
 * go through findBranch, and each caller decides what a missing row means: an empty row, a
 * fallback text or a false result. loadBranchSettings needs oSettings.ShopNumber to be set
 * beforehand, and filialefromnumber falls back on the Title it loads.
 */
#include "data/procedures/branches.h"

#include "core/settings.h"

namespace {

// Pairs each text setting with its column; loadBranchSettings walks this table, so a further text
// column needs only a new line here.
const std::pair<QString Settings::*, FieldOf<QString>> branchMembers[] = {
    {&Settings::kurzname, Filialen::kurzname},
    {&Settings::Title, Filialen::titel},
    {&Settings::name1, Filialen::name1},
    {&Settings::Name2, Filialen::name2},
    {&Settings::kontoname, Filialen::kontoname},
    {&Settings::Street, Filialen::strasse},
    {&Settings::PostCode, Filialen::plz},
    {&Settings::Location, Filialen::ort},
    {&Settings::Tel, Filialen::telefon},
    {&Settings::fax, Filialen::fax},
    {&Settings::email, Filialen::email},
    {&Settings::Bank1, Filialen::bank1},
    {&Settings::AccountNumber1, Filialen::ktnr1},
    {&Settings::BankNumber1, Filialen::blz1},
    {&Settings::Swift1, Filialen::swift1},
    {&Settings::Iban1, Filialen::iban1},
    {&Settings::Bank2, Filialen::bank2},
    {&Settings::AccountNumber2, Filialen::ktnr2},
    {&Settings::BankNumber2, Filialen::blz2},
    {&Settings::Swift2, Filialen::swift2},
    {&Settings::Iban2, Filialen::iban2},
    {&Settings::UIDNumber, Filialen::atunr},
    {&Settings::IKNumber, Filialen::iknr},
    {&Settings::HVNumber, Filialen::vpnr},
    {&Settings::HV2Number, Filialen::vpnr2},
    {&Settings::HV3Number, Filialen::vpnr3},
    {&Settings::DVRNumber, Filialen::dvrnr},
    {&Settings::VpAdrNumber, Filialen::vpadr},
    {&Settings::Area, Filialen::area},
};

}  // namespace

Rows<Filialen> branches(const Session& session) {
  // Branches without a short name are left out here, yet findBranch still returns them by number.
  return session.rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all();
}

std::optional<Row<Filialen>> findBranch(const Session& session, qint64 number) {
  return session.find<Filialen>(Filialen::fil_nr == number);
}

QString branchShortName(const Session& session, qint64 number) {
  return findBranch(session, number).value_or(Row<Filialen>())[Filialen::kurzname].trimmed();
}

QString filialefromnumber(const Session& session, qint64 number) {
  const auto branch = findBranch(session, number);
  // Both forms begin with a space, ready to follow other text. Title "Optik" and place "Wien" give
  // " Ihr Optik Team Wien"; an unknown number gives the current title and no place.
  if (!branch) return " Ihr " + oSettings.Title.trimmed() + " Team!";
  return " Ihr " + (*branch)[Filialen::titel].trimmed() + " Team " + (*branch)[Filialen::ort].trimmed();
}

bool loadBranchSettings(const Session& session) {
  const auto found = findBranch(session, oSettings.ShopNumber);
  // With no row found, the loop still runs on a default row and overwrites the earlier settings,
  // so false does not mean they were left unchanged.
  const Row<Filialen> branch = found.value_or(Row<Filialen>());
  for (const auto& [member, field] : branchMembers) oSettings.*member = branch.value(field).as<QString>().trimmed();
  // Kept out of the table because the column is a number and the setting a text: 3 becomes "3".
  oSettings.Bundesland = QString::number(branch[Filialen::bl]);
  return found.has_value();
}
