#include "desktop/orders/windows/lens_sources.h"

#include "contactlenses/orders/rules/order_lenses.h"
#include "core/text.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clartik.h"
#include "desktop/orders/windows/block.h"
#include "desktop/orders/windows/contact_lens_block.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/stock.h"
#include "stock/rules/bookkeeping.h"

namespace desktop {
namespace {

std::optional<windows::ArticleChoice> chooseArticles(const QString& table) {
  auto choice = DoFormRetVal(windows::fassung, {.table = table, .eyeByEye = true});
  if (!choice) return std::nullopt;
  if (choice->retval > 1 || (choice->reartnr_re <= 0 && choice->reartnr_li <= 0)) {
    if (choice->reartnr_re <= 0) choice->reartnr_re = choice->retval;
    if (choice->reartnr_li <= 0) choice->reartnr_li = choice->retval;
  }
  if (choice->reartnr_re <= 0 && choice->reartnr_li <= 0) return std::nullopt;
  return choice;
}

}  // namespace

void takeStockLenses(Desktop& desk) {
  const auto choice = chooseArticles("clager");
  if (!choice) return;
  const auto issue = DoFormRetVal(windows::lagerabbuchen, {choice->reartnr_re, choice->reartnr_li, true});
  if (!issue) return;
  whileEditing(desk, [&] {
    const auto take = [&](Side side, bool taken, qint64 recno, qint64 pieces, qint64 change) {
      const auto lens = taken && recno > 0 ? desk.session.findRecno<Clager>(recno) : std::nullopt;
      if (!lens) return;
      contactlenses::lensIntoOrderFrom(desk.cauftrag, *lens, side, pieces, true);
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
  const auto isPortal = [](const std::optional<Row<Clartik>>& row) {
    return row && !isBlank((*row)[Clartik::companyid]) && !isBlank((*row)[Clartik::articleid]);
  };
  if (isPortal(right) || isPortal(left)) {
    desk.opener.oappdoform(windows::linsenew2, {desk.kd_nr(), desk.order().lf_nr});
    return;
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
