/*
 * Labels the input controls of a form or container from database rows found by form name and
 * control name. `setlabels` reads the rows, places labels, sets tooltips and stores a default row
 * for what is not yet known. `ContainerInit` adds a focus handler that hides labels and empty
 * lists while the container is inactive. The steps pass their results on as dynamic properties of
 * the widgets, so `tooltiplabel` has to run after the labelling that writes the hint places.
 */
#include "frame/field_labels.h"

#include <QtWidgets>

#include "core/text.h"
#include "data/session.h"
#include "data/tables/frame/formlabel.h"
#include "data/tables/frame/forms.h"

namespace {

// Set on a control, or on the row of controls that a label belongs to; holds the label widget.
constexpr char captionProperty[] = "caption";
// Marks controls already handled, so that an outer form leaves them alone.
constexpr char labelledProperty[] = "labelled";
// Set on labels made by `ui::labelFor`, which may take the text whatever side the row names.
constexpr char placeholderProperty[] = "placeholder";
// Place code of the floating hint, read by `HintLabel`.
constexpr char hintProperty[] = "sideupdown";

enum class Side { None, Above, Inside, Left, Below, Right, InsideRight };

// The pointers turn null when a widget is deleted, since the focus handler keeps these entries for
// later.
struct Labelled {
  QPointer<QWidget> control;
  QPointer<QLabel> label;
  bool hideme;
};

struct LabelSet {
  bool showempty = false;
  std::vector<Labelled> labels;
};

// "txtOrt" gives LBLORT and so does "comboOrt", so both would share a row. The name is cut to the
// column's width to match what is stored. Other prefixes, such as that of a button, give an empty
// name and no label.
QString labelName(const QWidget& control) {
  QString name = control.objectName().toUpper();
  for (const char* prefix : {"TXT", "COMBO", "SPI", "EDT", "LST"}) {
    if (name.startsWith(prefix)) return name.replace(prefix, "LBL").left(Formlabel::lblname.width);
  }
  return {};
}

// The order of the tests decides when a row has several sides set: `sidewidth` wins over
// `sideheight`, and `sidetop` comes last. `InsideRight` is placed like `Right`; the two differ in
// `setToolTips`, where just a `sidewidth` of 1 counts as a label beside.
Side sideOf(const Row<Formlabel>& row) {
  if (row[Formlabel::sidewidth] == 2) return Side::InsideRight;
  if (row[Formlabel::sidewidth] == 1) return Side::Right;
  if (row[Formlabel::sideheight] == 1) return Side::Below;
  if (row[Formlabel::sideleft] > 0) return Side::Left;
  if (row[Formlabel::infield] == 1) return Side::Inside;
  return row[Formlabel::sidetop] == 1 ? Side::Above : Side::None;
}

/// The label that the layout holds for a control: its own, or that of the row of controls which it begins.
QLabel* reservedLabel(const QWidget* control) {
  // Climbs as long as the widget comes first in its parent's layout. The second control of a row
  // stops at once and so does not take the label of the whole row.
  for (const QWidget* widget = control; widget; widget = widget->parentWidget()) {
    if (auto* caption = widget->property(captionProperty).value<QWidget*>()) return qobject_cast<QLabel*>(caption);
    const QLayout* layout = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr;
    if (!layout || layout->indexOf(widget) != 0) break;
  }
  return nullptr;
}

/// Puts a new label next to the control, in the control's place in its layout.
QLabel* addLabel(QWidget* control, Side side) {
  QLayout* outer = control->parentWidget()->layout();
  // A control that is not a direct item of its parent's layout, for example in a nested one, gets
  // no label.
  if (!outer || outer->indexOf(control) < 0) return nullptr;
  auto* pair = new QWidget(control->parentWidget());
  // The pair stands in for the control, so it has to stretch as the control did.
  pair->setSizePolicy(control->sizePolicy().horizontalPolicy(), control->sizePolicy().verticalPolicy());
  // Qt hands back the old layout item, which the caller owns; the control itself lives on and
  // moves into the pair.
  delete outer->replaceWidget(control, pair);

  const bool stacked = side == Side::Above || side == Side::Below;
  auto* layout = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, pair);
  layout->setContentsMargins({});
  layout->setSpacing(stacked ? 1 : 6);
  auto* label = new Label({}, Label::Look::Caption);
  layout->addWidget(control, 1);
  layout->insertWidget(side == Side::Above || side == Side::Left ? 0 : 1, label);
  // Lets `reservedLabel` find the new label later.
  control->setProperty(captionProperty, QVariant::fromValue<QWidget*>(label));
  return label;
}

/// Shows the text in the control while it is empty; false for a control that cannot.
bool showInside(QWidget* control, const QString& text) {
  auto* combo = qobject_cast<QComboBox*>(control);
  // An editable combo box shows the placeholder in its line edit.
  QWidget* target = combo && combo->lineEdit() ? combo->lineEdit() : control;
  // Qt answers false when the class declares no such property, which tells the caller to find
  // another place.
  return target->setProperty("placeholderText", text);
}

