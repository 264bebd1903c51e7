/*
 * Shows the values of a right and a left lens side by side and saves them, for a session when
 * lf_nr is 0 and otherwise for the order with that number. The constructor settles this once in
 * ofSession_, and the cursors, the key and the columns follow from it. The lens values sit in
 * boxes bound to the lens cursor, while the special options live in rows of their own, one per
 * side, and are copied between those rows, shown_ and two unbound boxes. Save writes both cursors
 * in one transaction and compares shown_ with the stored text to notice another workstation's
 * change.
 */
#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "data/one_record.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/typed_change.h"
#include "frame/contracts/contactlenses.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

/// A field that each side has.
struct BothSides {
  /// From the descriptions of the sides: `{sessionLens, &SessionLensFields::kind}`.
  template <class Fields, class Member>
  BothSides(const Fields& (*fieldsOf)(Side), Member member)
      : fields{fieldsOf(Side::Right).*member, fieldsOf(Side::Left).*member} {}
  // Right is at index 0 and left at index 1; the window unpacks the pair in this order.
  std::array<FieldInfo, 2> fields;
};

/// A line of the window: its caption, the field of a session and that of an order, and whether the field keeps a
/// number as text (curves, powers, diameter, eccentricities, prism).
struct LensLine {
  const char* caption;
  BothSides ofSession, ofOrder;
  bool numberAsText = false;
};

