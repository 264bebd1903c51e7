/*
 * Fills, completes and looks up customers' records. The functions that take a cursor change its
 * current record and leave the saving to the caller; the others only read or derive a value. A new
 * customer starts with the shop's country, and his country code, post code and number later fill
 * in what can be told from them.
 */
#include "customers/record/rules/customer_record.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/linked_files.h"
#include "data/tables/optics/diagnosen.h"
#include "data/tables/suppliers/linkfiles.h"

namespace customers {
namespace {

constexpr size_t mostNamesakes = 200;
constexpr qint64 customersPerBranch = 100'000;

// A shop without a country gives two empty strings, so its new customers start without one.
std::pair<QString, QString> homeCountry() {
  switch (shopCountry()) {
    case Country::Austria: return {"AT", "Österreich"};
    case Country::Germany: return {"DE", "Deutschland"};
    case Country::Italy: return {"IT", "Italien"};
    case Country::Switzerland: return {"CH", "Schweiz"};
    case Country::None: break;
  }
  return {};
}

}  // namespace

void appendCustomer(const Cursor<Stamm>& stamm) {
  // A consent is the customer's: stored where it is given, or where the shop has set that new customers give it.
  const bool agreesToAll = oSettings.werbjaset.trimmed() == "1";
  const auto [code, name] = homeCountry();
  // The new record must be appended first, since `assign` writes to the record that the cursor
  // stands on.
  stamm.newappendblank();
  stamm.assign({Stamm::werbja.to(agreesToAll), Stamm::werbsms.to(agreesToAll), Stamm::werbmail.to(agreesToAll),
                Stamm::land.to(code), Stamm::staat.to(name)});
}

QString typedName(const QString& text) {
  qsizetype lead = 0;
  while (lead < text.size() && text[lead].isSpace()) ++lead;
  QString name = text.mid(lead);
  // Only the first letter changes: "van Dyk" becomes "Van Dyk".
  if (!name.isEmpty() && name[0].isLower()) name[0] = name[0].toUpper();
  return name;
}

Rows<Stamm> namesakes(const Session& session, const QString& surname, const QString& firstName) {
  // An empty name adds no condition, so with both empty the first customers of all are listed.
  Condition similar;
  if (!surname.isEmpty()) similar &= Stamm::name.beginsWith(surname);
  if (!firstName.isEmpty()) similar &= Stamm::vorname.beginsWith(firstName);

  Rows<Stamm> found;
  session.rows<Stamm>(similar).orderBy({Stamm::name, Stamm::vorname}).forEachRecord([&](const Record& row) {
    // Compared again here, so that the letter case counts whatever the query makes of it. Only
    // rows that pass count towards the limit.
    if (row[Stamm::name].startsWith(surname) && row[Stamm::vorname].startsWith(firstName)) found.emplace_back(row);
    return found.size() < mostNamesakes;
  });
  return found;
}

int genderOfSalutation(const QString& anrede) { return anrede.startsWith('H') ? 1 : anrede.startsWith('F') ? 2 : 0; }

QString countryOfPostCode(const QString& plz) {
  // Austria and Switzerland have four digits, Germany and Italy five: a length tells the home country from its
  // neighbours of the other length only, and of its own length it can only mean the home country.
  const qsizetype length = plz.trimmed().size();
  if (length == 4 && isCountry(Country::Austria)) return "AT";
  if (length == 5) return isCountry(Country::Italy) ? "IT" : "DE";
  return {};
}

std::optional<Row<Countries>> countryOfCode(const Session& session, const QString& code) {
  const QString typed = code.trimmed().toUpper();
  if (typed.size() != 2 && typed.size() != 3) return std::nullopt;
  // The length picks the column: "at" is sought as "AT" in `isoa2`, "aut" as "AUT" in `isoa3`.
  return session.find<Countries>(typed.size() == 2 ? Countries::isoa2.is(typed) : Countries::isoa3.is(typed));
}

void takeCountryCode(const Session& session, const Cursor<Stamm>& stamm) {
  if (stamm.eof()) return;
  // An unknown code leaves both fields as they were typed.
  if (const auto country = countryOfCode(session, stamm[Stamm::land]))
    stamm.set(Stamm::staat, (*country)[Countries::country]).set(Stamm::land, (*country)[Countries::isoa2]);
}

void completeCustomer(const Cursor<Stamm>& stamm) {
  if (stamm.eof()) return;
  // The branch is what stands before the last five digits: 1200045 belongs to branch 12. Number
  // 99999 gives 0 and 100000000 gives 1000; both are out of range and leave the branch empty.
  const qint64 branch = stamm[Stamm::kd_nr] / customersPerBranch;
  if (stamm[Stamm::stfil] == 0 && branch >= 1 && branch <= 999) stamm.set(Stamm::stfil, branch);
  const QString country = countryOfPostCode(stamm[Stamm::plz]);
  if (stamm[Stamm::land].isEmpty() && !country.isEmpty()) stamm.set(Stamm::land, country);
}

QString smsSearchKey(const QString& mobileNumber) {
  const QString digits = digitsOf(mobileNumber);
  if (digits.isEmpty()) return {};
  // The leading 0 gives way to the prefix: "0664 123" becomes "0043664123".
  return digits.startsWith('0') ? "0043" + digits.mid(1) : "0043+" + digits;
}

QString attachedFile(const Record& link) {
  const QString name = link[Linkfiles::linkfile].trimmed();
  // A row marked this way holds a complete path in `linkfile`; for the others `linkedFilePath`
  // finds the place.
  const bool isComplete = link[Linkfiles::pathfile].startsWith("fullpath(Curdir())", Qt::CaseInsensitive);
  try {
    const QString file = isComplete ? resolvePath(name) : linkedFilePath(name);
    const std::optional<Folder::Entry> attached = chosenFile(file);
    return attached && attached->folder.hasFile(attached->name) ? file : QString();
  } catch (const Error&) {
    // A name that leads out of the folder must not keep the customer from being shown.
    return {};
  }
}

QString photoFile(const Session& session, qint64 kd_nr) {
  const auto link = session.find<Linkfiles>(Linkfiles::kd_nr == kd_nr && Linkfiles::kurzname.is("Kundenbild"));
  return link ? attachedFile(*link) : QString();
}

QString describeIndications(const Session& session, const QString& codes, const QString& memo) {
  QStringList lines{"Indikationen:"};
  for (const Row<Diagnosen>& diagnosis : session.rows<Diagnosen>().all()) {
    const QString code = diagnosis[Diagnosen::kurzbez].trimmed();
    // A blank code must be skipped: every text contains the empty string, so its diagnosis would
    // be listed for each customer.
    if (!code.isEmpty() && codes.contains(code)) lines << diagnosis[Diagnosen::text].trimmed();
  }
  return (lines + QStringList{"", "Memo:", withUnixLineBreaks(memo)}).join('\n');
}

}  // namespace customers