QLabel* placeLabel(QWidget* control, const Row<Formlabel>& row) {
  const Side side = sideOf(row);
  if (side == Side::None) return nullptr;
  const QString caption = row[Formlabel::lblcaption].trimmed();
  QLabel* label = reservedLabel(control);
  // An ordinary reserved label serves the left side only. For another side it is emptied but stays
  // in the layout, and a new one is placed.
  if (label && side != Side::Left && !label->property(placeholderProperty).toBool()) {
    std::exchange(label, nullptr)->clear();
  }
  // A control that cannot show the text inside falls through to `addLabel`, which then puts the
  // label on its right.
  if (!label && side == Side::Inside && showInside(control, caption)) return nullptr;
  if (!label) label = addLabel(control, side);
  if (!label) return nullptr;
  label->setObjectName(row[Formlabel::lblname]);
  label->setText(caption);
  return label;
}

void setToolTips(QWidget* control, QLabel* label, const Row<Formlabel>& row) {
  const QString tip = row[Formlabel::lbltooltip].trimmed();
  // This text in the row asks for a tooltip that follows the control's value. Boxes with hidden
  // input are left out, as the tooltip would show what was typed.
  if (sameText(tip, u"This.value")) {
    const auto* input = dynamic_cast<Input*>(control);
    const auto* box = qobject_cast<QLineEdit*>(control);
    if (input && !(box && box->echoMode() != QLineEdit::Normal)) {
      ui::track(control, [=] { control->setToolTip(input->value().display()); });
    }
  } else if (!tip.isEmpty()) {
    control->setToolTip(tip);
    if (label) label->setToolTip(tip);
  }
  const bool hasLabelBeside = row[Formlabel::sideleft] == 1 || row[Formlabel::sidetop] == 1 ||
                              row[Formlabel::sideheight] == 1 || row[Formlabel::sidewidth] == 1;
  // Controls without a label beside them get the place code of a floating hint instead.
  if (!hasLabelBeside) control->setProperty(hintProperty, row[Formlabel::sideupdown].toUpper());
}

Row<Forms> newFormRow(const QString& name) {
  Row<Forms> row{Forms::formname.to(name), Forms::helppdf.to(padded(name, 30) + ".pdf"), Forms::runtime.to("okay")};
  // Containers are told from forms by their name alone.
  if (name.startsWith("CONT")) {
    row.set(Forms::definition, 10).set(Forms::deftext, "CONTAINER").set(Forms::art, "CONTAINER");
  }
  return row;
}

LabelSet setlabels(QWidget& owner) {
  Session session;
  // Cut to the column's width, so that a long name finds the rows stored under its short form.
  const QString form = owner.objectName().toUpper().left(Forms::formname.width);
  std::map<QString, Row<Formlabel>> rows;
  for (const auto& row : session.rows<Formlabel>(Formlabel::form.is(form)).all()) {
    // `emplace` keeps the first row where a label name occurs twice.
    rows.emplace(row[Formlabel::lblname].trimmed().toUpper(), row);
  }
  std::vector<Record> missing;
  const auto known = session.find<Forms>(Forms::formname == form);
  if (!known) missing.push_back(newFormRow(form));

  LabelSet set{.showempty = known && (*known)[Forms::showempty] > 0};
  for (QWidget* control : owner.findChildren<QWidget*>()) {
    const QString name = labelName(*control);
    // A panel inside has labelled its controls under its own name.
    if (name.isEmpty() || control->property(labelledProperty).toBool()) continue;
    control->setProperty(labelledProperty, true);
    if (!rows.contains(name)) {
      // The default caption comes from the control's name: LBLORT gives "  ORT". The row also goes
      // into `rows`, so a second control with the same label name does not add it to `missing`
      // again.
      rows[name] = {Formlabel::form.to(form), Formlabel::lblname.to(name), Formlabel::lblcaption.to("  " + name.mid(3)),
                    Formlabel::hideme.to(true), Formlabel::coverme.to(true)};
      missing.push_back(rows[name]);
    }
    const Row<Formlabel>& row = rows[name];
    QLabel* label = placeLabel(control, row);
    setToolTips(control, label, row);
    // Controls without a label are not recorded, so losing the focus later does not touch them.
    if (label) set.labels.push_back({control, label, row[Formlabel::hideme]});
  }
  // Once the rows are stored, opening the form needs no transaction.
  if (!missing.empty()) {
    Transaction transaction{session};
    // Another workstation that opens the form for the first time meanwhile waits, and then finds the rows there.
    transaction.lock(topicOf<Formlabel>(), form);
    for (const Record& row : missing) {
      // Asked again under the lock, because the rows were read before it was taken.
      const bool stored = row.tablePtr()->name == tableOf<Forms>()->name
                              ? session.rows<Forms>(Forms::formname == form).exists()
                              : session
                                    .rows<Formlabel>(Formlabel::form.is(form) &&
                                                     Formlabel::lblname.is(row.value(Formlabel::lblname).toText()))
                                    .exists();
      if (!stored) session.insertRecord(row);
    }
    transaction.commit();
  }
  return set;
}

