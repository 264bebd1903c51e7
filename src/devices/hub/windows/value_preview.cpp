/*
 * Shows two pairs of glasses as editable boxes with the measured values beneath them, and turns
 * the user's choice of target into a `PreviewCode`. The constructor fills the boxes from the
 * caller's `Measurement`; `Save` writes them back into the same object and sets the code, while
 * cancelling leaves the object as it was. Boxes are found again by pair, side and column, so
 * building and taking back must walk `eyeValues` in the same order.
 */
#include "devices/hub/windows/value_preview.h"

#include "core/numbers.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/form.h"

namespace devices {
namespace {

/// The box's name for an eye value: "txtR_sph" in pair 1, "TxtR_sph2" in pair 2; its unchanged copy "lnR_sph".
QString boxName(const QString& prefix, Pair pair, Side side, const QString& value) {
  const QString eye = side == Side::Right ? "R_" : "L_";
  return prefix + eye + value + (pair == Pair::Second ? "2" : "");
}

// An eye value is either a text or a decimal member. `if constexpr` keeps for each member type
// only the branch that fits it, so a text is returned as it stands and a decimal goes through
// `formatNumber`.
QString shown(const EyeMember& member, const Measurement& values) {
  return std::visit(
      [&](auto pointer) -> QString {
        if constexpr (std::is_same_v<decltype(pointer), QString Measurement::*>) {
          return values.*pointer;
        } else {
          return formatNumber(values.*pointer);
        }
      },
      member);
}

// Works directly on the caller's measurement, which therefore has to outlive the dialog. The
// dialog's result is the bare number of the preview code.
class ValuePreview : public Dialog<int> {
 public:
  ValuePreview(Measurement& values, OrderKind target, Session& session)
      : Dialog({.name = "dptpreview", .caption = "Messwerte übernehmen", .size = sizeFor(values.messgeraet)}),
        values_(values),
        isLensOrder_(target == OrderKind::ContactLenses),
        kinds_(textChoices(selectionList(session, Popdat::br_art))) {
    const QStringList targets = isLensOrder_
                                    ? QStringList{"Refraktion 1", "Refraktion 2", "beide", "Kontaktlinsendioptrien"}
                                    : QStringList{"Brille 1", "Brille 2", "beide Brillen"};
    // The numbers of these choices are what `chosenCode` tests: 1 and 2 are one pair, 3 is both,
    // and 4 exists only for a contact lens order. Values that hold two pairs of their own start at
    // 3, others at 1.
    pairs_ = ui::optionInput("optPaare", numberedChoices(targets))->withValue(values.zweibr ? 3 : 1);
    std::vector<ui::Item> content{ui::fields({{"übernehmen in", pairs_}})};
    for (const Pair pair : bothPairs) content.push_back(pairBlock(pair));
    // For other orders this block is not built, so `kerato_` and the entries of `lensBoxes_` stay
    // null and `Save` has to test them.
    if (isLensOrder_) content.push_back(lensBlock());
    setContent(ui::column(content));
    setbuttons({{Cmd::SaveBack, "übernehmen", "Werte übernehmen"}, {Cmd::Back, "Abbrechen", "nichts übernehmen"}});
  }

 private:
  static QSize sizeFor(const QString& device) {
    if (device == "VISIOFFICE") return {800, 600};
    if (device == "HUVITZ CDR-3100") return {800, 0};
    return {};
  }

  // Both pairs are written back whichever target is chosen; the code alone says which of them the
  // caller is to use.
  bool Save() override {
    for (const Pair pair : bothPairs) takeBack(pair);
    for (const Side side : bothSides) {
      const auto dioptres = lensDioptres(side);
      for (size_t index = 0; index < dioptres.size(); ++index) {
        if (auto* box = lensBoxes_[int(side)][index]) values_.*dioptres[index] = box->value().toText().trimmed();
      }
    }
    if (kerato_) values_.keratomess = kerato_->isChecked();
    uRetVal = chosenCode().code;
    return true;
  }

