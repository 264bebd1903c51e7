/*
 * Builds the grid in which both sides of an ear-mould order are edited. recordLines and
 * optionLines deliver lines, each a caption with a function that makes the widget for a given
 * side. The constructor joins the two lists, splits the result into halves and calls each function
 * once for the right and once for the left. The widgets are bound to the order through the cursor
 * orders_ and the fields that lab(side) yields. Clicks and edits that concern the window go out
 * through the callbacks in Actions, which is also where the current laboratory is asked for.
 */
#include "hearing/earmoulds/windows/ear_mould_side_table.h"

#include "data/tables/frame/popdat.h"
#include "data/tables/orders/ear_mould_order_fields.h"
#include "frame/ui.h"
#include "hearing/choice/windows/ear_mould_pages.h"

namespace hearing {
namespace {

using L = LaboratoryFields;
constexpr auto lab = laboratoryFields;

struct Option {
  QString caption;
  // A pointer to a member, so that one entry serves both sides: lab(side).*field picks the right
  // or the left column.
  Field<Otofax, QString> L::*field;
  MouldOption option;
  /// Glitter, pattern and receiver are the same for every laboratory.
  bool standardOnly = false;
};

using O = MouldOption;
// The order of the entries is their order on the screen, after the lines of recordLines.
const Option optionList[] = {{"System", &L::system, O::Kind},
                             {"Form", &L::form, O::Form},
                             {"Material", &L::material, O::Material},
                             {"Farbe", &L::colour, O::Colour},
                             {"Zusatz", &L::additions, O::Addition},
                             {"Venting", &L::vent, O::Vent},
                             {"Horn", &L::horn, O::Horn},
                             {"Oberfläche", &L::surface, O::Surface},
                             {"Zapfen", &L::canalPart, O::CanalPart},
                             {"Cerumenschutz", &L::waxGuard, O::WaxGuard},
                             {"Schallzuführung", &L::soundDelivery, O::SoundDelivery},
                             {"Glitter", &L::glitter, O::Glitter, true},
                             {"Muster", &L::pattern, O::Pattern, true},
                             {"Hörer", &L::receiver, O::Receiver, true}};

}  // namespace

// The session is kept by reference and used again when choices are fetched, so it has to outlive
// this widget.
EarMouldSideTable::EarMouldSideTable(const Session& session, const Cursor<Otofax>& orders, Actions actions)
    : session_(session), orders_(orders), actions_(std::move(actions)) {
  std::vector<Line> lines = recordLines();
  for (Line& line : optionLines()) lines.push_back(std::move(line));
  // Two halves beside each other, so that the window fits a small screen.
  const std::size_t half = (lines.size() + 1) / 2;
  // An odd line goes to the first half. With 7 record lines and 14 options there are 21 lines: 11
  // here, ending with "Farbe", and 10 in the second half.
  const std::vector<Line> first(lines.begin(), lines.begin() + std::ptrdiff_t(half));
  const std::vector<Line> second(lines.begin() + std::ptrdiff_t(half), lines.end());
  // Seven cells: caption, right and left, a gap, and the same three again. The rows below have to
  // fill the same seven.
  std::vector<std::vector<ui::Item>> rows{{"", "rechts", "links", ui::space(16), "", "rechts", "links"}};
  for (std::size_t index = 0; index < std::max(first.size(), second.size()); ++index) {
    std::vector<ui::Item> row;
    for (const std::vector<Line>* half : {&first, &second}) {
      // The empty cell under the gap of the heading; without it the second half would slip one
      // column to the left.
      if (half == &second) row.push_back({});
      if (index >= half->size()) {
        // Since the first half is never the shorter one, this pads the second half in the last
        // row.
        row.insert(row.end(), {{}, {}, {}});
        continue;
      }
      const Line& line = (*half)[index];
      // Only here are the widgets made, one per side.
      row.insert(row.end(), {line.first, line.second(Side::Right), line.second(Side::Left)});
    }
    rows.push_back(row);
  }
  const auto description = [&](Side side) { return ui::display(orders_, lab(side).description)->wide(); };
  ui::fill(this, ui::column({ui::row({ui::table(rows), ui::stretch()}),
                             ui::fields({{"Bezeichnung rechts", description(Side::Right)},
                                         {"Bezeichnung links", description(Side::Left)}})}));
}

std::vector<EarMouldSideTable::Line> EarMouldSideTable::recordLines() {
  const auto tick = [this](Side side) -> QWidget* {
    const bool right = side == Side::Right;
    // The object names differ by side, because the same lambda makes both boxes.
    auto* box = ui::check(orders_, lab(side).ordered, "bestellen")->named(right ? "chkse_re" : "chkse_li");
    box->onChange([this, side] { actions_.ticked(side); });
    auto* choose =
        ui::iconButton(right ? "cmdHoerR" : "cmdHoerL", "collection", "Otoplastik auswählen (in Detail ansehen)",
                       [this, side] { actions_.chooseArticle(side); });
    choose->setText("OTO");
    // Qt gives the button focus on a click only, so the tab key passes it by on the way through
    // the fields.
    choose->setFocusPolicy(Qt::ClickFocus);
    return ui::row({box, choose});
  };
  const auto article = [this](Side side) -> QWidget* {
    auto* box = ui::edit(orders_, lab(side).article)->chars(9);
    // Only the left number is looked up, and only when it was changed.
    if (side == Side::Left) box->onChange([this] { actions_.leftArticleTyped(); });
    return box;
  };
  return {{"", tick},
          {"Otoplastik-Nr.", [this](Side side) { return ui::edit(orders_, lab(side).number)->chars(14); }},
          {"Artikel-Nr.", article},
          {"Pos.Nr.", [this](Side side) { return ui::edit(orders_, lab(side).tariffPosition)->chars(14); }},
          {"Stück", [this](Side side) { return ui::edit(orders_, lab(side).count)->chars(3); }},
          {"Einheit", [this](Side side) { return ui::combopop(orders_, lab(side).unit, Popdat::einheit)->chars(12); }},
          {"Preis", [this](Side side) { return ui::edit(orders_, lab(side).price)->chars(9); }}};
}

std::vector<EarMouldSideTable::Line> EarMouldSideTable::optionLines() {
  std::vector<Line> lines;
  for (const Option& option : optionList) {
    // The entry is captured as a copy, as the function runs later, in the constructor, when this
    // loop is over.
    lines.push_back({option.caption, [this, option](Side side) -> QWidget* {
                       auto* box = ui::combo(orders_, lab(side).*option.field, {})->typable()->chars(14);
                       box->onChange([this, side] { actions_.optionChanged(side); });
                       // The laboratory is asked for each time the choices are fetched, so a
                       // change of laboratory needs no new boxes. Entries marked standardOnly ask
                       // for "STANDARD" instead.
                       box->fetching([this, option] {
                         return presetChoices(session_,
                                              option.standardOnly ? QString("STANDARD") : actions_.laboratory(),
                                              option.option);
                       });
                       return box;
                     }});
  }
  return lines;
}

}  // namespace hearing
