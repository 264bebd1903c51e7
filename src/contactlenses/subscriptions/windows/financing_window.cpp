/*
 * Works out a rate plan for a spectacle or hearing-aid order and hands it to the caller through a
 * callback. The order is read once at the start; ticking a group copies its names and prices into
 * boxes, where they can be changed by hand. Every calculation starts from the boxes: input()
 * gathers them, financing() computes, and recompute() shows the result. handOver() repeats that
 * calculation and packs it into a FinancingChoice. The table of groups ties control names to
 * fields, and these names are the keys by which the methods find the boxes.
 */
#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/financing.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "frame/contracts/subscriptions.h"
#include "frame/form.h"

namespace contactlenses {
namespace {

/// Where an amount or a name of the comparison comes from, in a spectacle and in a hearing-aid order.
struct Source {
  // The control name serves both as the name of the box and as its key in texts_ or amounts_. An
  // empty FieldInfo means that this kind of order has no such value.
  const char* control;
  FieldInfo spectacles, hearing;
};
// Tells a real field from the empty {} entries in groups(); both a null and an empty name count as
// none.
bool given(const FieldInfo& field) { return field.name && *field.name; }

struct Group {
  const char* box;
  QString caption;
  QString title;
  QStringList captions;
  std::vector<Source> names, amounts;
};

// The list is static because the tick handlers made in section() keep references to its groups for
// as long as the window is open. The control names of the amounts appear again in input(), so a
// renamed control must be changed in both places.
const std::vector<Group>& groups() {
  static const std::vector<Group> all{{"chkBrille1",
                                       "Finanzierung der Brille 1",
                                       "Brille 1",
                                       {"Fassung 1", "Glas rechts", "Glas links"},
                                       {{"Text20", Auftrag::fassg_1, Hgauftr::hg_re},
                                        {"Text21", Auftrag::glaser_1, Hgauftr::oto_re},
                                        {"Text22", Auftrag::glaser_l1, {}}},
                                       {{"Text2", Aufpreis::pr_f1, Hgauftr::pr_hg01},
                                        {"Text3", Aufpreis::pr_gr1, Hgauftr::pr_sere},
                                        {"Text4", Aufpreis::pr_gl1, {}}}},
                                      {"chkBrille2",
                                       "Finanzierung der Brille 2",
                                       "Brille 2",
                                       {"Fassung 1", "Glas rechts", "Glas links"},
                                       {{"Text23", Auftrag::fassg_2, Hgauftr::hg_li},
                                        {"Text24", Auftrag::glaser_2, Hgauftr::oto_li},
                                        {"Text25", Auftrag::glaser_l2, {}}},
                                       {{"Text5", Aufpreis::pr_f2, Hgauftr::pr_hg02},
                                        {"Text6", Aufpreis::pr_gr2, Hgauftr::pr_seli},
                                        {"Text7", Aufpreis::pr_gl2, {}}}},
                                      {"Check3",
                                       "Sonstige Artikel/Leistungen",
                                       "Sonst.",
                                       {"Dienstl.", "Arbeit", "Handel", "Sonstiges"},
                                       {{"Text26", Aufpreis::refbez, Hgauftr::refbez},
                                        {"Text27", Aufpreis::arbbez, Hgauftr::arbbez},
                                        {"Text28", Aufpreis::hanbez, Hgauftr::hanbez},
                                        {"Text31", Aufpreis::sonbez, Hgauftr::sonbez}},
                                       {{"Text8", Aufpreis::refrak, Hgauftr::refrak},
                                        {"Text9", Aufpreis::arbeit, Hgauftr::arbeit},
                                        {"Text10", Aufpreis::handel, Hgauftr::handel},
                                        {"Text11", Aufpreis::sonsti, Hgauftr::sonsti}}},
                                      {"Check4",
                                       "Krankenkasse und Abzüge",
                                       "Abzüge",
                                       {"KK", "Depot", "Anzahlung", "Nachlas"},
                                       {{"Text32", Aufpreis::kkbez, Hgauftr::kkbez},
                                        {"Text29", Aufpreis::anzbez, Hgauftr::anzbez},
                                        {"Text30", {}, {}},
                                        {"Text33", Aufpreis::nlbez, Hgauftr::nlbez}},
                                       {{"Text12", Aufpreis::kk_za, Hgauftr::kk_za},
                                        {"Text13", Aufpreis::anzhlg, Hgauftr::anzhlg},
                                        {"Text14", {}, {}},
                                        {"Text15", Aufpreis::nachl, Hgauftr::nachl}}}};
  return all;
}

/// The rate plan of an order: which parts are financed, the fee, the controls and the rhythm. It keeps no table.
class FinancingWindow : public Form {
 public:
  // The order of steps matters: hearing_ decides the captions in section(), section() registers
  // the amount boxes that input() looks up, and setContent() must come before recompute(), which
  // finds the result boxes as children of the window.
  explicit FinancingWindow(const windows::FinancingArguments& arguments)
      : Form({.name = "wBrillenabo", .caption = captionOf(arguments)}), arguments_(arguments) {
    hearing_ = arguments.order.order.kind == OrderKind::HearingAids;
    loadOrder();
    std::vector<ui::Item> sections;
    // Groups are placed two to a row, and index + 1 is read unchecked, so their number must stay
    // even.
    for (size_t index = 0; index < groups().size(); index += 2) {
      sections.push_back(ui::row({ui::grow(section(groups()[index])), ui::grow(section(groups()[index + 1]))}));
    }
    // These boxes are made before the plan table, because offers() captures the pointer it is
    // given and writes to it later.
    fee_ = ui::numberInput("Text35")->onLeave([this] { recompute(); });
    controls_ = ui::numberInput("Text36")->onLeave([this] { recompute(); });
    rhythm_ = ui::numberInput("txtRatZahl", 4, 0)->onLeave([this] { recompute(); });
    rhythmText_ = ui::textInput("txtZahlBedBrHg")->chars(32)->readOnly();
    ui::onClick(rhythmText_, [this] { rhythmMenu(); });
    auto* menu = ui::iconButton("cmdRhythmus", "caret-down-square", "Zahlungsrhythmus", [this] { rhythmMenu(); });
    const auto sum = [](const char* name) { return ui::numberInput(name)->readOnly(); };
    auto* plan =
        ui::table({{"Gebühren", offers(Popdat::abobora, Popdat::briorli, "Keine Gebühren", fee_), fee_},
                   {"Kontrollen", offers(Popdat::nachko, Popdat::briorliko, "Keine Kontrollen", controls_), controls_},
                   {"Laufzeit", ui::row({rhythmText_, menu}, 2), rhythm_},
                   {"Summen", ui::row({sum("Text16"), sum("Text17"), sum("Text18"), sum("Text19")}, 4), {}},
                   {"Endbetrag", sum("Text1"), {}},
                   {"Anzahl    /", ui::numberInput("Text40", 4, 0)->readOnly(), {}},
                   {"Höhe einer Rate", sum("Text34"), {}},
                   {"Endbetrag", sum("Text39"), {}}});
    auto* save = ui::button("cmdNeuesAbo", "als neues Abo speichern und zurück", [this] { handOver(); })->primary();
    sections.push_back(ui::row({ui::group("Rate", plan), ui::stretch()}));
    sections.push_back(ui::row({ui::stretch(), save}));
    setContent(ui::column(sections, 6));
    setbuttons({{Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
    recompute();
  }

 private:
  // Static because it runs while the base class is being constructed, before arguments_ and
  // hearing_ are set. Slot 2 of a spectacle order gives "Abowahl Vergleich 2"; slot 0 gives the
  // plain caption.
  static QString captionOf(const windows::FinancingArguments& arguments) {
    const QString caption = arguments.order.order.kind == OrderKind::HearingAids ? "Hörgeräteabo" : "Abowahl";
    return arguments.slot > 0 ? caption + QString(" Vergleich %1").arg(arguments.slot) : caption;
  }

  // A hearing-aid order has names and prices in one record, so both members hold the same one; a
  // spectacle order splits them over Auftrag and Aufpreis. If a record is not found, an empty one
  // takes its place and the window still opens.
  void loadOrder() {
    const qint64 lf_nr = arguments_.order.order.lf_nr;
    if (hearing_) {
      names_ = session().find<Hgauftr>(Hgauftr::lf_nr == lf_nr).value_or(Row<Hgauftr>());
      prices_ = names_;
    } else {
      names_ = session().find<Auftrag>(Auftrag::lf_nr == lf_nr).value_or(Row<Auftrag>());
      prices_ = session().find<Aufpreis>(Aufpreis::lf_nr == lf_nr).value_or(Row<Aufpreis>());
    }
  }

  QWidget* section(const Group& group) {
    auto* box = ui::checkInput(group.box, group.caption);
    if (hearing_ && QString(group.box) == "chkBrille1") box->setText("Hörgerät rechts");
    if (hearing_ && QString(group.box) == "chkBrille2") box->setText("Hörgerät links");
    std::vector<ui::Item> captions, names, amounts;
    QStringList shown = group.captions;
    // Only the two groups with three parts are item groups, so the count of captions picks them
    // out. The third caption stays blank, as a hearing-aid order has no field for it.
    if (hearing_ && shown.size() == 3) shown = QStringList{"Hörgerät", "Otoplastik", {}};
    for (const QString& caption : shown) captions.push_back(caption);
    for (const Source& source : group.names) names.push_back(text(source.control));
    for (const Source& source : group.amounts) amounts.push_back(amount(source.control));
    // The group is captured by reference, which holds only because it lives in the static list of
    // groups().
    box->onChange([this, box, &group] { take(group, box->value().toBool()); });
    return ui::group(group.title, ui::column({box, ui::table({captions, names, amounts})}, 4));
  }

  // Creates the box and enters it under its name in one step, so that take() can reach it by the
  // name in groups().
  TextBox* text(const QString& name) { return texts_[name] = ui::textInput(name)->chars(14); }
  TextBox* amount(const QString& name) {
    // Typed amounts take effect when the box is left, not at each key.
    return amounts_[name] = ui::numberInput(name)->chars(9)->onLeave([this] { recompute(); });
  }

  /// A ticked group reads its values from the order; a cleared one is emptied.
  void take(const Group& group, bool on) {
    // What the order does not hold, the fourth deduction, is typed by hand and stays until the group is cleared.
    for (const Source& source : group.names) {
      const FieldInfo& field = hearing_ ? source.hearing : source.spectacles;
      if (on && !given(field)) continue;
      // A name may be in either record: for spectacles the frame is in Auftrag, while refbez comes
      // from Aufpreis. names_ is asked first and prices_ serves as the fallback.
      texts_[source.control]->setValue(on ? names_.has(field) ? names_.value(field) : prices_.value(field)
                                          : Value(QString()));
    }
    for (const Source& source : group.amounts) {
      const FieldInfo& field = hearing_ ? source.hearing : source.spectacles;
      Decimal value;
      if (on && given(field)) value = prices_.value(field).toDecimal();
      // The insurer's amount is reduced by kk_sb of the same order: 150.00 with a kk_sb of 10.00
      // shows 140.00. The rule hangs on the control name Text12.
      if (on && QString(source.control) == "Text12")
        value -= prices_.value(hearing_ ? FieldInfo(Hgauftr::kk_sb) : FieldInfo(Aufpreis::kk_sb)).toDecimal();
      if (!on || given(field)) amounts_[source.control]->setValue(value);
    }
    // The third name and amount have no source in a hearing-aid order, so their boxes are hidden
    // while the group is ticked and come back when it is cleared.
    if (hearing_ && (QString(group.box) == "chkBrille1" || QString(group.box) == "chkBrille2")) {
      const bool first = QString(group.box) == "chkBrille1";
      texts_[first ? "Text22" : "Text25"]->setVisible(!on);
      amounts_[first ? "Text4" : "Text7"]->setVisible(!on);
      if (!first && on) findChild<QCheckBox*>("chkBrille2")->setText("Hörgerät linkss");
    }
    // Values set by code do not go through the leave handler, so the sums are renewed here.
    recompute();
  }

  // Builds a list of priced offers whose choice goes into the given box. The key of an entry is
  // its price as text, so choosing one needs no second look at the table; the box stays open to a
  // price typed by hand.
  ComboBox* offers(const FieldOf<QString>& column, const FieldOf<QString>& kind, const QString& none, TextBox* into) {
    Choices choices{{QString("0"), none}};
    // The column decides the whole variant: abobora takes the fee prices and list name, any other
    // column those of the controls.
    const bool fees = column.name == QString("abobora");
    for (const Record& row : selectionRows(session(), column, kind == "BRI")) {
      const Decimal price = fees ? row[Popdat::abobetr] : row[Popdat::nachbetr];
      const Decimal normal = fees ? row[Popdat::abobetrn] : row[Popdat::nachbetrn];
      choices.push_back({price.toString(2), row[column].trimmed(), {price.toString(2), normal.toString(2)}});
    }
    auto* list = ui::comboInput(fees ? "comboGebuehren" : "comboKontrollen", choices);
    list->onChange([this, list, into] {
      // The first entry has the key "0" and so sets the amount to zero, as does a key that cannot
      // be read as a number.
      into->setValue(Decimal::parse(list->value().toText()).value_or(Decimal()));
      recompute();
    });
    return list;
  }

  void rhythmMenu() {
    Menu menu;
    for (const RhythmGroup& group : rhythmGroups) {
      Menu items;
      for (const PaymentRhythm& rhythm : paymentRhythms) {
        // The tens digit of a code names its group: a code of 123 gives 123 / 10 = 12, then 12 %
        // 10 = 2, and so belongs under group 2.
        if (rhythm.code / 10 % 10 == group.group)
          items.push_back({QString(" ") + rhythm.text, [this, rhythm] { orderpop(rhythm.code, rhythm.text); }});
      }
      menu.push_back(submenu(group.text, items));
    }
    popup(menu);
  }

  // Sets the text and the code together, as financing() works with the code while handOver()
  // passes on both.
  void orderpop(int code, const QString& text) {
    rhythmText_->setValue(text.trimmed());
    rhythm_->setValue(qint64(code));
    recompute();
  }

  // at() throws for a name that was never registered, so a mistyped control name shows up at once
  // instead of counting as zero.
  Decimal value(const QString& name) const { return amounts_.at(name)->value().toDecimal(); }

  // Reads the boxes into the form financing() expects. The position in each array has a meaning:
  // handOver() takes deduction 0 as insurer, 1 and 2 as deposit and 3 as discount, so the order of
  // names here must not change.
  FinancingInput input() const {
    FinancingInput input;
    const char* item1[] = {"Text2", "Text3", "Text4"};
    const char* item2[] = {"Text5", "Text6", "Text7"};
    const char* services[] = {"Text8", "Text9", "Text10", "Text11"};
    const char* deductions[] = {"Text12", "Text13", "Text14", "Text15"};
    for (int index = 0; index < 3; ++index)
      input.item1[index] = value(item1[index]), input.item2[index] = value(item2[index]);
    for (int index = 0; index < 4; ++index)
      input.services[index] = value(services[index]), input.deductions[index] = value(deductions[index]);
    input.fee = fee_->value().toDecimal();
    input.controls = controls_->value().toDecimal();
    input.rhythm = int(rhythm_->value().toInt());
    return input;
  }

  // Takes no shortcut for single changes: the whole plan is computed anew from the boxes, so it
  // can be called after any edit and in any order once the window is built.
  void recompute() {
    const FinancingResult result = financing(input());
    // The result boxes are not kept as members but found by name, and the pointer is used
    // unchecked; a name here must match one in the plan table. The end amount goes to two boxes,
    // Text1 and Text39.
    const auto show = [this](const char* name, const Value& shown) { findChild<TextBox*>(name)->setValue(shown); };
    show("Text16", result.item1), show("Text17", result.item2), show("Text18", result.services);
    show("Text19", result.deductions), show("Text1", result.end), show("Text39", result.end);
    show("Text34", result.rate), show("Text40", qint64(result.rates));
  }

  void handOver() {
    // Without a callback there is no receiver, and the button does nothing.
    if (!arguments_.handOver) return;
    // Slots count from 1; a comparison opened with slot 0 can be calculated but not handed over.
    if (arguments_.slot < 1)
      return warn("Dieser Vergleich hat keinen Platz: bitte einen der vier anderen Vergleiche schließen.");
    // The boxes are read and calculated afresh, so the choice does not depend on what recompute()
    // last displayed.
    const FinancingInput amounts = input();
    const FinancingResult result = financing(amounts);
    // The deposit already contains the third deduction, which fourthDeduction passes on once more
    // by itself: with 50.00 and 20.00 the deposit is 70.00 and fourthDeduction 20.00. A receiver
    // must not add the two.
    windows::FinancingChoice choice{.slot = arguments_.slot,
                                    .rhythm = amounts.rhythm,
                                    .rhythmText = rhythmText_->value().toText(),
                                    .fee = amounts.fee,
                                    .controls = amounts.controls,
                                    .deposit = amounts.deductions[1] + amounts.deductions[2],
                                    .insurer = amounts.deductions[0],
                                    .discount = amounts.deductions[3],
                                    .fourthDeduction = amounts.deductions[2],
                                    .end = result.end,
                                    .rates = result.rates};
    // A spectacle order may carry its own name for a pair, which wins over the standard one unless
    // it is blank. For hearing aids the Aufpreis field is not read, since prices_ then holds a
    // Hgauftr record.
    const auto pairName = [this](const FieldInfo& field, const QString& otherwise) {
      const QString name = hearing_ ? QString() : prices_.value(field).toText().trimmed();
      return name.isEmpty() ? otherwise : name;
    };
    const std::pair<QString, Decimal> financed[] = {
        {pairName(Aufpreis::br1bez, hearing_ ? "Hörsystem rechts" : "Brille 1"), result.item1},
        {pairName(Aufpreis::br2bez, hearing_ ? "Hörsystem links" : "Brille 2"), result.item2},
        {"Sonstige Artikel/Leistungen", result.services}};
    // A part with a sum of zero is left out, so the choice can hold from none to three groups, and
    // a receiver must go by the name and not by the position.
    for (const auto& [name, sum] : financed) {
      if (!sum.isZero()) choice.groups.push_back({name, sum});
    }
    arguments_.handOver(choice);
  }

  windows::FinancingArguments arguments_;
  bool hearing_ = false;
  Record names_, prices_;
  std::map<QString, TextBox*> texts_, amounts_;
  TextBox *fee_ = nullptr, *controls_ = nullptr, *rhythm_ = nullptr, *rhythmText_ = nullptr;
};

}  // namespace
}  // namespace contactlenses

// The arguments built here name a spectacle order and slot 1 but set no callback, so in a window
// opened with them the save button returns at the first check of handOver().
REGISTER_WINDOW(contactlenses::FinancingWindow, windows::brillenabo, [] {
  return windows::FinancingArguments{.order = {.kd_nr = 100001, .order = {OrderKind::Spectacles, 100001}}, .slot = 1};
});
