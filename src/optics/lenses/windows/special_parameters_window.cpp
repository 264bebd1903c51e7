/*
 * Builds a dialog from the special parameters that a lens and its extras ask for, and returns the
 * entered values as assignments. The constructor copies the order line, works out the parameters
 * from that copy and adds a table row for each parameter that brings a new box. Boxes are shared
 * by field name through one map, which values() reads when the user saves. Cancelling releases the
 * dialog without collecting anything.
 */
#include "core/text.h"
#include "frame/contracts/optics.h"
#include "frame/controls/dioptre_box.h"
#include "frame/form.h"
#include "optics/lenses/rules/lens_suppliers.h"
#include "optics/lenses/rules/special_parameters.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace optics {
namespace {

/// Asks for the special parameters of a lens, on a copy of its order line.
class SpecialParametersWindow : public Dialog<std::vector<Assignment>> {
 public:
  // An argument row without a table is replaced by an empty Bestell row, so the boxes have a
  // record to edit in either case.
  explicit SpecialParametersWindow(const windows::SpecialParameterArguments& arguments)
      : Dialog({.name = "wSopara", .caption = "Sonderparameter"}),
        line_(workingList<Bestell>({arguments.line.tablePtr() ? Row<Bestell>(arguments.line) : Row<Bestell>()})),
        catalogue_(arguments.cglasliefpath),
        parameters_(specialParameters(session(), {line_.row(), arguments.side, catalogue_})) {
    std::vector<std::vector<ui::Item>> rows{{{}, "Allgemein", "rechts", "links"}};
    for (const SpecialParameter& parameter : parameters_) addRow(rows, parameter);
    auto* cancel = ui::button("cmdAbbrechen", "abbrechen", [this] { Release(); })->discarding();
    auto* save = ui::button("cmdSaveBack", "speichern u. zurück", [this] { finish(values()); })->primary();
    setContent(ui::column(
        {ui::grow(ui::group("Sonderparametereingabe:", ui::table(rows))),
         ui::row({ui::label("gelbe Felder sind Pflichtfelder", Label::Look::Note), ui::stretch(), cancel, save})}));
  }

 private:
  // The missing table is tested first: an empty parameter list gets its own message only where the
  // table is there.
  void FirstActivate() override {
    if (!catalogue_.has<suppliers::OrderOptions>()) {
      waitwindow("Keine Tabelle orderoptions geöffnet!");
    } else if (parameters_.empty()) {
      waitwindow("Keine Array aOptions geöffnet!");
    }
  }

  /// A parameter that both the lens and an extra ask for has one row.
  void addRow(std::vector<std::vector<ui::Item>>& rows, const SpecialParameter& parameter) {
    const Row<Orderopt>& definition = parameter.definition;
    // The number of boxes before and after tells whether this parameter brought a field that had
    // none yet.
    const size_t boxesBefore = boxes_.size();
    const QString hint = definition[Orderopt::izeis].trimmed();
    const QString sideTip = hint.isEmpty() ? parameter.rangeText() : hint;
    const std::vector<ui::Item> row{ui::label(definition[Orderopt::bez].trimmed())->tip(parameter.rangeText()),
                                    box(definition[Orderopt::bestfeld], parameter, parameter.rangeText()),
                                    box(definition[Orderopt::bestrfeld], parameter, sideTip),
                                    box(definition[Orderopt::bestlfeld], parameter, sideTip),
                                    ui::label(hint.isEmpty() ? parameter.unit : hint, Label::Look::Note)};
    if (boxes_.size() > boxesBefore) return rows.push_back(row);
    // No box was created here, so the row holds two labels that no layout has taken over, and
    // three null boxes. The labels are deleted, which would otherwise leak; deleting null does
    // nothing.
    for (const ui::Item& cell : row) delete cell.widget;
  }

  /// Null for a field that the line lacks or that has its box already.
  TextBox* box(const QString& fieldName, const SpecialParameter& parameter, const QString& toolTip) {
    const auto& fields = line_.table().fields();
    const auto field =
        std::ranges::find_if(fields, [&](const FieldInfo& known) { return sameText(QString(known.name), fieldName); });
    // Unknown names leave before the map is touched, because the lookup below inserts a null
    // entry. That entry is filled at once, so values() never meets a null box.
    if (field == fields.end()) return nullptr;
    TextBox*& box = boxes_[field->name];
    const bool isNew = !box;
    if (isNew) {
      box = ui::edit(line_, *field)->chars(8)->blankZero()->tip(toolTip);
      box->setEnabled(!suppliers::isSent(line_.record()));
      // A box shared by two parameters keeps the tip and the range of the first one that has them
      // set here.
      if (parameter.range) ui::noticingRange(box, parameter.range->minimum, parameter.range->maximum);
    }
    // Applied to an existing box as well, so a field turns yellow as soon as one of its parameters
    // is mandatory.
    if (parameter.isMandatory()) box->setStyleSheet("background-color: rgb(255, 246, 160)");
    return isNew ? box : nullptr;
  }

  // Returns the value of every box, changed or not, and adds the code built from the whole
  // parameter list unless that list is empty.
  std::vector<Assignment> values() const {
    std::vector<Assignment> values;
    for (const auto& entry : boxes_) values.push_back({entry.second->field(), entry.second->value()});
    if (!parameters_.empty()) values.push_back(Bestell::soparacode.to(SoParaCode(parameters_)));
    return values;
  }

  // The order of these members matters: parameters_ is initialised from line_ and catalogue_,
  // which must be declared before it.
  Cursor<Bestell> line_;
  suppliers::LensCatalogue catalogue_;
  std::vector<SpecialParameter> parameters_;
  std::map<QString, TextBox*> boxes_;
};

windows::SpecialParameterArguments sampleLens() {
  return {suppliers::catalogueFolder(lensSuppliers(Session()).at(0)),
          Row<Bestell>{Bestell::rglascode.to("PIN167"), Bestell::pdr.to(31.5_dec), Bestell::pdl.to(32)}};
}

}  // namespace

REGISTER_WINDOW(SpecialParametersWindow, windows::sopara, sampleLens);

}  // namespace optics
