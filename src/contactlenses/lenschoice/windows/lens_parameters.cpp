/*
 * Builds the entry page for one lens and keeps its lists in step with the delivery range chosen
 * for the article. setRangeKey stores the article's range key and fills the range list; a choice
 * there, or chooseFirstRange, leads to applyRange, which reads the rows of the range for each
 * value and lets applyValue fill, lock or open the box. Entering a value box reads its list again
 * through offerOnEntry. All input goes into the shared record_ cursor. setRangeKey has to run
 * before a range is chosen, since rows are looked up by kat_nr_ and liefber_ together.
 */
#include "contactlenses/lenschoice/windows/lens_parameters.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "contactlenses/lenschoice/rules/delivery_ranges.h"
#include "contactlenses/lenschoice/rules/trial_lenses.h"
#include "core/text.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/stock/clartik.h"
#include "frame/ui.h"

namespace contactlenses {
namespace {

// Ties a row of the page to its range data, its lens field and the stem of its control name. The
// field is a member pointer, so one table serves both eyes: it is applied to the SessionLensFields
// of the side in question.
struct ValueKind {
  const char* caption;
  RangeKind kind;
  Field<ProtocolLenses, QString> SessionLensFields::*field;
  const char* name;
};

// The order here is the order of the rows on the page and of the jumps from list to list. The
// range keys must stay unique, because applyRange and offerOnEntry find an entry again by its key
// and take the first match.
const ValueKind valueKinds[] = {{"bas 1", {"BC", 2}, &SessionLensFields::baseCurve, "cboBas1"},
                                {"bas 2", {"BC2", 2}, &SessionLensFields::baseCurve2, "cboBas2"},
                                {"sph", {"sph", 2, true}, &SessionLensFields::power, "cboSph"},
                                {"cyl", {"cyl", 2, true}, &SessionLensFields::cylinder, "cboCyl"},
                                {"ax", {"ACHSE", 0}, &SessionLensFields::axis, "cboAchse"},
                                {"dm", {"dm", 2}, &SessionLensFields::diameter, "cboDm"},
                                {"exc.", {"exc", 2}, &SessionLensFields::eccentricity, "cboExc"},
                                {"add", {"add", 2, true}, &SessionLensFields::addition, "cboAdd"},
                                {"Stab.", {"prisma", 2}, &SessionLensFields::prism, "cboPrisma"},
                                {"Material", {"material", 0}, &SessionLensFields::material, "cboMaterial"},
                                {"Farbe", {"farbe", 0}, &SessionLensFields::colour, "cboFarbe"}};

}  // namespace

LensParameters::LensParameters(Session& session, const Cursor<ProtocolLenses>& record, Side side, bool withLeftValues)
    : session_(session), record_(record), side_(side) {
  const SessionLensFields& lens = sessionLens(side);
  const SessionLensFields& left = sessionLens(Side::Left);
  const QString eye = sideLetter(side);
  ranges_ = ui::comboInput("comboLiefBer" + eye, {{qint64(0), "Lieferbereich 0"}})->chars(24);
  ranges_->onChange([this] { applyRange(ranges_->value().toInt()); });
  hint_ = ui::label("kein Lieferbereich", Label::Look::Note);
  auto* unit = ui::edit(record_, lens.unit)->named("txtEinheit" + eye)->chars(12);
  auto* kind = ui::combopop(record_, lens.kind, Popdat::linsenart)->named("comboLinsenart" + eye);
  kind->setToolTip("Titel");
  auto* quantity = ui::edit(record_, lens.quantity)->named("txtStk" + eye)->chars(4);
  std::vector<ui::Captioned> lines{
      {"Lieferbereich", ui::row({ranges_, hint_})}, {"Einheit", unit}, {"Linsenart", kind}};
  // The heads over the two columns exist only where both lenses are shown; else no layout would own them.
  std::vector<Label*> heads;
  if (withLeftValues) {
    heads = {ui::label("rechts"), ui::label("links")};
    lines.push_back({"", ui::row({heads[0], heads[1], ui::stretch()})});
  }
  for (const ValueKind& value : valueKinds) {
    const FieldInfo field = lens.*value.field;
    auto* box = ui::combo(record_, field, {})->typable()->chars(10)->named(value.name + eye);
    ValueField entry{value.kind.key, box, field};
    if (withLeftValues) {
      entry.leftField = left.*value.field;
      entry.left = ui::combo(record_, entry.leftField, {})->typable()->chars(10)->named(value.name + QString("RL"));
    }
    values_.push_back(entry);
    // The focus handlers keep the index and not a reference, because values_ still grows in this
    // loop and push_back may move its elements.
    const size_t at = values_.size() - 1;
    ui::onFocus(box, [this, at] { offerOnEntry(values_[at], values_[at].box); });
    // The left material and colour beside the right lens keep the list that the range gave them.
    const bool keepsList = QString(value.kind.key) == "material" || QString(value.kind.key) == "farbe";
    if (entry.left && !keepsList) ui::onFocus(entry.left, [this, at] { offerOnEntry(values_[at], values_[at].left); });
    lines.push_back({value.caption, entry.left ? ui::row({box, entry.left, ui::stretch()}) : box});
  }
  lines.push_back({"Stk.", quantity});
  lines.push_back({"Preis", ui::edit(record_, lens.price)->named("txtPreis" + eye)});
  if (withLeftValues) lines.push_back({"Preis links", ui::edit(record_, left.price)->named("txtPreisRL")});
  trial_ = ui::checkInput("chkClProbe" + eye, "Anpass/Probelinse");
  trial_->onChange([this] { switchTrial(trial_->isChecked()); });
  lines.push_back({"", trial_});
  ui::fill(this, ui::fields(lines));
  // The heads take the width of the first value box so that they stand above their columns.
  for (Label* head : heads) head->setFixedWidth(values_.front().box->sizeHint().width());

  // The order in which a choice from a list moves on: unit, kind, the values of the lens, then those of the left lens.
  std::vector<ComboBox*> order{kind};
  for (const ValueField& value : values_) order.push_back(value.box);
  for (const ValueField& value : values_) {
    if (value.left) order.push_back(value.left);
  }
  // Links each box to its successor; the last one gets none. With the left values there are 1 + 11
  // + 11 = 23 boxes and 22 links, without them 12 boxes and 11 links.
  for (size_t at = 0; at + 1 < order.size(); ++at) chain(order[at], order[at + 1]);
  chain(ranges_, quantity);
  if (withLeftValues) {
    // The left lens takes what the user sets for the right one; the prices stay.
    const auto copyOnChange = [this](auto* control, FieldInfo from, FieldInfo to) {
      // Copies what the record holds under `from` at the time of the change, not the text of the
      // control.
      control->onChange([this, from, to] { record_.setValue(to, record_.value(from)); });
    };
    copyOnChange(quantity, lens.quantity, left.quantity);
    copyOnChange(unit, lens.unit, left.unit);
    copyOnChange(kind, lens.kind, left.kind);
  }
}

void LensParameters::chain(ComboBox* box, QWidget* next) {
  // The signal `activated` comes only from a choice by the user, so values set by the program do
  // not move the focus. With `next` as context the connection ends when that widget is destroyed.
  QObject::connect(box, &QComboBox::activated, next, [next] { next->setFocus(); });
}

void LensParameters::switchTrial(bool trial) {
  const Decimal pieces(record_[sessionLens(side_).quantity]);
  switchTrial(side_, trial, pieces);
  if (!leftPage_) return;
  // This page serves both lenses: the left one takes this page's quantity, and the left page's box is ticked too.
  if (trial) leftPage_->trial_->setValue(true);
  // Comes after the tick of the left box, so the left price rests on this page's quantity even if
  // that tick has already run the left page's own switch.
  switchTrial(Side::Left, trial, pieces);
}

void LensParameters::switchTrial(Side side, bool trial, Decimal pieces) {
  const SessionLensFields& lens = sessionLens(side);
  // The article is looked up by the catalogue number in the record; without a match the lens keeps
  // its data.
  const auto article = session_.find<Clartik>(Clartik::art_nr == record_[lens.catalogueNumber]);
  if (!article) return;
  const Row<Clartik>& a = *article;
  if (trial) {
    // The record holds the price of all pieces: a trial lens at 20.00 with 3 pieces gives 60.00.
    // The ordinary price below is worked out in the same way.
    record_.assign({lens.kind.to(isBlank(a[Clartik::pclart]) ? QString("Probelinse") : a[Clartik::pclart]),
                    lens.unit.to(a[Clartik::peinheit]), lens.description.to(trialDescription(a[Clartik::pbez])),
                    lens.price.to(a[Clartik::pvk_preis] * pieces)});
    return;
  }
  const QString kind = isBlank(a[Clartik::clart]) && side == Side::Left ? QString("Kontaktlinse") : a[Clartik::clart];
  record_.assign({lens.kind.to(kind), lens.unit.to(a[Clartik::einheit]), lens.description.to(a[Clartik::bez]),
                  lens.price.to(a[Clartik::vk_preis] * pieces)});
}

void LensParameters::setRangeKey(qint64 kat_nr) {
  kat_nr_ = kat_nr;
  // A range belongs to one key, so the earlier choice is dropped before the new list is offered,
  // and the value boxes are opened again below.
  liefber_ = 0;
  offerRanges();
  // The entry for range 0 is in the list even when the article has no ranges, hence the comparison
  // with 1 and not with 0.
  hint_->setText(ranges_->choices().size() > 1 ? "Lieferbereich wählen" : "kein Lieferbereich");
  for (ValueField& value : values_) freeValue(value);
}

void LensParameters::offerRanges() {
  Choices choices{{qint64(0), "Lieferbereich 0"}};
  for (const auto& [number, text] : rangesOf(session_, kat_nr_)) choices.push_back({number, text});
  ranges_->setChoices(choices);
  ranges_->setValue(qint64(0));
}

void LensParameters::chooseFirstRange(bool apply) {
  const Choices& choices = ranges_->choices();
  // Entry 0 stands for no range, so the first real one is entry 1: from 0, 3, 7 it takes 3, and
  // from 0 alone it takes 0.
  const qint64 first = choices.size() > 1 ? choices[1].value.toInt() : 0;
  ranges_->setValue(first);
  if (apply) applyRange(first);
}

void LensParameters::applyRange(qint64 liefber) {
  liefber_ = liefber;
  const SessionLensFields& lens = sessionLens(side_);
  // No range is stored as empty text, not as "0".
  record_.setValue(lens.deliveryRange, liefber > 0 ? QString::number(liefber) : QString());
  for (ValueField& value : values_) {
    if (liefber <= 0) {
      freeValue(value);
      continue;
    }
    const auto rows = rangeRows(session_, kat_nr_, liefber, value.kind);
    const ValueKind& kind = *std::find_if(std::begin(valueKinds), std::end(valueKinds),
                                          [&](const ValueKind& each) { return value.kind == each.kind.key; });
    // Whether rows exist is passed separately, because an empty list of values alone does not
    // clear the field; only a range without rows for this value does.
    applyValue(value, rangeValues(rows, kind.kind), !rows.empty());
  }
}

/// A value field lists the values of the chosen range anew when it is entered, and nothing without a range, so that
/// any value may be typed then.
void LensParameters::offerOnEntry(const ValueField& value, ComboBox* box) {
  if (liefber_ <= 0) return box->setChoices({});
  const ValueKind& kind = *std::find_if(std::begin(valueKinds), std::end(valueKinds),
                                        [&](const ValueKind& each) { return value.kind == each.kind.key; });
  box->setChoices(textChoices(rangeValues(rangeRows(session_, kat_nr_, liefber_, value.kind), kind.kind)));
}

void LensParameters::freeValue(ValueField& value) {
  // The left box is null on pages without the left values.
  for (ComboBox* box : {value.box, value.left}) {
    if (!box) continue;
    box->setChoices({});
    box->setEnabled(true);
  }
}

void LensParameters::applyValue(ValueField& value, const QStringList& offered, bool hasRows) {
  value.box->setChoices(textChoices(offered));
  if (!hasRows) {
    record_.setValue(value.field, QString());
  } else if (offered.size() == 1) {
    record_.setValue(value.field, offered.front());
  }
  value.box->setEnabled(hasRows && offered.size() > 1);
  if (!value.left) return;
  value.left->setChoices(textChoices(offered));
  value.left->setEnabled(value.box->isEnabled());
  // Runs after the right field has been settled, so a single value reaches the left lens too. A
  // left value that is already there stays.
  if (isBlank(record_.value(value.leftField).as<QString>()))
    record_.setValue(value.leftField, record_.value(value.field));
}

}  // namespace contactlenses
