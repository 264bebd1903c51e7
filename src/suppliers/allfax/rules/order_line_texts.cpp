/*
 * Turns an order record into the texts that stand for it on desk, card and fax: lineLook picks a
 * set of small functions by order table at compile time. These functions capture nothing, so a
 * look can be kept and applied to many records. Values pass from the record through trimming and,
 * for measures, the shop's decimal separator into captioned details, while filled and joinFilled
 * drop what is blank. Ear moulds and hearing aids hold both sides in one line, so their article,
 * side, pieces and details are built from the ordered sides alone.
 */
#include "suppliers/allfax/rules/order_line_texts.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/orders/ear_mould_order_fields.h"

namespace suppliers {
namespace {

/// "Cyl -0,75": a line of a sheet or a card breaks between the values, never after a caption.
QString captioned(const QString& caption, const QString& text) { return caption + QChar::Nbsp + text; }

// Gives "R+L" for both sides and an empty text for none, so a line without an ordered side shows
// no side at all.
QString sides(bool right, bool left) { return right && left ? "R+L" : right ? "R" : left ? "L" : ""; }

// The long form heads a side's details; the short "R" and "L" of sides serve the side column.
QString sideCaption(Side side) { return side == Side::Right ? "Rechts" : "Links"; }

/// Filled details only, their values trimmed.
std::vector<Detail> filled(const std::vector<Detail>& details) {
  // A caption goes together with its blank value, so callers can list all the details they know
  // without testing them first. A value of spaces counts as blank, and the order of the rest is
  // kept.
  std::vector<Detail> kept;
  for (const auto& [caption, text] : details) {
    if (!text.trimmed().isEmpty()) kept.push_back({caption, text.trimmed()});
  }
  return kept;
}

// The plain space between the parts is where a line may break; inside a part, captioned has put a
// non-breaking one. Blank values must be gone already, or their captions would stand alone.
QString joinedDetails(const std::vector<Detail>& details) {
  QStringList parts;
  for (const auto& [caption, text] : details) parts << captioned(caption, text);
  return parts.join(' ');
}

/// A value stored as text, such as a power "-2.50", with the shop's decimal separator.
QString shopText(const Record& line, const FieldInfo& field) { return withShopSeparator(line.value(field).toText()); }

/// The powers and measures of a contact lens, as the desk's list shows them.
std::vector<Detail> contactLensPowers(const Record& r) {
  // Read ahead of the list because the degree sign is added to it: "180" becomes "180°", but an
  // empty axis must stay empty, since a lone "°" would pass filled as a value.
  const QString axis = r.value(Cfax::ax).toText().trimmed();
  // The up to four base curves share one caption, joined by " / " with the blank ones skipped. For
  // sta "-2.50", cyl "-0.75" and ax "180" the result is Sph "-2,50", Cyl "-0,75" and Achse "180°",
  // with BC, Add and Ø left out.
  return filled({{"BC", joinFilled({shopText(r, Cfax::bas1), shopText(r, Cfax::bas2), shopText(r, Cfax::bas3),
                                    shopText(r, Cfax::bas4)},
                                   " / ")},
                 {"Sph", shopText(r, Cfax::sta)},
                 {"Cyl", shopText(r, Cfax::cyl)},
                 {"Achse", axis.isEmpty() ? QString() : axis + "°"},
                 {"Add", shopText(r, Cfax::add)},
                 {"Ø", shopText(r, Cfax::dur)}});
}

/// The options of an ear mould as the fax names them.
const std::pair<const char*, Field<Otofax, QString> LaboratoryFields::*> earMouldOptions[] = {
    {"System", &LaboratoryFields::system},
    {"Form", &LaboratoryFields::form},
    {"Material", &LaboratoryFields::material},
    {"Farbe", &LaboratoryFields::colour},
    {"Zusatz", &LaboratoryFields::additions},
    {"Vent", &LaboratoryFields::vent},
    {"Horn", &LaboratoryFields::horn},
    {"Oberfläche", &LaboratoryFields::surface},
    {"Zapfen", &LaboratoryFields::canalPart},
    {"Cerumenschutz", &LaboratoryFields::waxGuard},
    {"Schallzuführung", &LaboratoryFields::soundDelivery},
    {"Glitter", &LaboratoryFields::glitter},
    {"Muster", &LaboratoryFields::pattern},
    {"Hörer", &LaboratoryFields::receiver}};

// Tells whether the line orders a mould for this ear. Fields of the other ear may still be filled,
// so the article, the pieces and the details all ask here before they read a side.
bool earOrdered(const Record& r, Side side) { return r.value(laboratoryFields(side).ordered).toBool(); }

/// "Nr. OTR05241001 · 1 Stück · System HdO · Form Ring · … · Bemerkung …": one ear mould as its maker needs it.
QString earMouldSpecification(const Record& r, const LaboratoryFields& side) {
  QStringList parts;
  const QString id = r.value(side.number).toText().trimmed();
  if (!id.isEmpty()) parts << captioned("Nr.", id);
  const QString unit = r.value(side.unit).toText().trimmed();
  // The count takes the caption's place, so that "2 Stück" does not break either. This part is
  // added without a test, which keeps the specification from being empty even when nothing else is
  // filled in.
  parts << captioned(r.value(side.count).toText(), unit.isEmpty() ? QString("Stück") : unit);
  // The table holds pointers to members, so the same captions and order serve both ears:
  // side.*field picks the field of the ear that was passed in. A vent stored as "1.4 mm" reads
  // "Vent 1,4 mm".
  for (const auto& [caption, field] : earMouldOptions) {
    const QString text = r.value(side.*field).toText().trimmed();
    if (!text.isEmpty()) parts << captioned(caption, withShopSeparator(text));
  }
  const QString remark = r.value(side.remark).toText().trimmed();
  if (!remark.isEmpty()) parts << captioned("Bemerkung", remark);
  return joinFilled(parts, " · ");
}

/// The fields of one hearing aid of a hearing-aid order line.
struct HearingAidSide {
  // Decides whether the side counts; the description and the parts below may be filled for a side
  // that is not ordered.
  Field<Hgfax, bool> ordered;
  // Names the aid in the article text; the parts go into the details instead.
  Field<Hgfax, QString> description;
  // Captions with their fields, in the order in which the details print them.
  std::vector<std::pair<const char*, Field<Hgfax, QString>>> parts;
};

// Right comes before left, and the order matters: the details pick their entry with int(side), so
// the positions must agree with the values of Side. The article text walks the array itself and so
// names the right aid first.
const HearingAidSide hearingAidSides[] = {{Hgfax::hg_re,
                                           Hgfax::txtbez_r,
                                           {{"Art", Hgfax::hg_art_r},
                                            {"Marke", Hgfax::hg_marke_r},
                                            {"Modell", Hgfax::hg_model_r},
                                            {"Bezeichnung", Hgfax::hg_bez_r},
                                            {"Batterie", Hgfax::hg_batt_r}}},
                                          {Hgfax::hg_li,
                                           Hgfax::txtbez_l,
                                           {{"Art", Hgfax::hg_art_l},
                                            {"Marke", Hgfax::hg_marke_l},
                                            {"Modell", Hgfax::hg_model_l},
                                            {"Bezeichnung", Hgfax::hg_bez_l},
                                            {"Batterie", Hgfax::hg_batt_l}}}};

}  // namespace

// A frame line stands for one frame, so its pieces are the fixed "1" instead of a field. No
// details are set, which leaves the default that returns an empty list.
template <>
LineLook lineLook<Fsfax>() {
  return {[](const Record& r) {
            return joinFilled({r.value(Fsfax::unfirm_nam).toText(), r.value(Fsfax::fa_modell).toText(),
                               r.value(Fsfax::fa_farbe).toText(), r.value(Fsfax::fa_grosse).toText()});
          },
          [](const Record& r) { return QString("Fassung %1").arg(r.value(Fsfax::fassung).toText()); },
          [](const Record&) { return QString("1"); },
          [](const Record& r) { return r.value(Fsfax::kommision).toText(); }};
}

// Merchandise belongs to no side, hence the empty side text. As with frames, the details keep
// their empty default.
template <>
LineLook lineLook<Hfax>() {
  return {[](const Record& r) {
            return joinFilled({r.value(Hfax::artikel).toText(), r.value(Hfax::bez).toText()});
          },
          [](const Record&) { return QString(); }, [](const Record& r) { return r.value(Hfax::stk).toText(); },
          [](const Record& r) { return r.value(Hfax::kommision).toText(); }};
}

template <>
LineLook lineLook<Cfax>() {
  // The powers are part of the article, so they also show where the details are not printed; the
  // details below leave them out. The first four functions are given here and the details set
  // afterwards, replacing the default.
  LineLook look{[](const Record& r) {
                  return joinFilled(
                      {r.value(Cfax::typ).toText(), r.value(Cfax::bez).toText(), joinedDetails(contactLensPowers(r))});
                },
                [](const Record& r) { return r.value(Cfax::seite).toText(); },
                [](const Record& r) {
                  // The unit follows the number, as in "6 Stück"; a missing unit leaves the bare
                  // number.
                  return joinFilled({r.value(Cfax::stk).toText(), r.value(Cfax::einheit).toText()});
                },
                [](const Record& r) { return r.value(Cfax::kommision).toText(); }};
  look.details = [](const Record& r) {
    // The base of the prism may be an angle or a word. toInt reports success for whole numbers
    // alone, so "90" becomes "90°", while a word or an empty text stays as it is.
    QString base = shopText(r, Cfax::priba).trimmed();
    bool degrees = false;
    base.toInt(&degrees);
    if (degrees) base += "°";
    // Prism and base form one detail: "1.5" with "90" reads "1,5 Basis 90°". The word "Basis" is
    // put in front of a base that is there, as it would otherwise stand as a value and keep an
    // empty prism in the list.
    return filled({{"Exzentrizität", joinFilled({shopText(r, Cfax::exc), shopText(r, Cfax::exc2),
                                                 shopText(r, Cfax::exc3), shopText(r, Cfax::exc4)},
                                                " / ")},
                   {"Prisma", joinFilled({shopText(r, Cfax::prisma), base.isEmpty() ? QString() : "Basis " + base})},
                   {"Nahzone", shopText(r, Cfax::nth)},
                   {"Material", r.value(Cfax::mat).toText()},
                   {"Farbe", r.value(Cfax::farbe).toText()},
                   {"Hersteller", r.value(Cfax::erz).toText()},
                   {"Text", r.value(Cfax::cfaxmem).toText()}});
  };
  return look;
}

// The two ears are read through laboratoryFields, which gives the fields of the side asked for, so
// the same code describes one mould or both: "HdO / IdO" when both are ordered.
template <>
LineLook lineLook<Otofax>() {
  LineLook look{[](const Record& r) {
                  QStringList described;
                  for (const Side side : bothSides) {
                    if (earOrdered(r, side)) described << r.value(laboratoryFields(side).description).toText();
                  }
                  return joinFilled(described, " / ");
                },
                [](const Record& r) { return sides(earOrdered(r, Side::Right), earOrdered(r, Side::Left)); },
                [](const Record& r) {
                  // Adds the counts of the ordered ears, whatever their units: "1 Paar" right and
                  // 1 piece left make 2. A count left in the fields of an ear that is not ordered
                  // is passed over.
                  int pieces = 0;
                  for (const Side side : bothSides) {
                    if (earOrdered(r, side)) pieces += r.value(laboratoryFields(side).count).toDecimal().toInt();
                  }
                  return QString::number(pieces);
                },
                [](const Record& r) {
                  return joinFilled({r.value(Otofax::kommision).toText(), r.value(Otofax::otovorname).toText()});
                }};
  look.details = [](const Record& r) {
    // An entry for each ordered ear, with the whole specification as its value. It needs no
    // filled, because the specification holds at least the count part.
    std::vector<Detail> details;
    for (const Side side : bothSides) {
      if (earOrdered(r, side)) details.push_back({sideCaption(side), earMouldSpecification(r, laboratoryFields(side))});
    }
    return details;
  };
  return look;
}

// Unlike an ear mould, a hearing aid has no count of its own here: the pieces are the number of
// ordered sides, so 0, 1 or 2.
template <>
LineLook lineLook<Hgfax>() {
  LineLook look{[](const Record& r) {
                  QStringList described;
                  for (const HearingAidSide& side : hearingAidSides) {
                    if (r.value(side.ordered).toBool()) described << r.value(side.description).toText();
                  }
                  return joinFilled(described, " / ");
                },
                [](const Record& r) { return sides(r.value(Hgfax::hg_re).toBool(), r.value(Hgfax::hg_li).toBool()); },
                [](const Record& r) {
                  return QString::number(int(r.value(Hgfax::hg_re).toBool()) + int(r.value(Hgfax::hg_li).toBool()));
                },
                [](const Record& r) { return r.value(Hgfax::kommision).toText(); }};
  look.details = [](const Record& r) {
    std::vector<Detail> details;
    for (const Side side : bothSides) {
      // The index relies on the array standing in the order of Side's values.
      const HearingAidSide& aid = hearingAidSides[int(side)];
      if (!r.value(aid.ordered).toBool()) continue;
      QStringList parts;
      for (const auto& [caption, field] : aid.parts) {
        const QString text = r.value(field).toText().trimmed();
        if (!text.isEmpty()) parts << captioned(caption, text);
      }
      details.push_back({sideCaption(side), joinFilled(parts, " · ")});
    }
    // An ordered aid without any filled part has an empty text here, and filled drops it together
    // with its "Rechts" or "Links". The article and side texts still name it.
    return filled(details);
  };
  return look;
}

}  // namespace suppliers
