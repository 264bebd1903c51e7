#include "contactlenses/fitting/windows/lens_source.h"

#include "contactlenses/fitting/rules/session_lens_entry.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clartik.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/stock.h"
#include "frame/windows.h"

namespace contactlenses {
namespace {

Row<Prtanpday> sessionRecord(const Session& session, const QString& anpday_nr) {
  const auto found = session.find<Prtanpday>(Prtanpday::anpday_nr == anpday_nr.trimmed());
  if (!found) throw Refusal("Bitte zuerst eine Anpassung/Sitzung anlegen!");
  return *found;
}

std::optional<windows::ArticleChoice> chooseArticles(const QString& table) {
  auto choice = DoFormRetVal(windows::fassung, {.table = table, .eyeByEye = true});
  if (!choice || (choice->reartnr_re <= 0 && choice->reartnr_li <= 0)) return std::nullopt;
  // A choice for both eyes at once counts for each eye that has none.
  if (choice->retval > 1) {
    if (choice->reartnr_re <= 0) choice->reartnr_re = choice->retval;
    if (choice->reartnr_li <= 0) choice->reartnr_li = choice->retval;
  }
  return choice;
}

bool isPortalArticle(const Record& article) {
  return !isBlank(article[Clartik::companyid]) && !isBlank(article[Clartik::articleid]);
}

}  // namespace

void takeStockLenses(Session& session, const QString& anpday_nr) {
  Row<Prtanpday> row = sessionRecord(session, anpday_nr);
  const auto choice = chooseArticles("clager");
  if (!choice) return;
  const auto issue = DoFormRetVal(windows::lagerabbuchen, {choice->reartnr_re, choice->reartnr_li});
  if (!issue) return;
  const auto take = [&](Side side, bool taken, qint64 recno, qint64 pieces) {
    if (!taken || recno <= 0 || !isStockPieces(pieces)) return;
    if (const auto lens = session.findRecno<Clager>(recno)) lensFromStock(row, *lens, side, pieces);
  };
  take(Side::Right, issue->right, choice->reartnr_re, issue->piecesRight);
  take(Side::Left, issue->left, choice->reartnr_li, issue->piecesLeft);
  session.update(row);
}

void takeCatalogueLenses(Session& session, const QString& anpday_nr) {
  Row<Prtanpday> row = sessionRecord(session, anpday_nr);
  const auto choice = chooseArticles("clartik");
  if (!choice) return;
  const auto right = choice->reartnr_re > 0 ? session.findRecno<Clartik>(choice->reartnr_re) : std::nullopt;
  const auto left = choice->reartnr_li > 0 ? session.findRecno<Clartik>(choice->reartnr_li) : std::nullopt;
  if ((right && isPortalArticle(*right)) || (left && isPortalArticle(*left))) {
    DoForm(windows::linsenew2, {row[Prtanpday::kd_nr], row[Prtanpday::lf_nr]});
    return;
  }
  if (right) setfromclartik(row, *right, Side::Right);
  if (left) setfromclartik(row, *left, Side::Left);
  session.update(row);
}

}  // namespace contactlenses
