#pragma once

#include "core/dioptres.h"
#include "frame/controls/choices.h"
#include "frame/controls/text_box.h"

// Boxes for optical values. Only what the user has typed is rounded: a device's -0.37 survives being tabbed through.

/// The value typed into the box on the shop's dioptre step (DptGenau, read afresh), or on the given one. A value that
/// fits no step is answered with `BADVALUE_LOC`, naming the box and the step, and becomes 0.
Decimal numviertel(Decimal value, const QWidget& box);
Decimal numviertel(Decimal value, DioptreStep step, const QWidget& box);

namespace ui {

// Without a cursor (`{}`) a box keeps its value itself. Checks added with `validate` see the rounded value. All but the
// sphere show 0 as blank.

/// Signed and brought onto the dioptre step.
TextBox* sphere(const AnyCursor& cursor, const FieldInfo& field);
TextBox* cylinder(const AnyCursor& cursor, const FieldInfo& field);
/// The same without the plus sign.
TextBox* addition(const AnyCursor& cursor, const FieldInfo& field);
/// These are only shaped, not rounded: whole degrees, and prism dioptres with two places.
TextBox* axis(const AnyCursor& cursor, const FieldInfo& field);
TextBox* prism(const AnyCursor& cursor, const FieldInfo& field);
/// A text field whose input is completed by `chrformat`.
TextBox* chrtextbox(const AnyCursor& cursor, const FieldInfo& field, Decimal tnMax, Decimal tnDivident, bool tlPlus,
                    bool tldpt = false);

/// On leaving the box, a value other than 0 outside the bounds is pointed out, with the box's tool tip. It stays.
TextBox* noticingRange(TextBox* box, Decimal minval, Decimal maxval);

}  // namespace ui
