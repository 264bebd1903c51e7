/*
 * Ties two text boxes to the post code table. Each Half joins a box with its column and caption,
 * and the methods take the halves as `own` and `other`, so the same code serves both directions.
 * `pick` fills them from a list, `fillOther` from what was typed, after `eventFilter` has seen a
 * leaving key.
 */
#include "frame/controls/post_code.h"

#include "data/session.h"
#include "data/tables/frame/yolplz.h"
#include "frame/dialogs/pick_list.h"

PostCodeAndTown::PostCodeAndTown(const AnyCursor& cursor, const FieldInfo& postCode, const FieldInfo& town)
    : PostCodeAndTown(ui::edit(cursor, postCode), ui::edit(cursor, town)) {}

PostCodeAndTown::PostCodeAndTown(TextBox* postCode, TextBox* town)
    : postCode_{postCode->chars(5)->tip("Postleitzahl"), Yolplz::pstlz, "Plz"},
      town_{town->chars(18)->wide()->tip("Ort"), Yolplz::ort, "Ort"} {
  ui::fill(this, ui::row({postCode, pickButton(postCode_, town_), town, pickButton(town_, postCode_)}, 4));
}

PostCodeAndTown* PostCodeAndTown::withoutButtons() {
  for (const Half* half : {&postCode_, &town_}) {
    // Finds the buttons by the names that `pickButton` gave them. A hidden button can still be
    // clicked from code, so Alt+Down keeps working.
    auto* button = findChild<QPushButton*>("cmd" + half->caption);
    button->hide();
    half->box->onDoubleClick([button] { button->click(); });
  }
  return this;
}

Button* PostCodeAndTown::pickButton(const Half& own, const Half& other) {
  // The lambdas keep references to the halves, so only members may be passed in, not temporaries.
  Button* button = ui::button("cmd" + own.caption, own.caption, [this, &own, &other] { pick(own, other); });
  button->tip("Aus der Liste wählen (Alt+Pfeil nach unten)")->setFocusPolicy(Qt::NoFocus);
  own.box->onKey(Qt::ALT | Qt::Key_Down, [button] { button->click(); })->installEventFilter(this);
  return button->enabledWhen([&own] { return own.box->isEnabled() && !own.box->isLocked(); });
}

void PostCodeAndTown::pick(const Half& own, const Half& other) const {
  Session session;
  const auto places = session.newCursor<Yolplz>();
  // The halves are told apart by address, which works because callers pass the members themselves.
  if (&own == &postCode_) {
    places.neworderset(Yolplz::by_number);
  } else {
    places.sortBy({own.field});
  }
  if (!popupedit(places,
                 {{.caption = own.caption, .field = own.field}, {.caption = other.caption, .field = other.field}},
                 {.seek = own.box->text()})) {
    return;
  }
  // Several towns can share a post code, so the other box is filled from the very row that was picked.
  own.box->enter(places.value(own.field));
  if (picksBoth_ || other.box->value().isEmpty()) other.box->enter(places.value(other.field));
  own.box->setFocus();
  picked_.announce();
}

void PostCodeAndTown::fillOther(const Half& own, const Half& other) const {
  // Only an empty, unlocked box is filled, so nothing the user entered is overwritten.
  if (own.box->value().isEmpty() || !other.box->value().isEmpty() || other.box->isLocked()) return;
  const QString typed = own.box->value().toText();
  const Condition matches = matchesBeginnings_ ? own.field.beginsWith(typed) : own.field.is(typed);
  // Among several matches, the first in the order of the typed column is taken.
  if (const auto place = Session().rows<Yolplz>(matches).orderBy({own.field}).first()) {
    other.box->enter(place->value(other.field));
  }
}

bool PostCodeAndTown::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return false;
  const Half& own = watched == postCode_.box ? postCode_ : town_;
  // The typed text has to be committed before `fillOther` reads the value. If that fails, the key
  // is swallowed and the focus stays in the box.
  if (!own.box->commit()) return true;
  guarded([&] { fillOther(own, &own == &town_ ? postCode_ : town_); });
  // The key goes on to the box, so Tab still moves the focus.
  return false;
}
