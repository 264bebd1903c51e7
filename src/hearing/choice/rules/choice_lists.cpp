/*
 * Builds the conditions and value lists by which hearing aids and ear moulds are chosen. The
 * article fields in A are common to stock devices and catalogue rows, so one set of filter
 * conditions serves both tables. Kinds and models are normalised to capitals through a shared
 * helper, while suppliers and colours keep their stored spelling. The technical data come as lines
 * of text in a fixed order.
 */
#include "hearing/choice/rules/choice_lists.h"

#include "core/text.h"
#include "data/database.h"
#include "data/tables/hearing/hgfarben.h"

namespace hearing {
namespace {

using A = HearingAidArticle;

// Starts from an empty condition, which restricts nothing, and adds one comparison for each filled
// field. With only the supplier filled, kind and model stay open.
Condition narrowed(const ChoiceFilter& filter) {
  Condition condition;
  if (!filter.supplier.isEmpty()) condition &= A::hg_lief.is(filter.supplier.trimmed());
  if (!filter.kind.isEmpty()) condition &= A::hg_art.is(filter.kind.trimmed());
  if (!filter.model.isEmpty()) condition &= A::hg_model.is(filter.model.trimmed());
  return condition;
}

/// What the kinds and models of the stock are taken from: free devices for either ear.
Condition freeDevices(qint64 branch, const QString& supplier) {
  // Stricter than stockListCondition: the device must also have no sale date and an hgsite of 0 or
  // 3.
  return Hggeraet::filiale == branch && Hggeraet::hgsite.in({0, 3}) && Hggeraet::hg_vkdat.isEmpty() &&
         Hggeraet::hg_retour.is("auf Lager") && Hggeraet::retour.isEmpty() && A::hg_lief.is(supplier.trimmed());
}

// Trims and capitalises before comparing, so "ido " and "IDO" give one entry. Values of blanks
// only are dropped, and the result is sorted.
QStringList upperDistinct(const QStringList& values) {
  QStringList result;
  for (const QString& value : values) {
    const QString upper = value.trimmed().toUpper();
    if (!upper.isEmpty() && !result.contains(upper)) result << upper;
  }
  result.sort();
  return result;
}

}  // namespace

Condition stockListCondition(qint64 branch, const ChoiceFilter& filter) {
  return Hggeraet::hg_retour.is("auf Lager") && Hggeraet::retour.isEmpty() && Hggeraet::filiale == branch &&
         narrowed(filter);
}

Condition hearingAidCatalogueCondition(bool fullCatalogue, const ChoiceFilter& filter) {
  return Hgartik::katalog == fullCatalogue && narrowed(filter);
}

Condition earMouldCatalogueCondition(bool fullCatalogue) { return Otoartik::katalog == fullCatalogue; }

QStringList choiceSuppliers(const Session& session) {
  QStringList suppliers = session.rows<Hggeraet>().distinct(A::hg_lief);
  // Each query is distinct only within its own table, so a supplier found in both appears twice
  // until removeDuplicates. That compares the exact spelling; only the sort ignores case.
  suppliers << session.rows<Hgartik>().distinct(A::hg_lief);
  suppliers.removeAll("");
  suppliers.removeDuplicates();
  suppliers.sort(Qt::CaseInsensitive);
  return suppliers;
}

QStringList choiceKinds(const Session& session, qint64 branch, const QString& supplier) {
  // Only the stock half depends on the branch; the catalogue rows count for every branch.
  return upperDistinct(session.rows<Hggeraet>(freeDevices(branch, supplier)).distinct(A::hg_art) +
                       session.rows<Hgartik>(A::hg_lief.is(supplier.trimmed())).distinct(A::hg_art));
}

QStringList choiceModels(const Session& session, bool fromStock, qint64 branch, const ChoiceFilter& filter) {
  // The model in the filter is left out on purpose of the result: a model already chosen does not
  // shorten the list it was chosen from. Without a kind the empty condition leaves the other one
  // as it is.
  Condition kind = filter.kind.isEmpty() ? Condition() : A::hg_art.is(filter.kind.trimmed());
  if (fromStock)
    return upperDistinct(session.rows<Hggeraet>(freeDevices(branch, filter.supplier) && kind).distinct(A::hg_model));
  return upperDistinct(session.rows<Hgartik>(A::hg_lief.is(filter.supplier.trimmed()) && kind).distinct(A::hg_model));
}

QStringList modelColours(const Session& session, const QString& model) {
  // The table is optional, so its presence is checked before the query. A blank model also gives
  // no colours.
  if (!session.database().hasTable("hgfarben") || model.trimmed().isEmpty()) return {};
  QStringList colours = session.rows<Hgfarben>(Hgfarben::modell.is(model.trimmed())).distinct(Hgfarben::farbe);
  colours.removeAll("");
  colours.removeDuplicates();
  colours.sort();
  return colours;
}

QStringList technicalData(const Row<HearingAidArticle>& article) {
  const auto number = [&](const auto& field) { return QString::number(article[field]); };
  // These nine lines and the eight controls below make the 17 that describe the type. A line added
  // here moves the lines that follow it.
  QStringList lines{"HV Stärke: " + article[A::hvstarke].trimmed(),
                    "HV Typ   : " + article[A::hvtyp].trimmed(),
                    "KomfSt.  : " + article[A::komfst].trimmed(),
                    "max. AS  : " + number(A::maxas),
                    "max. VS  : " + number(A::maxvs),
                    "frq. von : " + number(A::frqvon),
                    "frq. bis : " + number(A::frqbis),
                    "Stromauf.: " + article[A::stromauf].trimmed(),
                    "programm.: " + article[A::programmie].trimmed()};
  const Field<HearingAidArticle, QString> controls[] = {A::steller1, A::steller2, A::steller3, A::steller4,
                                                        A::steller5, A::steller6, A::steller7, A::steller8};
  // The array counts from 0 and the label from 1, so steller1 becomes "Steller 1". The bound must
  // match the length of the array.
  for (int index = 0; index < 8; ++index) {
    lines << QString("Steller %1: %2").arg(index + 1).arg(article[controls[index]].trimmed());
  }
  return lines;
}

QStringList technicalData(const Row<Hggeraet>& device) {
  // The conversion to the shared article row selects the other overload; without it the function
  // would call itself. Five lines are added, 22 in all.
  return technicalData(Row<HearingAidArticle>(device))
         << "Hersteller ReNr: " + device[Hggeraet::herstrenr].trimmed()
         << "Gutschrift: " + device[Hggeraet::gsnr].trimmed() << "Frei 01  : " + device[Hggeraet::frei01].trimmed()
         << "Frei 02  : " + device[Hggeraet::frei02].trimmed() << "Frei 03  : " + device[Hggeraet::frei03].trimmed();
}

}  // namespace hearing