  // Sets the cancelled code and closes without calling `takeBack`, so corrections typed so far do
  // not reach the caller's values.
  void tsback() override {
    uRetVal = PreviewCode::cancelled;
    Release();
  }

  // Choice 3 switches on both pairs, each with its own variant. Choice 2 with variant 3 in the
  // second block gives `previewCode(false, v, true, 3)`, where v is the first block's variant.
  // Choice 4 returns before the variants are looked at.
  PreviewCode chosenCode() const {
    const int choice = int(pairs_->value().toInt());
    const auto variant = [this](Pair pair) { return int(variants_[int(pair) - 1]->value().toInt()); };
    if (choice == 4) return lensDioptresCode(1);
    return previewCode(choice == 1 || choice == 3, variant(Pair::First), choice == 2 || choice == 3,
                       variant(Pair::Second));
  }

  void takeBack(Pair pair) {
    // `Pair` counts from 1 and the arrays from 0: the second pair is at index 1.
    const int index = int(pair) - 1;
    for (const Side side : bothSides) {
      const auto values = eyeValues(pair, side);
      for (size_t column = 0; column < values.size(); ++column) {
        // The column is the position in `eyeValues`, the same one at which `pairBlock` pushed the
        // box.
        const Value typed = boxes_[index][int(side)][column]->value();
        std::visit(
            [&](auto pointer) {
              if constexpr (std::is_same_v<decltype(pointer), QString Measurement::*>) {
                values_.*pointer = typed.toText().trimmed();
              } else {
                values_.*pointer = typed.toDecimal();
              }
            },
            values[column].member);
      }
    }
    const PairMembers& both = pairMembers(pair);
    values_.*both.prismMode = markers_[index]->value().toText();
    values_.*both.kindOfGlasses = kindBoxes_[index]->value().toText();
    // A device measures one binocular acuity for both pairs; an earlier order has one for each.
    if (pair == Pair::First || values_.zweibr) values_.*both.binocularAcuity = binocular_[index]->value().toDecimal();
    // The variant comes last so that it works on the corrected values; applied earlier, its result
    // would be overwritten by the boxes.
    applyVariant(values_, pair, Variant(variants_[index]->value().toInt()));
  }

  // Builds one pair's block with two rows for each eye, the boxes above and the measured values
  // below, and keeps the input widgets for `takeBack`.
  QWidget* pairBlock(Pair pair) {
    const int index = int(pair) - 1;
    const QString number = QString::number(int(pair));
    std::vector<std::vector<ui::Item>> rows;
    std::vector<ui::Item> head{ui::label()};
    // The right eye's captions head the columns of both eyes, so both sides must list their values
    // in the same order.
    for (const EyeValue& value : eyeValues(pair, Side::Right)) head.push_back(ui::label(value.caption));
    rows.push_back(head);
    for (const Side side : bothSides) {
      std::vector<ui::Item> typed{ui::label(sideLetter(side), Label::Look::Strong)};
      std::vector<ui::Item> measured{ui::label("gemessen")};
      for (const EyeValue& value : eyeValues(pair, side)) {
        const bool isText = std::holds_alternative<QString Measurement::*>(value.member);
        // Text values get a text box, wider for "anm", and decimals a number box. The prefix
        // differs only in its capital: "txt" in pair 1, "Txt" in pair 2.
        TextBox* box = isText ? ui::textInput(boxName(index == 0 ? "txt" : "Txt", pair, side, value.name), 60)
                                    ->chars(value.name == "anm" ? 14 : 4)
                              : ui::numberInput(boxName(index == 0 ? "txt" : "Txt", pair, side, value.name), 6);
        box->withValue(isText ? Value(shown(value.member, values_))
                              : Value(values_.*std::get<Decimal Measurement::*>(value.member)));
        boxes_[index][int(side)].push_back(box);
        typed.push_back(box);
        // The label is filled once, here, so it goes on showing the measured value while the box
        // above it is edited.
        Label* copy = ui::label(shown(value.member, values_));
        copy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        measured.push_back(copy->named(boxName("ln", pair, side, value.name)));
      }
      rows.push_back(typed);
      rows.push_back(measured);
    }
    const PairMembers& both = pairMembers(pair);
    kindBoxes_[index] = ui::comboInput("combofer_naeh" + number, kinds_)->withValue(values_.*both.kindOfGlasses);
    markers_[index] = ui::comboInput("comboprisdez" + number, textChoices({"", "Prisma", "Dez."}))
                          ->withValue(values_.*both.prismMode);
    // Without a second pair of its own, block 2 shows `nvisbin` in a locked box. `takeBack` skips
    // that box under the same condition, so the two tests must stay alike.
    const bool ownAcuity = pair == Pair::First || values_.zweibr;
    binocular_[index] = ui::numberInput("txtVisbin" + number, 6)
                            ->withValue(ownAcuity ? values_.*both.binocularAcuity : values_.nvisbin);
    if (!ownAcuity) ui::setLocked(binocular_[index], true);
    // Choice 1 takes the values as measured, so a user who touches nothing changes no dioptres by
    // a variant. The number is cast straight to `Variant`, which ties the order of these texts to
    // that enum.
    variants_[index] =
        ui::optionInput("optVariante" + number,
                        numberedChoices({"wie gemessen", "Nahwerte (Sphäre + Addition)", "ohne Addition"}))
            ->withValue(1);
    const QString title = (isLensOrder_ ? "Refraktion " : "Brille ") + number;
    return ui::group(title, ui::column({ui::row({ui::fields({{"Art der Brille", kindBoxes_[index]}}),
                                                 ui::fields({{"Prisma/Dez.", markers_[index]}}),
                                                 ui::fields({{"Visus bin.", binocular_[index]}}), ui::stretch()}),
                                        ui::table(rows), variants_[index]}));
  }

