/*
 * Builds the page on which a refraction is entered: general data on top, one group for each eye,
 * and binocular values with the customer's indications below. The boxes are bound to the entry
 * cursor, so a checked value goes there and dependent controls, such as the axis box or the near
 * values, follow by reading the cursor again. Validators convert and round typed numbers before
 * they are kept and throw BadInput to refuse them. The indications belong to the customer's record
 * and are stored apart from the entry.
 */
#include "core/numbers.h"
#include "core/settings.h"
#include "core/shop_texts.h"
#include "core/signed_dioptres.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/customers.h"
#include "frame/controls/bad_input.h"
#include "frame/controls/dioptre_box.h"
#include "frame/controls/pick_jump.h"
#include "frame/field_labels.h"
#include "frame/windows.h"
#include "optics/doctors/rules/doctors.h"
#include "optics/refraction/rules/history.h"
#include "optics/refraction/windows/pages.h"

namespace optics {
namespace {

using E = Prtrefday;

/// With the setting `dptformat`, -125 means -1.25.
Decimal typedPower(const Value& typed) {
  const Decimal value = typed.toDecimal();
  // With any other setting the number is taken as typed, so -1.25 has to be written with its
  // separator.
  if (oSettings.dptformat != 1) return value;
  // The sign is split off first and handed over separately, so the formatting works on the bare
  // digits.
  return formatdioptrienvalue(value.abs(), value < 0 ? PlusMinus::Minus : PlusMinus::Plus);
}

// Both limits are allowed. `places` affects only how they are written in the message, so an axis
// reads "1 bis 180" without decimals.
void refuseOutside(Decimal value, const QString& what, Decimal lowest, Decimal highest, int places = 2) {
  if (value < lowest || value > highest) {
    throw BadInput(what, formatNumber(lowest, places) + " bis " + formatNumber(highest, places));
  }
}

/// A cylinder needs its axis, so this box cannot be passed while it is empty.
class AxisBox : public TextBox {
 public:
  AxisBox(const AnyCursor& entry, const FieldInfo& field) : TextBox(entry, field) {
    // An entered 0 is refused by the range, although a stored 0 appears as an empty box.
    chars(6)->blankZero()->validate(
        [](const Value& typed) { return refuseOutside(typed.toDecimal(), "Achse", 1, 180, 0), typed; });
  }

 private:
  bool focusNextPrevChild(bool next) override {
    // Only moving forward out of an empty, usable box is stopped. Going back stays possible, so a
    // cylinder entered by mistake can still be corrected.
    if (!next || !isEnabled() || isLocked() || !value().isEmpty()) return TextBox::focusNextPrevChild(next);
    warn(badInput(*this, "Achse", "1 bis 180, denn zum Zylinder gehört eine Achse"));
    // Reports the key as handled, which makes Qt leave the focus where it is.
    return true;
  }
};

Choices refractionKinds(bool withShortNames) {
  Choices kinds = textChoices(selectionList(Session(), Popdat::refart));
  for (Choice& kind : kinds) {
    // Adds the short name as a further column of the list; the stored value stays the full text.
    if (withShortNames) kind.moreColumns << changeRefartToKurz(kind.text);
  }
  return kinds;
}

Choices distances() {
  Choices choices;
  for (const Record& row : selectionRows(Session(), Popdat::br_art)) {
    const QString kind = row[Popdat::br_art].trimmed();
    choices.push_back({kind, kind, {row[Popdat::br_text].trimmed()}});
  }
  return choices;
}

Choices refractionistChoices() {
  Choices choices;
  for (const Refractionist& person : refractionists(Session()))
    choices.push_back({person.name, person.name, {person.contractNumber}});
  return choices;
}

/// The page "Refraktion".
class RefractionPage : public QWidget {
 public:
  RefractionPage(RefractionRecords& records, PageVariant variant, std::function<void(ComboBox&)> pickDoctor)
      : records_(records), entry_(records.entry), isEditor_(variant == PageVariant::Editor) {
    ui::fill(this, ui::column({head(std::move(pickDoctor)),
                               ui::row({ui::grow(eye(Side::Right)), ui::grow(eye(Side::Left))}), foot()}));
  }

 private:
  /// Boxes side by side, each below its caption.
  static QWidget* captioned(const std::vector<QWidget*>& boxes) {
    // Both rows grow together, so a caption stays above its box. Null boxes are skipped, which
    // lets eye() pass nullptr for a box that a variant lacks.
    std::vector<ui::Item> captions, cells;
    for (QWidget* box : boxes) {
      if (!box) continue;
      captions.push_back(ui::labelFor(box));
      cells.push_back(box);
    }
    return ui::table({captions, cells}, 2);
  }

