/*
 * Builds input boxes for optical values and brings typed numbers onto the dioptre step. Sphere,
 * cylinder and addition share one base box, whose check sends the typed value through
 * `numviertel`; axis and prism only get a shape. The short `numviertel` reads the step from the
 * settings at each call and hands it to the long one.
 */
#include "frame/controls/dioptre_box.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "frame/controls/bad_input.h"

namespace {

TextBox* stepped(const AnyCursor& cursor, const FieldInfo& field) {
  auto* box = new TextBox(cursor, field);
  // The check captures the box itself, because a warning about a value off the step has to name
  // it.
  return box->chars(6)->places(2)->validate(
      [box](const Value& typed) -> Value { return numviertel(typed.toDecimal(), *box); });
}

}  // namespace

Decimal numviertel(Decimal value, const QWidget& box) {
  return numviertel(value, DioptreStep(oSettingSeek(&Settings::DptGenau)), box);
}

Decimal numviertel(Decimal value, DioptreStep step, const QWidget& box) {
  const auto result = onDioptreStep(value, step);
  if (!result) warn(badInput(box, "Dioptrien", dioptreStepText(step)));
  // The warning does not stop the input: the caller goes on with 0.
  return result.value_or(0);
}

namespace ui {

TextBox* sphere(const AnyCursor& cursor, const FieldInfo& field) { return stepped(cursor, field)->withSign(); }
TextBox* cylinder(const AnyCursor& cursor, const FieldInfo& field) { return sphere(cursor, field)->blankZero(); }
TextBox* addition(const AnyCursor& cursor, const FieldInfo& field) { return stepped(cursor, field)->blankZero(); }

TextBox* axis(const AnyCursor& cursor, const FieldInfo& field) {
  return (new TextBox(cursor, field))->chars(4)->places(0)->blankZero();
}

TextBox* prism(const AnyCursor& cursor, const FieldInfo& field) {
  return (new TextBox(cursor, field))->chars(6)->places(2)->blankZero();
}

TextBox* chrtextbox(const AnyCursor& cursor, const FieldInfo& field, Decimal tnMax, Decimal tnDivident, bool tlPlus,
                    bool tldpt) {
  return (new TextBox(cursor, field))->decimalText()->validate([=](const Value& typed) -> Value {
    return withoutTrailingBlanks(chrformat(typed.toText(), tnMax, tnDivident, tlPlus, tldpt));
  });
}

TextBox* noticingRange(TextBox* box, Decimal minval, Decimal maxval) {
  return box->onLeave([=] {
    const Decimal value = box->value().toDecimal();
    // Both bounds belong to the range: with 0.5 to 3, a 3 passes without notice and 3.25 is
    // pointed out.
    if (value.isZero() || (value >= minval && value <= maxval)) return;
    waitwindow("Der Eingabewert befindet sich nicht im Auswahlbereich\n" + box->toolTip().trimmed());
  });
}

}  // namespace ui