  QWidget* lensBlock() {
    std::vector<std::vector<ui::Item>> rows{
        {ui::label(), ui::label("Sphäre"), ui::label("Zylinder"), ui::label("Achse"), ui::label("Addition")}};
    for (const Side side : bothSides) {
      std::vector<ui::Item> row{ui::label(sideLetter(side), Label::Look::Strong)};
      const auto dioptres = lensDioptres(side);
      // Names and dioptres are paired by index, so this list must keep the order of
      // `lensDioptres`: sphere, cylinder, axis, addition. `lensBoxes_` has room for four a side.
      const QStringList names = side == Side::Right ? QStringList{"txtRe_sta", "txtRe_cyl", "txtRe_ax2", "txtRe_add"}
                                                    : QStringList{"txtLi_sta", "txtLi_cyl", "txtLi_ax2", "txtLi_add"};
      for (size_t index = 0; index < dioptres.size(); ++index) {
        TextBox* box = ui::textInput(names[int(index)], 20)->chars(7)->withValue(values_.*dioptres[index]);
        lensBoxes_[int(side)][index] = box;
        row.push_back(box);
      }
      rows.push_back(row);
    }
    kerato_ = ui::checkInput("lchkKerato", "Keratometrie übernehmen", values_.keratomess);
    return ui::group("Kontaktlinsendioptrien", ui::column({ui::table(rows), kerato_}));
  }

  Measurement& values_;
  bool isLensOrder_;
  Choices kinds_;
  OptionGroup* pairs_ = nullptr;
  // Indexed by pair minus 1, then by side, then by column; the side's enum value serves directly
  // as an index and so has to be 0 or 1.
  std::array<std::array<std::vector<TextBox*>, 2>, 2> boxes_;
  std::array<ComboBox*, 2> kindBoxes_{};
  std::array<ComboBox*, 2> markers_{};
  std::array<TextBox*, 2> binocular_{};
  std::array<OptionGroup*, 2> variants_{};
  std::array<std::array<TextBox*, 4>, 2> lensBoxes_{};
  CheckBox* kerato_ = nullptr;
};

}  // namespace

// A dialog that ends without a result counts as cancelled, so the caller has only one code to test
// for "take nothing".
PreviewCode dptpreview(Measurement& values, OrderKind target, Session& session) {
  return {run(ValuePreview(values, target, session)).value_or(PreviewCode::cancelled)};
}

}  // namespace devices