  QWidget* head(std::function<void(ComboBox&)> pickDoctor) {
    const auto list = [this](const FieldInfo& field, std::function<Choices()> fetch) {
      return ui::combo(entry_, field, {})->typable()->fetching(std::move(fetch))->wide();
    };
    ComboBox* who = list(E::refraktion, refractionistChoices)->named("comborefraktionist")->chars(26);
    who->onRightClick([who, pickDoctor] {
      if (!who->isLocked()) pickDoctor(*who);
    });
    ui::track(who, [who] {
      // The box is typable, so its value may match no choice; the number then stays empty and the
      // tooltip says the person is unknown. Reading the first extra column relies on
      // refractionistChoices() giving every choice one.
      const auto chosen = std::ranges::find(who->choices(), who->value(), &Choice::value);
      const QString number = chosen == who->choices().end() ? "" : chosen->moreColumns.first();
      who->setToolTip((number.isEmpty() ? "Unbekannter Verkäufer" : number) + "\nRechte Maustaste: alle Ärzte");
    });
    ComboBox* method = ui::combopop(entry_, E::refmit, Popdat::refmit)->wide();
    method->onFocus([method] { method->lineEdit()->selectAll(); });
    return ui::group(
        {}, captioned({ui::display(entry_, E::wann), ui::edit(entry_, E::zeit),
                       ui::jumpingTo("combofer_naeh", list(E::refart, [this] { return refractionKinds(isEditor_); })),
                       ui::jumpingTo("comborefmit", list(E::fer_naeh, distances)), method,
                       ui::jumpingTo("txtr_sph", who)}));
  }

  TextBox* power(const FieldInfo& field) const { return ui::edit(entry_, field)->chars(6)->withSign(); }
  TextBox* measure(const FieldInfo& field) const { return ui::edit(entry_, field)->chars(6)->blankZero(); }

  TextBox* sphere(const EntryEye& eye) const {
    TextBox* box = power(eye.sphere);
    // The range is checked on the converted power and not on the typed digits: under the setting
    // for short input, -125 is checked as -1.25 and passes, though the digits alone would lie
    // below -99.
    return box->validate([box](const Value& typed) {
      refuseOutside(typedPower(typed), "Sphäre", -99, 99);
      return numviertel(typedPower(typed), *box);
    });
  }

  TextBox* cylinder(const EntryEye& eye) {
    const auto check = [this, &eye](const Value& typed) {
      const auto stepped = onDioptreStep(typedPower(typed), DioptreStep(oSettingSeek(&Settings::DptGenau)));
      // Runs for a typed zero and also when onDioptreStep() yields no value, since value_or(0)
      // makes both zero. Clearing precedes the throw, so a refused cylinder leaves no old cylinder
      // or axis behind.
      if (stepped.value_or(0).isZero()) entry_.assign({eye.cylinder.to(0), eye.axis.to(0)});
      if (!stepped) throw BadInput("Zylinder", dioptreStepText(DioptreStep(oSettingSeek(&Settings::DptGenau))));
      return *stepped;
    };
    // The axis box has to be enabled before the key that ended the input moves the focus.
    return power(eye.cylinder)->blankZero()->validate(check)->onChange([this] { refreshTracked(*window()); });
  }

  /// The right value goes into an empty left box too.
  TextBox* addition(Side side, Field<E, Decimal> EntryEye::*member) {
    // The fields are copied here because the handler below outlives this call. The member pointer
    // lets the first and the second addition share this method.
    const auto own = entryEye(side).*member, left = entryEye(Side::Left).*member;
    TextBox* box = measure(own);
    const auto check = [box](const Value& typed) {
      return refuseOutside(typed.toDecimal(), "Addition", -8, 8), numviertel(typed.toDecimal(), *box);
    };
    return box->validate(check)->onChange([=, this] {
      // A right addition of 2.00 fills a left one of 0. If the right is then changed to 2.25, the
      // left keeps 2.00, because it is no longer empty.
      if (side == Side::Right && entry_[left].isZero()) entry_.set(left, entry_[own]);
    });
  }

  QWidget* nearValues(Side side) {
    const EntryEye& eye = entryEye(side);
    const auto box = [&](const char* name, int places, std::function<Value()> value) {
      return ui::numberInput("txt" + sideLetter(side) + name, 6, places)->chars(6)->showing(std::move(value));
    };
    // The near sphere is the distance sphere plus the addition, so -1.25 with 2.00 shows +0.75;
    // cylinder and axis are repeated unchanged. These boxes only show values and write nothing to
    // the entry.
    QWidget* boxes =
        ui::row({box("_sphAdd", 2, [this, &eye] { return entry_[eye.sphere] + entry_[eye.addition]; })->withSign(),
                 box("_cylAdd", 2, [this, &eye] { return entry_[eye.cylinder]; })->withSign()->blankZero(),
                 box("_axAdd", 0, [this, &eye] { return entry_[eye.axis]; })->blankZero(), "Nähe"},
                4);
    QSizePolicy policy = boxes->sizePolicy();
    // Keeps the space reserved while the row is hidden, so the page does not shift when an
    // addition is entered or removed.
    policy.setRetainSizeWhenHidden(true);
    boxes->setSizePolicy(policy);
    ui::visibleWhen(boxes, [this, &eye] { return !entry_[eye.addition].isZero(); });
    return boxes;
  }

