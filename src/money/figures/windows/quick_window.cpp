/*
 * Shows a read-only window with a grid of branches and, below it, the sum of each count column.
 * The constructor reads the counts into one working list, which feeds both the grid and the sums,
 * so the two agree. The `counts` table drives columns and sums together.
 */
#include "frame/contracts/money.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "money/figures/rules/turnover.h"

namespace money {
namespace {

struct Count {
  // The column of the working list that is both shown in the grid and added up for the sum.
  Field<BranchCounts, qint64> field;
  const char *caption, *total, *picture, *toolTip;
};
constexpr Count counts[] = {
    {BranchCounts::customers, "Kunden", "txtCustSum", "people", "Anzahl der Kundenstämme"},
    {BranchCounts::spectacles, "Brillen", "txtBrSum", "eyeglasses", "Anzahl der Brillenaufträge"},
    {BranchCounts::lenses, "Linsen", "txtClSum", "eye", "Anzahl der Linsenaufträge"},
    {BranchCounts::hearingaids, "Hörgeräte", "txtHgSum", "ear", "Anzahl der Hörgeräteaufträge"}};

/// How many customers and orders each branch has.
class QuickWindow : public Form {
 public:
  QuickWindow() : Form({.name = "wQuick", .caption = "Quickinformation", .size = {640, 420}}) {
    const auto branches = workingList(countsByBranch(session()));
    std::vector<GridColumn> columns{{.caption = "Nr.", .field = BranchCounts::fil_nr},
                                    {.caption = "Filiale", .field = BranchCounts::kurzname, .stretch = true}};
    std::vector<ui::Item> totals;
    // One pass builds both in the order of `counts`, so a further entry there gives a further
    // column and a further sum.
    for (const Count& count : counts) {
      columns.push_back({.caption = count.caption, .field = count.field});
      auto* total = ui::numberInput(count.total, 10, 0)->chars(8)->withValue(branches.sum(count.field))->readOnly();
      totals.push_back(
          ui::grow(ui::row({ui::picture(count.picture, 24)->tip(count.toolTip), total->tip(count.toolTip)})));
    }
    setContent(
        ui::column({ui::grow(ui::group("Filialen", (new Grid("lstKunden", branches, columns))->setVisibleRows(5))),
                    ui::group("Summen", ui::row(totals, 16))}));
    setbuttons({{Cmd::Back, "abbrechen"}});
  }
};

}  // namespace

REGISTER_WINDOW(QuickWindow, windows::quick);

}  // namespace money
