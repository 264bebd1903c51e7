#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

/// One line of the form: a value of the right and of the left lens.
struct LensLine {
  QString caption;
  FieldInfo right, left;
};

std::vector<LensLine> sessionLines() {
  const SessionLensFields& r = sessionLens(Side::Right);
  const SessionLensFields& l = sessionLens(Side::Left);
  const SessionSideFields& rs = sessionSide(Side::Right);
  const SessionSideFields& ls = sessionSide(Side::Left);
  return {{"Linsenart", r.kind, l.kind},
          {"Bezeichnung", r.description, l.description},
          {"Lieferant", r.supplier, l.supplier},
          {"Erzeuger", r.maker, l.maker},
          {"Gruppe", r.group, l.group},
          {"Produktfamilie", r.article, l.article},
          {"Einheit", r.unit, l.unit},
          {"Stk.", r.quantity, l.quantity},
          {"Preis", r.price, l.price},
          {"bas 1", r.baseCurve, l.baseCurve},
          {"bas 2", r.baseCurve2, l.baseCurve2},
          {"bas 3", r.baseCurve3, l.baseCurve3},
          {"bas 4", r.baseCurve4, l.baseCurve4},
          {"sph", r.power, l.power},
          {"cyl", r.cylinder, l.cylinder},
          {"ax", r.axis, l.axis},
          {"add", r.addition, l.addition},
          {"visus", r.acuity, l.acuity},
          {"dm", r.diameter, l.diameter},
          {"exc.", r.eccentricity, l.eccentricity},
          {"exc. 2", r.eccentricity2, l.eccentricity2},
          {"exc. 3", r.eccentricity3, l.eccentricity3},
          {"exc. 4", r.eccentricity4, l.eccentricity4},
          {"Material", r.material, l.material},
          {"Farbe", r.colour, l.colour},
          {"Stab.", r.prism, l.prism},
          {"Prismenbasis", r.prismBase, l.prismBase},
          {"Nahteil", r.nearPart, l.nearPart},
          {"Charge", rs.batch, ls.batch},
          {"Verfall", rs.expiry, ls.expiry},
          {"Bemerkung intern", rs.internalRemark, ls.internalRemark},
          {"Bemerkung extern", rs.supplierRemark, ls.supplierRemark}};
}

std::vector<LensLine> orderLines() {
  const ContactLensFields& r = contactLensFields(Side::Right);
  const ContactLensFields& l = contactLensFields(Side::Left);
  return {{"Linsenart", r.kind, l.kind},
          {"Bezeichnung", r.description, l.description},
          {"Lieferant", r.supplier, l.supplier},
          {"Erzeuger", r.maker, l.maker},
          {"Gruppe", r.group, l.group},
          {"Produktfamilie", r.article, l.article},
          {"Einheit", r.unit, l.unit},
          {"Stk.", r.quantity, l.quantity},
          {"Preis", r.amount, l.amount},
          {"bas 1", r.baseCurve, l.baseCurve},
          {"bas 2", r.baseCurve2, l.baseCurve2},
          {"bas 3", r.baseCurve3, l.baseCurve3},
          {"bas 4", r.baseCurve4, l.baseCurve4},
          {"sph", r.power, l.power},
          {"cyl", r.cylinder, l.cylinder},
          {"ax", r.axis, l.axis},
          {"add", r.addition, l.addition},
          {"visus", r.acuity, l.acuity},
          {"dm", r.diameter, l.diameter},
          {"exc.", r.eccentricity, l.eccentricity},
          {"exc. 2", r.eccentricity2, l.eccentricity2},
          {"exc. 3", r.eccentricity3, l.eccentricity3},
          {"exc. 4", r.eccentricity4, l.eccentricity4},
          {"Material", r.material, l.material},
          {"Farbe", r.colour, l.colour},
          {"Stab.", r.prism, l.prism},
          {"Prismenbasis", r.articlePrism, l.articlePrism},
          {"Nahteil", r.nearPart, l.nearPart},
          {"Charge", r.batch, l.batch},
          {"Verfall", r.expiry, l.expiry},
          {"Bemerkung intern", r.internalMemo, l.internalMemo},
          {"Bemerkung extern", r.supplierMemo, l.supplierMemo}};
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
    const std::vector<LensLine> lines = ofSession_ ? sessionLines() : orderLines();
    for (size_t index = 0; index < lines.size(); ++index) {
      const LensLine& line = lines[index];
      const bool memo = line.right.type == FieldType::Memo;
      halves[index * 2 < lines.size() ? 0 : 1].push_back(
          {line.caption, memo ? ui::Item(ui::memo(lenses_, line.right)->lines(2)) : ui::edit(lenses_, line.right),
           memo ? ui::Item(ui::memo(lenses_, line.left)->lines(2)) : ui::edit(lenses_, line.left)});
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
