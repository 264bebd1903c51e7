#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

constexpr const char* captions[] = {"Linsenart",
                                    "Bezeichnung",
                                    "Lieferant",
                                    "Erzeuger",
                                    "Gruppe",
                                    "Produktfamilie",
                                    "Einheit",
                                    "Stk.",
                                    "Preis",
                                    "bas 1",
                                    "bas 2",
                                    "bas 3",
                                    "bas 4",
                                    "sph",
                                    "cyl",
                                    "ax",
                                    "add",
                                    "visus",
                                    "dm",
                                    "exc.",
                                    "exc. 2",
                                    "exc. 3",
                                    "exc. 4",
                                    "Material",
                                    "Farbe",
                                    "Stab.",
                                    "Prismenbasis",
                                    "Nahteil",
                                    "Charge",
                                    "Verfall",
                                    "Bemerkung intern",
                                    "Bemerkung extern"};

/// The fields of one side of a session, in the order of the captions.
std::vector<FieldInfo> sessionFields(Side side) {
  const SessionLensFields& l = sessionLens(side);
  const SessionSideFields& s = sessionSide(side);
  return {l.kind,           l.description,   l.supplier,      l.maker,         l.group,         l.article,
          l.unit,           l.quantity,      l.price,         l.baseCurve,     l.baseCurve2,    l.baseCurve3,
          l.baseCurve4,     l.power,         l.cylinder,      l.axis,          l.addition,      l.acuity,
          l.diameter,       l.eccentricity,  l.eccentricity2, l.eccentricity3, l.eccentricity4, l.material,
          l.colour,         l.prism,         l.prismBase,     l.nearPart,      s.batch,         s.expiry,
          s.internalRemark, s.supplierRemark};
}

/// The same of an order.
std::vector<FieldInfo> orderFields(Side side) {
  const ContactLensFields& l = contactLensFields(side);
  return {l.kind,         l.description,  l.supplier,      l.maker,         l.group,         l.article,
          l.unit,         l.quantity,     l.amount,        l.baseCurve,     l.baseCurve2,    l.baseCurve3,
          l.baseCurve4,   l.power,        l.cylinder,      l.axis,          l.addition,      l.acuity,
          l.diameter,     l.eccentricity, l.eccentricity2, l.eccentricity3, l.eccentricity4, l.material,
          l.colour,       l.prism,        l.articlePrism,  l.nearPart,      l.batch,         l.expiry,
          l.internalMemo, l.supplierMemo};
}

/// The lens values of both sides that are numbers kept as text: curves, powers, diameter, eccentricities, prism.
std::vector<FieldInfo> lensNumbers(std::vector<FieldInfo> (*fieldsOf)(Side)) {
  std::vector<FieldInfo> numbers;
  for (const Side side : bothSides) {
    const std::vector<FieldInfo> fields = fieldsOf(side);
    for (const size_t at : {9, 10, 11, 12, 13, 14, 16, 18, 19, 20, 21, 22, 25}) numbers.push_back(fields[at]);
  }
  return numbers;
}

