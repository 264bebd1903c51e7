/*
 * Makes the controls of a window, so that forms need not call the constructors themselves. The
 * functions that take a cursor bind the control to one of its fields; those ending in `Input` go
 * through the same constructors with an empty cursor and a made-up field, then give the control a
 * name and, where there is one, a starting value. Each call returns a new control, to which no
 * parent has been given.
 */
#include "frame/ui.h"

#include "data/procedures/selection_lists.h"
#include "data/session.h"

namespace ui {
namespace {

// The name is empty because no table field stands behind the control.
FieldInfo unbound(FieldType type, int width = 0, int decimals = 0) { return {"", type, width, decimals}; }

// The type of the first value becomes that of the field, so all choices should share it. Without
// choices, a default `Value` supplies both.
template <class Control>
Control* startingOnFirst(const QString& name, const Choices& choices) {
  const Value first = choices.empty() ? Value() : choices.front().value;
  return (new Control({}, unbound(first.type()), choices))->named(name)->withValue(first);
}

}  // namespace

TextBox* edit(const AnyCursor& cursor, const FieldInfo& field) { return new TextBox(cursor, field); }
TextBox* display(const AnyCursor& cursor, const FieldInfo& field) { return edit(cursor, field)->readOnly(); }
MemoBox* memo(const AnyCursor& cursor, const FieldInfo& field) { return new MemoBox(cursor, field); }

CheckBox* check(const AnyCursor& cursor, const FieldInfo& field, const QString& caption) {
  return new CheckBox(cursor, field, caption);
}

ComboBox* combo(const AnyCursor& cursor, const FieldInfo& field, Choices choices) {
  return new ComboBox(cursor, field, std::move(choices));
}

// Starts without choices. The function captures `list` by copy, since it may run after this call
// has returned, and opens a session of its own each time.
ComboBox* combopop(const AnyCursor& cursor, const FieldInfo& field, const FieldOf<QString>& list) {
  return combo(cursor, field, {})->typable()->fetching([list] { return textChoices(selectionList(Session(), list)); });
}

OptionGroup* options(const AnyCursor& cursor, const FieldInfo& field, Choices choices) {
  return new OptionGroup(cursor, field, std::move(choices));
}

TextBox* textInput(const QString& name, int maxLength) {
  return edit({}, unbound(FieldType::Text, maxLength))->named(name);
}

// With 2 decimals the field is Decimal, with 0 it is Integer.
TextBox* numberInput(const QString& name, int width, int decimals) {
  return edit({}, unbound(decimals > 0 ? FieldType::Decimal : FieldType::Integer, width, decimals))->named(name);
}

TextBox* dateInput(const QString& name, QDate date) {
  return edit({}, unbound(FieldType::Date))->named(name)->withValue(date);
}

MemoBox* memoInput(const QString& name) { return memo({}, unbound(FieldType::Memo))->named(name); }

CheckBox* checkInput(const QString& name, const QString& caption, bool checked) {
  return check({}, unbound(FieldType::Logical), caption)->named(name)->withValue(checked);
}

ComboBox* comboInput(const QString& name, Choices choices) { return startingOnFirst<ComboBox>(name, choices); }
OptionGroup* optionInput(const QString& name, Choices choices) { return startingOnFirst<OptionGroup>(name, choices); }

Button* button(const QString& name, const QString& caption, std::function<void()> action) {
  return new Button(name, caption, std::move(action));
}

Button* iconButton(const QString& name, const QString& icon, const QString& toolTip, std::function<void()> action) {
  return button(name, {}, std::move(action))->withIcon(icon)->tip(toolTip);
}

Label* label(const QString& text, Label::Look look) { return new Label(text, look); }

// The pixmap is drawn once, so the label keeps its colour when the theme changes.
Label* picture(const QString& iconName, int size, const QColor& colour) {
  Label* image = label();
  image->setPixmap(icon(iconName, colour).pixmap(size));
  return image;
}

}  // namespace ui
