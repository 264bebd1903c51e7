/*
 * Brings contact lenses into the shown order from the stock, from the catalogue or from the lens
 * data dialog. Each way asks its questions first and changes the order only afterwards, within
 * `whileEditing`, so cancelling a dialog leaves the order untouched. The sides are handled one by
 * one: the lens is put into the order, then `takeLensGroup` runs for that side. Catalogue articles
 * with portal identifiers go on to the same dialog that `takeDialogLenses` uses.
 */
#include "desktop/orders/windows/lens_sources.h"

#include "contactlenses/orders/rules/order_lenses.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clartik.h"
#include "desktop/orders/windows/block.h"
#include "desktop/orders/windows/contact_lens_block.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/stock.h"
#include "stock/rules/bookkeeping.h"

namespace desktop {
namespace {

// Lets the user pick records of the table for each eye and returns nothing unless at least one
// side has one.
std::optional<windows::ArticleChoice> chooseArticles(const QString& table) {
  auto choice = DoFormRetVal(windows::fassung, {.table = table, .eyeByEye = true});
  if (!choice) return std::nullopt;
  // Spreads the common answer over sides without one of their own. With `retval` 57, right 12 and
  // left 0, the left gets 57. With `retval` 1 and right 12, the left stays empty, but if both
  // sides are empty, 1 counts as the record for both.
  if (choice->retval > 1 || (choice->reartnr_re <= 0 && choice->reartnr_li <= 0)) {
    if (choice->reartnr_re <= 0) choice->reartnr_re = choice->retval;
    if (choice->reartnr_li <= 0) choice->reartnr_li = choice->retval;
  }
  if (choice->reartnr_re <= 0 && choice->reartnr_li <= 0) return std::nullopt;
  return choice;
}

void takeDialogAnswer(Desktop& desk, const windows::CatalogueLensArguments& arguments) {
  const auto answer = DoFormRetVal(isFirm("DORVANT") ? windows::linsenew2_dorvant : windows::linsenew2, arguments);
  if (!answer) return;
  whileEditing(desk, [&] {
    // A side counts only if its return value is positive; otherwise its article number becomes 0
    // and it is skipped. An article that is not found skips its own side only.
    for (const auto& [side, art_nr] : {std::pair{Side::Right, answer->retvalrechts > 0 ? answer->articleRight : 0},
                                       std::pair{Side::Left, answer->retvallinks > 0 ? answer->articleLeft : 0}}) {
      const auto article = art_nr > 0 ? desk.session.find<Clartik>(Clartik::art_nr == art_nr) : std::nullopt;
      if (!article) continue;
      contactlenses::lensIntoOrderFromDialog(desk.cauftrag, *article, answer->lenses, side);
      takeLensGroup(desk, side);
    }
  });
}

}  // namespace

void takeDialogLenses(Desktop& desk, bool preselect) {
  const Row<Cauftrag> order = desk.cauftrag.row();
  // The identifiers are trimmed so that a field of blanks counts as empty in the test below.
  windows::CatalogueLensArguments arguments{.kd_nr = desk.kd_nr(),
                                            .companyid_r = order[Cauftrag::re_compid].trimmed(),
                                            .articleid_r = order[Cauftrag::re_artid].trimmed(),
                                            .companyid_l = order[Cauftrag::li_compid].trimmed(),
                                            .articleid_l = order[Cauftrag::li_artid].trimmed()};
  const bool identified = !arguments.companyid_r.isEmpty() || !arguments.articleid_r.isEmpty() ||
                          !arguments.companyid_l.isEmpty() || !arguments.articleid_l.isEmpty();
  // One identifier on either side is enough to skip the preselection. Cancelling it, or an answer
  // of 0, ends the command.
  if (preselect && !identified) {
    const auto chosen = DoFormRetVal(windows::clpresearch);
    if (!chosen || *chosen == 0) return;
    arguments.preselected = *chosen;
  }
  takeDialogAnswer(desk, arguments);
}

void takeStockLenses(Desktop& desk) {
  const auto choice = chooseArticles("clager");
  if (!choice) return;
  const auto issue = DoFormRetVal(windows::lagerabbuchen, {choice->reartnr_re, choice->reartnr_li, true});
  if (!issue) return;
  whileEditing(desk, [&] {
    const auto take = [&](Side side, bool taken, qint64 recno, qint64 pieces, qint64 change) {
      // The choice holds record numbers here, not article numbers as in the dialog's answer. A
      // side is taken only if the second dialog confirmed it and its record is found.
      const auto lens = taken && recno > 0 ? desk.session.findRecno<Clager>(recno) : std::nullopt;
      if (!lens) return;
      contactlenses::lensIntoOrderFrom(desk.cauftrag, *lens, side, pieces, true);
      // The stock is changed by what the dialog returned for this side, separately from the pieces
      // in the order; 0 leaves it alone.
      if (change != 0) stock::adjustQuantity(desk.session, *lens, int(change));
      takeLensGroup(desk, side);
    };
    take(Side::Right, issue->right, choice->reartnr_re, issue->piecesRight, issue->stockRight);
    take(Side::Left, issue->left, choice->reartnr_li, issue->piecesLeft, issue->stockLeft);
  });
}

void takeCatalogueLenses(Desktop& desk) {
  const auto choice = chooseArticles("clartik");
  if (!choice) return;
  const auto article = [&](qint64 recno) { return recno > 0 ? desk.session.findRecno<Clartik>(recno) : std::nullopt; };
  const auto right = article(choice->reartnr_re);
  const auto left = article(choice->reartnr_li);
  // Both identifiers must be filled; one alone does not make a portal article.
  const auto isPortal = [](const std::optional<Row<Clartik>>& row) {
    return row && !isBlank((*row)[Clartik::companyid]) && !isBlank((*row)[Clartik::articleid]);
  };
  // One portal article sends both sides to the dialog. With a portal lens on the right and a plain
  // one on the left, the left is not put into the order here either; its identifiers are passed on
  // as they stand.
  if (isPortal(right) || isPortal(left)) {
    windows::CatalogueLensArguments arguments{.kd_nr = desk.kd_nr()};
    if (right)
      arguments.companyid_r = (*right)[Clartik::companyid], arguments.articleid_r = (*right)[Clartik::articleid];
    if (left) arguments.companyid_l = (*left)[Clartik::companyid], arguments.articleid_l = (*left)[Clartik::articleid];
    return takeDialogAnswer(desk, arguments);
  }
  whileEditing(desk, [&] {
    for (const auto& [side, row] : {std::pair{Side::Right, right}, std::pair{Side::Left, left}}) {
      if (!row) continue;
      contactlenses::lensIntoOrderFrom(desk.cauftrag, *row, side, 1, false);
      takeLensGroup(desk, side);
    }
  });
}

}  // namespace desktop