/// All values of the two lenses of a session or of a contact-lens order, with their special options, and for a
/// session the marks of the definitive lenses.
class LensDataWindow : public Form {
 public:
  explicit LensDataWindow(const windows::LensDataArguments& arguments)
      : Form({.name = "wClErweitert", .caption = "Kontaktlinsendaten", .modal = true}),
        ofSession_(arguments.lf_nr == 0),
        lenses_(ofSession_ ? AnyCursor(session().fileselect<Prtanpday>())
                           : AnyCursor(session().fileselect<Cauftrag>())),
        options_(ofSession_ ? AnyCursor(session().fileselect<Soparaprt>())
                            : AnyCursor(session().fileselect<Soparacl>())),
        key_(ofSession_ ? arguments.anpday_nr.trimmed().toLongLong() : arguments.lf_nr) {
    const bool found = ofSession_ ? lenses_.locate(Prtanpday::anpday_nr == arguments.anpday_nr.trimmed())
                                  : lenses_.locate(Cauftrag::lf_nr == arguments.lf_nr);
    if (!found) lenses_.goEof();
    setMainTable(lenses_);
    options_.setFilter(ofSession_ ? Condition(Soparaprt::anpday_nr == key_) : Condition(Soparacl::lf_nr == key_));
    std::vector<std::vector<ui::Item>> halves[2] = {{{"", "Rechts", "Links"}}, {{"", "Rechts", "Links"}}};
    const auto fieldsOf = ofSession_ ? sessionFields : orderFields;
    const std::vector<FieldInfo> right = fieldsOf(Side::Right);
    const std::vector<FieldInfo> left = fieldsOf(Side::Left);
    const std::vector<FieldInfo> numbers = lensNumbers(fieldsOf);
    const auto box = [this, &numbers](const FieldInfo& field) -> ui::Item {
      if (field.type == FieldType::Memo) return ui::memo(lenses_, field)->lines(2);
      TextBox* box = ui::edit(lenses_, field);
      const bool number = std::ranges::any_of(numbers, [&](const FieldInfo& n) { return n.hash == field.hash; });
      return number ? box->decimalText() : box;
    };
    for (size_t index = 0; index < right.size(); ++index) {
      halves[index * 2 < right.size() ? 0 : 1].push_back({captions[index], box(right[index]), box(left[index])});
    }
    std::vector<std::vector<ui::Item>>& rows = halves[1];
    if (ofSession_) {
      rows.push_back({"", ui::check(lenses_, Prtanpday::defin_r, "definitive Linse"),
                      ui::check(lenses_, Prtanpday::defin_l, "definitive Linse")});
    }
    optionBoxes_[0] = ui::memoInput("edtSoparaRE");
    optionBoxes_[1] = ui::memoInput("edtSoparaLI");
    rows.push_back({"Sonderparameter", optionBoxes_[0], optionBoxes_[1]});
    setContent(ui::row({ui::table(halves[0]), ui::space(16), ui::table(halves[1])}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"}, {Cmd::Back, "zurück", "ohne speichern zurück"}});
  }

 private:
  bool Init() override {
    if (lenses_.eof()) return warn("Zu diesen Linsen sind keine Daten vorhanden."), false;
    for (const Side side : bothSides) optionBoxes_[int(side)]->setValue(optionsOf(side));
    return true;
  }

  QString optionsOf(Side side) const {
    for (const Record& row : options_.records()) {
      if (row[SpecialOptions::seite].trimmed().toUpper() == sessionLens(side).optionSide)
        return row[SpecialOptions::options];
    }
    return {};
  }

  bool Save() override {
    Transaction transaction{session()};
    for (const Side side : bothSides) storeOptions(side, optionBoxes_[int(side)]->value().as<QString>());
    lenses_.newtableupdate();
    options_.newtableupdate();
    transaction.commit();
    return true;
  }

  void storeOptions(Side side, const QString& text) {
    const QString code = sessionLens(side).optionSide;
    if (options_.locate(SpecialOptions::seite == code)) {
      options_.setValue(SpecialOptions::options, text);
    } else if (!text.isEmpty()) {
      options_.newappendblank();
      options_.assign({SpecialOptions::seite.to(code), SpecialOptions::options.to(text)});
      options_.setValue(ofSession_ ? FieldInfo(Soparaprt::anpday_nr) : FieldInfo(Soparacl::lf_nr), key_);
    }
  }

  void tsback() override {
    Restore();
    Release();
  }

  bool ofSession_;
  AnyCursor lenses_;
  AnyCursor options_;
  qint64 key_;
  MemoBox* optionBoxes_[2] = {};
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::LensDataWindow, windows::clerweitert,
                [] { return windows::LensDataArguments{.anpday_nr = "1"}; });