  QWidget* eye(Side side) {
    // Handlers below keep this reference for as long as the page lives, so entryEye() has to
    // return an object that lasts at least that long.
    const EntryEye& eye = entryEye(side);
    TextBox* axis =
        (new AxisBox(entry_, eye.axis))->enabledWhen([this, &eye] { return !entry_[eye.cylinder].isZero(); });
    TextBox* cyl = cylinder(eye);
    TextBox* sph = sphere(eye);
    // The cursor key leaves the sphere only after its value was accepted; a refused one keeps the
    // focus here.
    sph->onKey(Qt::Key_Down, [sph, cyl] {
      if (sph->commit()) cyl->setFocus(Qt::TabFocusReason);
    });
    // Any change here takes the mark from the other eye, so the two are not set together. Removing
    // the mark leaves neither eye marked.
    CheckBox* dominant = ui::check(entry_, eye.dominant, "Führungsauge " + titleOf(side).toLower())
                             ->named("chkfa_" + sideLetter(side).toLower())
                             ->onChange([this, side] { entry_.set(entryEye(otherSide(side)).dominant, false); });
    ComboBox* remark =
        ui::jumpingTo(QString("txt") + eye.pd.name, suggestingCombo(records_, eye.remark, Popdat::karbem)->wide());
    return ui::group(titleOf(side),
                     ui::column({captioned({sph, cyl, axis, addition(side, &EntryEye::addition),
                                            isEditor_ ? addition(side, &EntryEye::secondAddition) : nullptr,
                                            measure(eye.acuity), measure(eye.uncorrectedAcuity)}),
                                 ui::row({nearValues(side), ui::stretch(), dominant}), captioned({remark}),
                                 captioned({measure(eye.pd), twoPlaces(eye.vertexDistance), measure(eye.cornea),
                                            measure(eye.pupil), measure(eye.axialLength)}),
                                 ui::memo(entry_, eye.memo)->lines(2)},
                                4));
  }

  /// A number that is kept as text.
  TextBox* twoPlaces(const FieldInfo& field) const {
    TextBox* box = ui::edit(entry_, field)->chars(5)->validate([](const Value& typed) -> Value {
      if (typed.isEmpty()) return typed;
      // Text that is no number becomes -1, which the range check then refuses; "abc" ends in the
      // same message as a negative number. Empty input was returned before this, so it stays empty
      // and does not become 0.
      const Decimal number = Decimal::parse(typed.toText()).value_or(-1);
      refuseOutside(number, "Hornhautscheitelabstand", 0, 99.99_dec);
      return formatNumber(number);
    });
    box->setAlignment(Qt::AlignRight);
    return box;
  }

  QWidget* foot() {
    const Cursor<Stamm> customer = records_.customer;
    const auto openIndications = [customer] {
      if (customer.eof()) return;
      // Compared: codes that another desk has stored meanwhile stand, and what was typed here waits for the next save.
      customer.storeFields({Stamm::indikation}, Force::No);
      DoForm(windows::indikation, {customer[Stamm::kd_nr], OrderKind::Spectacles});
      // Fetches the record again after the indication window closes, so that codes stored there
      // appear in the box.
      customer.requery();
    };
    TextBox* codes = ui::edit(customer, Stamm::indikation)->chars(16)->wide();
    codes->onDoubleClick([=] {
      // Typed codes are committed first; if they are refused, the window does not open.
      if (codes->commit()) openIndications();
    });
    ui::track(codes, [=, shown = std::optional<QString>()]() mutable {
      const QString now = customer[Stamm::indikation] + '\n' + customer[Stamm::ibem];
      // The hint is worked out only when the codes or the remark differ from the last run. `shown`
      // starts without a value, so the first run sets the tooltip even when both are empty.
      if (std::exchange(shown, now) != now)
        codes->setToolTip(indicationHint(Session(), customer[Stamm::indikation], customer[Stamm::ibem]));
    });
    TextBox* binocular = twoPlaces(E::visbin);
    TextBox* unit = ui::edit(entry_, E::einheit)->chars(20);
    return ui::group({}, ui::row({ui::labelFor(binocular), binocular, ui::labelFor(unit), unit,
                                  ui::check(entry_, E::achtung, "Achtung!"), ui::space(12),
                                  ui::button("cmdIndikation", "Indikation", openIndications), codes}));
  }

  // Held by reference, so the records have to outlive the page.
  RefractionRecords& records_;
  Cursor<E> entry_;
  bool isEditor_;
};

}  // namespace

QWidget* refractionPage(RefractionRecords& records, PageVariant variant, std::function<void(ComboBox&)> pickDoctor) {
  return labelled("contrefraktion", new RefractionPage(records, variant, std::move(pickDoctor)));
}

}  // namespace optics
