/*
 * Works out which extras and colours a supplier's catalogue offers for one lens. The constructor
 * loads the combination rules of the lens into rules_, and later questions filter this copy
 * through rules(). Extras come from candidates, which reads the option table; deliverable applies
 * the rules to coatings and hard coats, and checkobdoppeltepflicht adds the effect of the choice
 * in the other slot. Colours pass from allColours through colours to cmdfill, which narrows them
 * to one option. When isExclusive_ is set, an option without an allowing rule is refused instead
 * of accepted.
 */
#include "optics/lenses/rules/extra_lists.h"

#include "core/text.h"

namespace optics {
namespace {

using namespace suppliers;
using C = Combination;

// A value other than these two allows a combination without demanding it.
const Condition forbidden = C::lieferok == "0";
const Condition mandatory = C::lieferok == "2";
// With wildcards in the first three positions, only the fourth, where the colours are looked up,
// still says anything.
const Condition aboutColourAlone =
    C::hstcodes1.beginsWith("*") && C::hstcodes2.beginsWith("*") && C::hstcodes3.beginsWith("*");
// Wildcards in all four positions refuse everything, which turns the other rules of the lens into
// a list of exceptions.
const Condition forbidsAll = forbidden && aboutColourAlone && C::hstcodes4.beginsWith("*");

/// The options that a rule names, without its wildcards.
QStringList namedCodes(const Row<C>& rule) {
  // Keeps the order of the positions, on which demandedBy relies. "A1", "*", "B2" and a blank give
  // A1 and B2.
  QStringList codes;
  for (const auto& position : {C::hstcodes1, C::hstcodes2, C::hstcodes3, C::hstcodes4}) {
    const QString code = rule[position].trimmed();
    if (!code.isEmpty() && !code.startsWith('*')) codes << code;
  }
  return codes;
}

// Serves as a sort key. The first position is left out because the compared rules belong to an
// option that is named there.
QString combinationText(const Row<C>& rule) {
  QStringList codes;
  for (const auto& position : {C::hstcodes2, C::hstcodes3, C::hstcodes4}) codes << rule[position].trimmed().remove('*');
  return codes.join(" - ").trimmed();
}

// Both "0" and an empty field count as not set.
Condition isSet(const FieldOf<QString>& flag) { return flag != "0" && flag.isFilled(); }

}  // namespace

ExtraLists::ExtraLists(const LensCatalogue& catalogue, const QString& lens, LensMaterial material)
    : catalogue_(catalogue), lens_(lens), material_(material), rules_(catalogue.rows<C>(C::hstcodegg.is(lens))) {
  // The first row of the table can refuse everything for all lenses. Its lens code is a wildcard,
  // so it has to be fetched from the catalogue apart from rules_. A rule of the lens itself has
  // the same effect.
  const auto first = catalogue.find<C>({});
  isExclusive_ = (first && (C::hstcodegg.beginsWith("*") && forbidsAll).matches(*first)) || !rules(forbidsAll).empty();
}

// Keeps the order of rules_, so the first match in the result is also the first in the catalogue's
// order.
Rows<C> ExtraLists::rules(const Condition& condition) const {
  Rows<C> found;
  std::ranges::copy_if(rules_, std::back_inserter(found), [&](const Rule& rule) { return condition.matches(rule); });
  return found;
}

std::vector<OfferedExtra> ExtraLists::candidates(const Condition& kind) const {
  // Without a stated material the extras are those for Kunstst; allColours passes the material on
  // as it is.
  const LensMaterial material = material_ == LensMaterial::Any ? LensMaterial::Kunstst : material_;
  // Sorts by folded name and then by code. Two options with the same name and code become one,
  // while the same name under two codes stays twice.
  std::map<std::pair<QString, QString>, OfferedExtra> byName;
  for (const auto& option : catalogue_.rows<Options>(kind && madeIn(material) && Options::bez.isFilled())) {
    const OfferedExtra extra{option[Options::bez].trimmed(), option[Options::hstcodes].trimmed()};
    byName.emplace(std::pair(folded(extra.name), extra.code), extra);
  }
  std::vector<OfferedExtra> sorted;
  for (const auto& entry : byName) sorted.push_back(entry.second);
  return sorted;
}

std::vector<OfferedExtra> ExtraLists::deliverable(const std::vector<OfferedExtra>& candidates) const {
  std::multimap<QString, OfferedExtra> byCombination;
  for (OfferedExtra extra : candidates) {
    const Rows<C> all = rules(C::hstcodes1.is(extra.code));
    const auto allowing = std::ranges::find_if(all, [](const Rule& rule) { return !forbidden.matches(rule); });
    // Without rules for the option isExclusive_ decides; with rules, at least one must not forbid
    // it. Past this line allowing can be dereferenced whenever there are rules.
    if (all.empty() ? isExclusive_ : allowing == all.end()) continue;
    extra.isMandatory = !all.empty() && mandatory.matches(*allowing);
    // An option with a single rule or none gets an empty key and so comes first. Equal keys keep
    // the order of insertion in a multimap, which preserves the sorting by name within them.
    byCombination.emplace(all.size() > 1 ? combinationText(*allowing) : QString(), extra);
  }
  std::vector<OfferedExtra> sorted;
  for (const auto& entry : byCombination) sorted.push_back(entry.second);
  return sorted;
}

std::vector<OfferedExtra> ExtraLists::offered(ExtraSlot slot) const {
  if (slot == ExtraSlot::Coating) return deliverable(candidates(isSet(Options::et)));
  // An option that is both a coating and a hard coat is offered as a coating, in agreement with
  // slotOf.
  if (slot == ExtraSlot::HardCoat) return deliverable(candidates(isSet(Options::hart) && !isSet(Options::et)));
  return candidates(!isSet(Options::et) && !isSet(Options::farbe) && !isSet(Options::hart));
}

std::vector<OfferedExtra> ExtraLists::checkobdoppeltepflicht(ExtraSlot slot, const QString& chosenInOtherSlot) const {
  const QStringList partners = demandedBy(chosenInOtherSlot);
  std::vector<OfferedExtra> demanded;
  // Partners that belong in this slot replace the whole offer: if hard coat H1 demands coating E2,
  // the coating slot offers E2 alone. Partners for other slots are ignored here.
  for (const QString& code : partners) {
    const auto option = catalogue_.find<Options>(Options::hstcodes.is(code));
    if (option && slotOf(*option) == slot) demanded.push_back({(*option)[Options::bez].trimmed(), code, true});
  }
  if (!demanded.empty()) return demanded;
  std::vector<OfferedExtra> extras = offered(slot);
  // Reached when nothing is demanded for this slot. An extra is dropped when one rule forbids it
  // together with the other choice.
  std::erase_if(extras, [&](const OfferedExtra& extra) { return forbidsTogether({extra.code, chosenInOtherSlot}); });
  return extras;
}

std::vector<OfferedColour> ExtraLists::allColours() const {
  std::map<QString, QString> optionNames;
  for (const auto& option : catalogue_.rows<Options>(madeIn(material_)))
    optionNames.emplace(option[Options::hstcodes].trimmed(), option[Options::bez].trimmed());

  std::map<QStringList, OfferedColour> byCode;
  for (const auto& row : catalogue_.rows<OptionsColor>(OptionsColor::bez.isFilled())) {
    const auto option = optionNames.find(row[OptionsColor::hstcodes].trimmed());
    // A colour whose option is not made in this material has no entry in the map and is left out.
    if (option == optionNames.end()) continue;
    // The first rule that names the option in fourth place decides whether the colour is marked as
    // mandatory.
    const Rows<C> ofOption = rules(C::hstcodes4.is(option->first));
    const OfferedColour colour{row[OptionsColor::hstcodef].trimmed(), row[OptionsColor::bez].trimmed(), option->first,
                               option->second, !ofOption.empty() && mandatory.matches(ofOption.front())};
    // The key sorts by colour code and merges rows that agree in code, option and name.
    byCode.emplace(QStringList{colour.code, colour.optionCode, colour.name}, colour);
  }
  std::vector<OfferedColour> sorted;
  for (const auto& entry : byCode) sorted.push_back(entry.second);
  return sorted;
}

std::vector<OfferedColour> ExtraLists::colours() const {
  std::vector<OfferedColour> all = allColours();
  std::erase_if(all, [this](const OfferedColour& colour) { return !checkifokay(colour.optionCode, colour.code); });
  return all;
}

std::vector<OfferedColour> ExtraLists::cmdfill(const QString& optionCode) const {
  // A lens without any rules of its own gets no colours here, although colours() may list some.
  if (rules_.empty()) return {};
  // Looks for rules about the colour's own code; those about its option have been weighed in
  // checkifokay.
  const auto has = [this](const Condition& verdict, const OfferedColour& colour) {
    return !rules(verdict && aboutColourAlone && C::hstcodes4.is(colour.code)).empty();
  };
  std::vector<OfferedColour> all = colours();
  // A blank option code lets every option through, but each needs a price for this lens.
  std::erase_if(all, [&](const OfferedColour& colour) {
    return (!isBlank(optionCode) && !sameText(colour.optionCode, optionCode)) ||
           !catalogue_.optionPrice(colour.optionCode, lens_);
  });
  // Comes after the filter by option and price, so a mandatory colour that was dropped there
  // doesn't push out the rest. If C2 alone is mandatory among C1, C2 and C3, only C2 stays.
  if (std::ranges::any_of(all, [&](const OfferedColour& colour) { return has(mandatory, colour); }))
    std::erase_if(all, [&](const OfferedColour& colour) { return !has(mandatory, colour); });
  return all;
}

bool ExtraLists::checkifokay(const QString& optionCode, const QString& colourCode) const {
  if (!catalogue_.find<Options>(Options::hstcodes.is(optionCode) && madeIn(material_))) return false;
  // The fourth position may hold either the option or the colour, so both are looked up.
  const Condition ofColour = C::hstcodes4.is(optionCode) || C::hstcodes4.is(colourCode);
  if (!rules(ofColour && forbidden && aboutColourAlone).empty()) return false;
  // A ban on the colour alone has already refused it. What is left passes, unless the lens is
  // exclusive, where a rule that doesn't forbid must name the option or colour.
  return !isExclusive_ || !rules(ofColour && !forbidden).empty();
}

QStringList ExtraLists::demandedBy(const QString& code) const {
  // Several mandatory rules are alternatives, of which none has to be taken.
  const Rows<C> demanding = rules(C::hstcodes1.is(code) && mandatory);
  // The first name is the demanding code itself and is cut off: a rule with A1, "*", B2 gives B2.
  return demanding.size() == 1 ? namedCodes(demanding.front()).mid(1) : QStringList();
}

bool ExtraLists::forbidsTogether(const QStringList& codes) const {
  return std::ranges::any_of(rules(forbidden), [&](const Rule& rule) {
    const QStringList named = namedCodes(rule);
    // A rule with a single name is no ban on a pair. For the codes E1 and H2, a rule naming just
    // these two applies, while one that also names C3 does not.
    return named.size() > 1 && std::ranges::all_of(named, [&](const QString& code) { return codes.contains(code); });
  });
}

// The order of the tests settles options with several flags: coating goes before hard coat and
// hard coat before colour.
ExtraSlot slotOf(const Row<Options>& option) {
  if (isSet(Options::et).matches(option)) return ExtraSlot::Coating;
  if (isSet(Options::hart).matches(option)) return ExtraSlot::HardCoat;
  return isSet(Options::farbe).matches(option) ? ExtraSlot::Colour : ExtraSlot::Surcharge1;
}

}  // namespace optics
