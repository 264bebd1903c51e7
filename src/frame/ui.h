#pragma once

// Everything that a window is made of, the grid aside (frame/controls/grid.h).

#include "frame/controls/button.h"
#include "frame/controls/choices.h"
#include "frame/controls/layout.h"
#include "frame/controls/menu.h"
#include "frame/controls/text_box.h"
#include "frame/theme.h"

namespace ui {

// Controls bound to a field of a cursor. They are named after it: "txtname", "edtbem", "chkoutlet", "combobl",
// "optart".

TextBox* edit(const AnyCursor& cursor, const FieldInfo& field);
/// Read-only.
TextBox* display(const AnyCursor& cursor, const FieldInfo& field);
MemoBox* memo(const AnyCursor& cursor, const FieldInfo& field);
CheckBox* check(const AnyCursor& cursor, const FieldInfo& field, const QString& caption);
ComboBox* combo(const AnyCursor& cursor, const FieldInfo& field, Choices choices);
/// Offers a selection list, such as `Popdat::anrede`, and takes typed texts too.
ComboBox* combopop(const AnyCursor& cursor, const FieldInfo& field, const FieldOf<QString>& list);
OptionGroup* options(const AnyCursor& cursor, const FieldInfo& field, Choices choices);

// Controls that keep their value themselves.

TextBox* textInput(const QString& name, int maxLength = 0);
TextBox* numberInput(const QString& name, int width = 12, int decimals = 2);
TextBox* dateInput(const QString& name, QDate date = {});
MemoBox* memoInput(const QString& name);
CheckBox* checkInput(const QString& name, const QString& caption, bool checked = false);
/// These two start on the first choice.
ComboBox* comboInput(const QString& name, Choices choices);
OptionGroup* optionInput(const QString& name, Choices choices);

Button* button(const QString& name, const QString& caption, std::function<void()> action);
Button* iconButton(const QString& name, const QString& icon, const QString& toolTip, std::function<void()> action);
Label* label(const QString& text = {}, Label::Look look = Label::Look::Plain);
/// An icon as a picture of that many pixels.
Label* picture(const QString& icon, int size, const QColor& colour = theme().gnBlue03);

}  // namespace ui
