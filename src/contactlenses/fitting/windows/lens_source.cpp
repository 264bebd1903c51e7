/*
 * Fills the lenses of a stored session from the stock, the catalogue or the lens data dialog. Each
 * of the three entry points loads the session record first, lets the user choose in one or more
 * windows, copies the answer into that record side by side and stores it with session.update. An
 * eye counts as chosen only when its number is above 0, and this test recurs at each step because
 * one eye may be taken without the other.
 */
#include "contactlenses/fitting/windows/lens_source.h"

#include "contactlenses/fitting/rules/session_lens_entry.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clartik.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/stock.h"
#include "frame/windows.h"

namespace contactlenses {
namespace {

// Throws a Refusal when the session does not exist yet, so the callers can use the row without a
// test. They get a copy, and changes to it count only after session.update.
Row<Prtanpday> sessionRecord(const Session& session, const QString& anpday_nr) {
  const auto found = session.find<Prtanpday>(Prtanpday::anpday_nr == anpday_nr.trimmed());
  if (!found) throw Refusal("Bitte zuerst eine Anpassung/Sitzung anlegen!");
  return *found;
}

// A result has a number above 0 for at least one eye, so callers still test each eye. With
// reartnr_re 12, reartnr_li 0 and retval 57, the right eye keeps 12 and the left eye gets 57.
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

// Both parts of the identity are needed; an article with only one of them is handled as an
// ordinary catalogue article.
bool isPortalArticle(const Record& article) {
  return !isBlank(article[Clartik::companyid]) && !isBlank(article[Clartik::articleid]);
}

/// The lens data dialog on a session's lenses; only an answer with a side taken counts.
std::optional<windows::CatalogueLenses> openLensDialog(const windows::CatalogueLensArguments& arguments) {
  const auto dialog = isFirm("DORVANT") ? windows::linsenew2_dorvant : windows::linsenew2;
  auto answer = DoFormRetVal(dialog, arguments);
  if (!answer || (answer->retvalrechts <= 0 && answer->retvallinks <= 0)) return std::nullopt;
  return answer;
}

// A side whose return value is 0 or less is left as it is in the row. The caller has to store the
// row afterwards.
void takeReported(Record& row, const windows::CatalogueLenses& answer, bool withKind) {
  if (answer.retvalrechts > 0) lensFromDialog(row, answer.lenses, Side::Right, withKind);
  if (answer.retvallinks > 0) lensFromDialog(row, answer.lenses, Side::Left, withKind);
}

// The identities are trimmed so that a field holding only spaces passes the isEmpty tests in
// takeDialogLenses as empty.
windows::CatalogueLensArguments dialogArguments(const Row<Prtanpday>& row) {
  return {.kd_nr = row[Prtanpday::kd_nr],
          .lenses = row,
          .companyid_r = row[Prtanpday::compid_r].trimmed(),
          .articleid_r = row[Prtanpday::artid_r].trimmed(),
          .companyid_l = row[Prtanpday::compid_l].trimmed(),
          .articleid_l = row[Prtanpday::artid_l].trimmed()};
}

}  // namespace

void takeDialogLenses(Session& session, const QString& anpday_nr, bool preselect) {
  Row<Prtanpday> row = sessionRecord(session, anpday_nr);
  // Remembered because the session is stored with both stock numbers at 0 before any dialog opens;
  // the ways out below go through restore to put back what was not replaced.
  const qint64 keptRight = row[Prtanpday::art_nr_r];
  const qint64 keptLeft = row[Prtanpday::art_nr_l];
  session.update(row.set(Prtanpday::art_nr_r, 0).set(Prtanpday::art_nr_l, 0));
  // Also does the storing, so it is called even when both sides were taken. With retvalrechts 5
  // and retvallinks 0 it runs as restore(false, true): the left number comes back and the right
  // side keeps what takeReported set.
  const auto restore = [&](bool right, bool left) {
    if (right) row.set(Prtanpday::art_nr_r, keptRight);
    if (left) row.set(Prtanpday::art_nr_l, keptLeft);
    session.update(row);
  };
  windows::CatalogueLensArguments arguments = dialogArguments(row);
  if (preselect) {
    const bool identified = !arguments.companyid_r.isEmpty() || !arguments.articleid_r.isEmpty() ||
                            !arguments.companyid_l.isEmpty() || !arguments.articleid_l.isEmpty();
    const auto chosen = identified ? std::nullopt : DoFormRetVal(windows::clpresearch);
    if (!chosen || *chosen == 0) return restore(true, true);
    arguments.preselected = *chosen;
  }
  const auto answer = openLensDialog(arguments);
  if (!answer) return restore(true, true);
  takeReported(row, *answer, true);
  // A side that was not taken keeps its stock lens.
  restore(answer->retvalrechts <= 0, answer->retvallinks <= 0);
}

void takeStockLenses(Session& session, const QString& anpday_nr) {
  Row<Prtanpday> row = sessionRecord(session, anpday_nr);
  const auto choice = chooseArticles("clager");
  if (!choice) return;
  const auto issue = DoFormRetVal(windows::lagerabbuchen, {choice->reartnr_re, choice->reartnr_li});
  if (!issue) return;
  // Skips a side that was not confirmed, has no record number or has a piece count that
  // isStockPieces rejects. A stock record that can no longer be found is passed over as well,
  // without stopping the other side.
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
  // One portal article is enough to send both eyes through the dialog; setfromclartik is then not
  // used for either.
  if ((right && isPortalArticle(*right)) || (left && isPortalArticle(*left))) {
    session.update(row);
    // The identities come from the articles just chosen, not from the session as in
    // dialogArguments. An eye without an article leaves its pair unset.
    windows::CatalogueLensArguments arguments{.kd_nr = row[Prtanpday::kd_nr], .lenses = row};
    if (right) {
      arguments.companyid_r = (*right)[Clartik::companyid].trimmed();
      arguments.articleid_r = (*right)[Clartik::articleid].trimmed();
    }
    if (left) {
      arguments.companyid_l = (*left)[Clartik::companyid].trimmed();
      arguments.articleid_l = (*left)[Clartik::articleid].trimmed();
    }
    const auto answer = openLensDialog(arguments);
    if (!answer) return;
    takeReported(row, *answer, false);
    session.update(row);
    return;
  }
  if (right) setfromclartik(row, *right, Side::Right);
  if (left) setfromclartik(row, *left, Side::Left);
  session.update(row);
}

}  // namespace contactlenses