// The order here is the order on the screen, and the window cuts the list in the middle, so an
// added line can move the point where the second table begins. The list is built at the first call
// and shared afterwards.
const std::vector<LensLine>& lensLines() {
  using SL = SessionLensFields;
  using SS = SessionSideFields;
  using CL = ContactLensFields;
  static const std::vector<LensLine> lines{
      {"Linsenart", {sessionLens, &SL::kind}, {contactLensFields, &CL::kind}},
      {"Bezeichnung", {sessionLens, &SL::description}, {contactLensFields, &CL::description}},
      {"Lieferant", {sessionLens, &SL::supplier}, {contactLensFields, &CL::supplier}},
      {"Erzeuger", {sessionLens, &SL::maker}, {contactLensFields, &CL::maker}},
      {"Gruppe", {sessionLens, &SL::group}, {contactLensFields, &CL::group}},
      {"Produktfamilie", {sessionLens, &SL::article}, {contactLensFields, &CL::article}},
      {"Einheit", {sessionLens, &SL::unit}, {contactLensFields, &CL::unit}},
      {"Stk.", {sessionLens, &SL::quantity}, {contactLensFields, &CL::quantity}},
      {"Preis", {sessionLens, &SL::price}, {contactLensFields, &CL::amount}},
      {"bas 1", {sessionLens, &SL::baseCurve}, {contactLensFields, &CL::baseCurve}, true},
      {"bas 2", {sessionLens, &SL::baseCurve2}, {contactLensFields, &CL::baseCurve2}, true},
      {"bas 3", {sessionLens, &SL::baseCurve3}, {contactLensFields, &CL::baseCurve3}, true},
      {"bas 4", {sessionLens, &SL::baseCurve4}, {contactLensFields, &CL::baseCurve4}, true},
      {"sph", {sessionLens, &SL::power}, {contactLensFields, &CL::power}, true},
      {"cyl", {sessionLens, &SL::cylinder}, {contactLensFields, &CL::cylinder}, true},
      {"ax", {sessionLens, &SL::axis}, {contactLensFields, &CL::axis}},
      {"add", {sessionLens, &SL::addition}, {contactLensFields, &CL::addition}, true},
      {"visus", {sessionLens, &SL::acuity}, {contactLensFields, &CL::acuity}},
      {"dm", {sessionLens, &SL::diameter}, {contactLensFields, &CL::diameter}, true},
      {"exc.", {sessionLens, &SL::eccentricity}, {contactLensFields, &CL::eccentricity}, true},
      {"exc. 2", {sessionLens, &SL::eccentricity2}, {contactLensFields, &CL::eccentricity2}, true},
      {"exc. 3", {sessionLens, &SL::eccentricity3}, {contactLensFields, &CL::eccentricity3}, true},
      {"exc. 4", {sessionLens, &SL::eccentricity4}, {contactLensFields, &CL::eccentricity4}, true},
      {"Material", {sessionLens, &SL::material}, {contactLensFields, &CL::material}},
      {"Farbe", {sessionLens, &SL::colour}, {contactLensFields, &CL::colour}},
      {"Stab.", {sessionLens, &SL::prism}, {contactLensFields, &CL::prism}, true},
      {"Prismenbasis", {sessionLens, &SL::prismBase}, {contactLensFields, &CL::articlePrism}},
      {"Nahteil", {sessionLens, &SL::nearPart}, {contactLensFields, &CL::nearPart}},
      {"Charge", {sessionSide, &SS::batch}, {contactLensFields, &CL::batch}},
      {"Verfall", {sessionSide, &SS::expiry}, {contactLensFields, &CL::expiry}},
      {"Bemerkung intern", {sessionSide, &SS::internalRemark}, {contactLensFields, &CL::internalMemo}},
      {"Bemerkung extern", {sessionSide, &SS::supplierRemark}, {contactLensFields, &CL::supplierMemo}}};
  return lines;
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
    // Without a matching record the cursor is put at its end, which is the state that Init tests
    // to refuse the window.
    if (!found) lenses_.goEof();
    setMainTable(lenses_);
    options_.setFilter(ofSession_ ? Condition(Soparaprt::anpday_nr == key_) : Condition(Soparacl::lf_nr == key_));
    std::vector<std::vector<ui::Item>> halves[2] = {{{"", "Rechts", "Links"}}, {{"", "Rechts", "Links"}}};
    const auto box = [this](const FieldInfo& field, bool numberAsText) -> ui::Item {
      if (field.type == FieldType::Memo) return ui::memo(lenses_, field)->lines(2);
      TextBox* box = ui::edit(lenses_, field);
      return numberAsText ? box->decimalText() : box;
    };
    const std::vector<LensLine>& lines = lensLines();
    for (size_t index = 0; index < lines.size(); ++index) {
      const LensLine& line = lines[index];
      const auto& [right, left] = (ofSession_ ? line.ofSession : line.ofOrder).fields;
      // With the 32 lines of lensLines(), indexes 0 to 15 go to the first table (15 * 2 = 30 < 32)
      // and index 16, "add", opens the second. An odd count would give the first table the extra
      // line.
      halves[index * 2 < lines.size() ? 0 : 1].push_back(
          {line.caption, box(right, line.numberAsText), box(left, line.numberAsText)});
    }
    std::vector<std::vector<ui::Item>>& rows = halves[1];
    if (ofSession_) {
      rows.push_back({"", ui::check(lenses_, Prtanpday::defin_r, "definitive Linse"),
                      ui::check(lenses_, Prtanpday::defin_l, "definitive Linse")});
    }
    // These boxes get a name but no cursor field, so showOptions has to fill them and Save has to
    // read them.
    optionBoxes_[0] = ui::memoInput("edtSoparaRE");
    optionBoxes_[1] = ui::memoInput("edtSoparaLI");
    rows.push_back({"Sonderparameter", optionBoxes_[0], optionBoxes_[1]});
    setContent(ui::row({ui::table(halves[0]), ui::space(16), ui::table(halves[1])}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"}, {Cmd::Back, "zurück", "ohne speichern zurück"}});
  }

 private:
  bool Init() override {
    if (lenses_.eof()) return warn("Zu diesen Linsen sind keine Daten vorhanden."), false;
    showOptions();
    return true;
  }

  // Sets shown_ and the box together, because storeOptions takes shown_ as the text from which the
  // user started.
  void showOptions() {
    for (const Side side : bothSides) {
      shown_[int(side)] = optionsOf(side);
      optionBoxes_[int(side)]->setValue(shown_[int(side)]);
    }
  }

  // Padding or lower case in the stored side does not matter here. The first matching row counts,
  // and a side without a row gives an empty text.
  QString optionsOf(Side side) const {
    for (const Record& row : options_.records()) {
      if (row[SpecialOptions::seite].trimmed().toUpper() == sessionLens(side).optionSide)
        return row[SpecialOptions::options];
    }
    return {};
  }

  /// A lens side has one row of options. Its key is held while the row is looked for, as every maker of one holds it:
  /// a side that another workstation stored meanwhile takes what is typed here where that side showed the same, and is
  /// refused where the other stored another text.
  bool Save() override {
    // The first function does the saving. The second drops the pending option changes, reads the
    // rows again and shows them, which also sets shown_ to the stored state for the next attempt.
    storeOrShowStored(
        [&] {
          tellingConflict(
              [&] {
                Transaction transaction{session()};
                // Both keys are taken before the rows are read again, and in the order of
                // bothSides, so that two saves of the same lenses do not each hold the key that
                // the other needs next.
                for (const Side side : bothSides) {
                  Record made(ofSession_ ? tableOf<Soparaprt>() : tableOf<Soparacl>());
                  made.setValue(ownerField(), key_);
                  made.setValue(SpecialOptions::seite, QString(sessionLens(side).optionSide));
                  holdRecordKey(transaction, made);
                }
                // Has to follow the holding of the keys: with the rows read when the window
                // opened, storeOptions would miss a text stored since then.
                options_.requery();
                for (const Side side : bothSides) storeOptions(side, optionBoxes_[int(side)]->value().as<QString>());
                // Lens values and options share one commit, so an exception before it leaves
                // neither of them committed.
                lenses_.newtableupdate();
                options_.newtableupdate();
                transaction.commit();
              },
              "Die Sonderparameter dieser Linsen wurden inzwischen an einem anderen Arbeitsplatz anders gespeichert. "
              "Sie werden jetzt so gezeigt, wie sie dort gespeichert wurden; hier wurde nichts gespeichert.");
        },
        [&] {
          options_.ftablerevert();
          options_.requery();
          showOptions();
        });
    // Makes the saved text the new starting point; otherwise a second save would compare with the
    // text from before the first.
    showOptions();
    return true;
  }

  FieldInfo ownerField() const { return ofSession_ ? FieldInfo(Soparaprt::anpday_nr) : FieldInfo(Soparacl::lf_nr); }

  // Writes a side only if its text was changed here. Say the window showed "A" and "B" was typed:
  // a stored "A" or "B" ends as "B", while a stored "C" throws. If nothing was typed, the method
  // returns at once and a "C" from elsewhere stays as it is.
  void storeOptions(Side side, const QString& text) {
    const QString code = sessionLens(side).optionSide;
    const QString& shown = shown_[int(side)];
    if (text == shown) return;
    if (options_.locate(SpecialOptions::seite == code)) {
      const QString stored = options_.value(SpecialOptions::options).toText();
      if (stored != shown && stored != text)
        throw changedMeanwhile(options_.table(), options_.recno(), {SpecialOptions::options.name});
      // An emptied box comes through here too: the row stays and its text becomes empty. Without a
      // row, an empty text creates none.
      options_.setValue(SpecialOptions::options, text);
    } else if (!text.isEmpty()) {
      options_.newappendblank();
      options_.assign({SpecialOptions::seite.to(code), SpecialOptions::options.to(text)});
      options_.setValue(ownerField(), key_);
    }
  }

  void tsback() override {
    Restore();
    Release();
  }

  // Must stay declared before the cursors and key_, whose initialisers read it.
  bool ofSession_;
  AnyCursor lenses_;
  AnyCursor options_;
  // The number of the session or order: it filters the options, forms part of the held keys and
  // marks new option rows with their owner.
  qint64 key_;
  MemoBox* optionBoxes_[2] = {};
  /// The options of each side as the window showed them last.
  QString shown_[2];
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::LensDataWindow, windows::clerweitert,
                [] { return windows::LensDataArguments{.anpday_nr = "1"}; });
