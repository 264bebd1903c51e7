/*
 * Builds the page on which one lens is entered, with the prescription and product on top and the
 * extras below. The boxes write straight into the shared order line; their callbacks then tell
 * LensChoice what changed, and it does the follow-up work such as pricing. Lists and notes are
 * computed from the current lens, so the page keeps no copy of its own. Both sides use the same
 * code and differ through side_ and fields_.
 */
#include "optics/lenses/windows/lens_page.h"

#include "core/numbers.h"
#include "core/text.h"
#include "frame/controls/dioptre_box.h"
#include "optics/lenses/rules/lens_suppliers.h"
#include "optics/lenses/windows/catalogue_list.h"
#include "optics/lenses/windows/extras_panel.h"
#include "suppliers/desk/rules/lens_order_sheet.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace optics {
namespace {

using namespace suppliers;

Choices materials() {
  return {{"", "alle"}, {"1", "Silikat"}, {"2", "Kunststoff"}, {"3", "Polycarbonat"}, {"4", "Trivex"}};
}

}  // namespace

LensPage::LensPage(const Session& session, LensChoice& choice, Side side)
    : session_(session), choice_(choice), side_(side), fields_(orderedLensFields(side)) {
  const bool isRight = side == Side::Right;
  setObjectName(isRight ? "Page1" : "Page2");
  auto* ordered =
      ui::check(choice.line, fields_.isOrdered, isRight ? "rechtes Glas bestellen" : "linkes Glas bestellen");
  // Only the right page carries this tick; on the left the pointer stays null and goes into the
  // row as it is. Each change of the tick hands out the right lens's fields again.
  auto* differs = isRight ? ui::check(choice.quote, LensQuote::abweich, "linkes Glas abweichend")
                                ->tip("Ohne Haken gilt alles, was hier gewählt wird, auch für das linke Glas")
                                ->onChange([this] { choice_.feldzuteilen(Side::Right); })
                          : nullptr;
  auto* extras = new ExtrasPanel(choice, side);
  auto* note = ui::label({}, Label::Look::Note)->showing([this] { return makersNote(); });
  // With Ignored the layout disregards the label's width hint, so a long note cannot widen the
  // page.
  note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* lens = ui::column({ui::row({ordered, differs, ui::space(8), ui::grow(note)}), prescription(), product()}, 6);
  ui::fill(this, ui::column({ui::group({}, lens), ui::grow(ui::group("Zuschläge", ui::grow(extras)))}, 6));
  const auto isOpen = [this] { return !isSent(choice_.line.record()); };
  ui::editableWhen(this, isOpen);
  // The push buttons of the extras get the same condition one by one, in addition to the page as a
  // whole.
  for (auto* button : extras->findChildren<QPushButton*>()) ui::enabledWhen(button, isOpen);
}

QWidget* LensPage::prescription() {
  const AnyCursor line = choice_.line;
  // Sphere and cylinder recalculate the price on every change; the other measurements are only
  // stored.
  const auto priced = [this](TextBox* box) { return box->chars(6)->onChange([this] { choice_.preisberech(); }); };
  const auto measure = [&](const FieldInfo& field) { return ui::edit(line, field)->chars(5)->places(1)->blankZero(); };
  return ui::table(
      {{"Sph", "Cyl", "Achse", "Add", "PD", "Höhe", "Randdicke", "Mittendicke", "Prismen"},
       {priced(ui::sphere(line, fields_.sphere)), priced(ui::cylinder(line, fields_.cylinder)),
        ui::axis(line, fields_.axis)->chars(4), ui::addition(line, fields_.addition)->chars(5), measure(fields_.pd),
        measure(fields_.fittingHeight), measure(fields_.edgeThickness), measure(fields_.centreThickness),
        ui::named("lblPrismen" + sideLetter(side_), ui::label()->showing([this] { return prismText(); }))}},
      3);
}

QWidget* LensPage::product() {
  const AnyCursor line = choice_.line;
  QStringList supplierNames;
  for (const auto& access : lensSuppliers(session_)) supplierNames << supplierName(access);
  // Several accesses can bear the same supplier name, and the list should offer it once.
  supplierNames.removeDuplicates();
  auto* supplier = ui::combo(line, fields_.supplier, textChoices(supplierNames))->typable()->chars(15);
  auto* material = ui::combo(line, fields_.material, materials());
  // LensOrderWindow looks up the right box by this name to give it the first focus.
  auto* code =
      ui::edit(line, fields_.code)->named(side_ == Side::Right ? "txtCode1" : "txtcode2")->chars(8)->upperCase();
  auto* name = catalogueList(
      line, fields_.name, [this] { return lenses(); },
      [this](const Choice* entry) {
        // Without a list entry there is no code to take over, so only the fields are handed out.
        // With one, the code must be in the line before takeLens runs, just as when the user types
        // it into the code box. The code is the entry's first extra column, an order that lenses()
        // has to keep.
        if (!entry) return choice_.feldzuteilen(side_);
        choice_.line.set(fields_.code, entry->moreColumns[0]);
        choice_.takeLens(side_);
      });
  // Reads the lens at the time of the call, so the diameters follow the code that is entered then.
  const auto diameters = [this] {
    const OrderedLens lens = choice_.lens(side_);
    return textChoices(lens.catalogue.diameters(lens.code()));
  };
  auto* diameter =
      catalogueList(line, fields_.diameter, diameters, [this](const Choice*) { choice_.feldzuteilen(side_); });
  return ui::table(
      {{"Lieferant", "Material", "Code", "Glas", "Durchmesser"},
       {supplier->onChange([this] { choice_.takeSupplier(side_); }),
        material->onChange([this] { choice_.takeMaterial(side_); }),
        code->onChange([this] { choice_.takeLens(side_); }), ui::grow(name->chars(20)->wide()), diameter->chars(6)}},
      3);
}

Choices LensPage::lenses() const {
  const OrderedLens lens = choice_.lens(side_);
  Choices choices;
  for (const auto& type : lens.catalogue.rows<LensType>(madeIn(lens.material()))) {
    const QString name = type[LensType::bez].trimmed();
    // A zero index means there is nothing to show, and its column stays empty instead of reading
    // as a number.
    const Decimal index = hundredths(type[LensType::brechzahl]);
    choices.push_back({name, name, {type[LensType::hstcodegg].trimmed(), index.isZero() ? "" : formatNumber(index)}});
  }
  return choices;
}

QString LensPage::prismText() const {
  const auto text = [this](const auto& amount, const auto& base) {
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // hides the one from the namespace.
    return suppliers::prismText(choice_.line[amount], choice_.line[base], choice_.line[fields_.prismCode]);
  };
  // Two filled prisms are joined by " und ", a single one stands alone, and with none the label
  // reads "keine".
  const QString both = joinFilled(
      {text(fields_.horizontalPrism, fields_.horizontalBase), text(fields_.verticalPrism, fields_.verticalBase)},
      " und ");
  return both.isEmpty() ? "keine" : both;
}

QString LensPage::makersNote() const {
  const OrderedLens lens = choice_.lens(side_);
  // The note hangs on the lens code alone; a code without an entry gives an empty text.
  const auto note =
      lens.catalogue.find<Information>(Information::prodtyp == "0" && Information::hstcode.is(lens.code()));
  return note ? (*note)[Information::text].trimmed() : QString();
}

}  // namespace optics