/// Hides what an inactive container does not need, without moving the rest, and answers what it has hidden.
QList<QPointer<QWidget>> ContainerLostFocus(const std::vector<Labelled>& labels) {
  QList<QPointer<QWidget>> hidden;
  const auto hide = [&](QWidget* widget) {
    // What is hidden already is not listed, so regaining the focus does not show what something
    // else has hidden.
    if (!widget || widget->isHidden()) return;
    QSizePolicy policy = widget->sizePolicy();
    // The layout keeps the widget's space free, so the neighbours stay in place.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    widget->hide();
    hidden << widget;
  };
  for (const auto& [control, label, hideme] : labels) {
    const auto* combo = qobject_cast<QComboBox*>(control);
    const bool isEmptyList = combo && isBlank(combo->currentText());
    // A filled list speaks for itself and loses its label. An empty one disappears and keeps its
    // label, unless `hideme` removes that too.
    if (hideme || (combo && !isEmptyList)) hide(label);
    if (isEmptyList) hide(control);
  }
  return hidden;
}

/// The floating hint of one window.
class HintLabel : public QLabel {
 public:
  explicit HintLabel(QWidget& window) : QLabel("-", &window) {
    setObjectName("lblTooltipShow");
    setTextFormat(Qt::PlainText);
    setStyleSheet("background: rgb(221, 255, 230); color: black; padding: 1px 4px");
    // A hint may lie over its control; if it took the mouse, the control would get a leave event
    // and the hint would vanish again.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 private:
  bool eventFilter(QObject* control, QEvent* event) override {
    if (event->type() == QEvent::Enter) tooltiplabelshow(*static_cast<QWidget*>(control));
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) hide();
    // Swallows Qt's own tooltip while the hint is visible, so that the text does not appear twice.
    return event->type() == QEvent::ToolTip && isVisible();
  }

  void tooltiplabelshow(const QWidget& control) {
    setText(control.toolTip());
    // Has to come before the places, which are worked out from the hint's own size.
    adjustSize();
    const QPoint origin = control.mapTo(parentWidget(), QPoint());
    const int left = origin.x(), right = left + control.width();
    const int top = origin.y(), above = top - height(), below = top + control.height();
    // For a control at 100, 50 of 200 by 24 and a hint of 80 by 16, R1 gives 220, 34: flush with
    // the right edge, directly above.
    const QHash<QString, QPoint> places = {{"FIX", {20, 5}},
                                           {"R1", {right - width(), above}},
                                           {"R2", {right - width(), below}},
                                           {"L1", {left, above}},
                                           {"L2", {left, below}},
                                           {"RU", {right, below}},
                                           {"RM", {right - width() - 5, top}},
                                           {"LU", {left - width(), below}},
                                           {"LM", {left - width(), top}},
                                           {"LO", {left - width(), above}}};
    const QString place = control.property(hintProperty).toString();
    move(places.value(place));
    raise();
    // An unknown code would land at 0, 0, but the hint then stays hidden, as it does for an empty
    // tooltip.
    setVisible(places.contains(place) && !text().isEmpty());
  }
};

}  // namespace

void formlabelset(QWidget& owner) { setlabels(owner); }

void ContainerInit(QWidget& container, std::function<void()> lostFocus) {
  const LabelSet set = setlabels(container);
  // With `showempty` set nothing is ever hidden, and `lostFocus` is not called either.
  if (set.showempty || (set.labels.empty() && !lostFocus)) return;
  // The handler owns the list of hidden widgets, which lasts from one focus change to the next.
  ui::onFocusMove(&container, [&container, labels = set.labels, lostFocus = std::move(lostFocus),
                               hidden = QList<QPointer<QWidget>>()](QWidget* from, QWidget* to) mutable {
    // When the focus goes to another window or nowhere, the container keeps its present look.
    if (!to || to->window() != container.window()) return;
    if (container.isAncestorOf(to)) {
      for (QWidget* widget : std::exchange(hidden, {})) {
        if (widget) widget->show();
      }
    } else if (container.isAncestorOf(from)) {
      hidden << ContainerLostFocus(labels);
      if (lostFocus) lostFocus();
    }
  });
}

void tooltiplabel(QWidget& window) {
  // A second call would install a second hint, so it does nothing; controls must have their hint
  // places by the first one.
  if (window.findChild<QLabel*>("lblTooltipShow", Qt::FindDirectChildrenOnly)) return;
  auto* hint = new HintLabel(window);
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->property(hintProperty).toString().isEmpty()) control->installEventFilter(hint);
  }
}

// Makes the label that a layout reserves for a control. The caller has to put it into the layout;
// `setlabels` later finds it through the control and may replace the caption.
Label* ui::labelFor(QWidget* control, const QString& caption) {
  auto* label = new Label(caption, Label::Look::Caption);
  label->setProperty(placeholderProperty, true);
  control->setProperty(captionProperty, QVariant::fromValue<QWidget*>(label));
  return label;
}
