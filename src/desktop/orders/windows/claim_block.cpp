/*
 * Shows the insurer claims of an order one at a time behind tabs and lets a claim that is not
 * billed be edited. showOrder rebuilds the tabs and stores the record number of a claim as the
 * data of its tab. showClaim turns the number of the current tab into the position of claim_, to
 * which the fields are bound; a click on a tab takes the same path. Before the desktop saves, a
 * listener passes on the prescription date and then deals with the shown claim.
 */
#include "desktop/orders/windows/claim_block.h"

#include "core/dates.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "desktop/orders/rules/order_claims.h"
#include "frame/controls/date_range.h"
#include "money/insurers/rules/billing_run.h"
#include "money/insurers/rules/order_claims.h"

namespace desktop {
namespace {

Choices statuses() {
  Choices choices;
  for (const Record& entry : selectionRows(Session(), Popdat::kkstatus)) {
    choices.push_back({entry[Popdat::kkstatus], entry[Popdat::statustext]});
  }
  return choices;
}

}  // namespace

// The cursor starts at the end of the table, so no claim is shown until showOrder has run.
ClaimBlock::ClaimBlock(Desktop& desk) : Block(desk, "contkrkasse1"), claim_(desk.session.fileselectAtEof<KaAb>()) {
  tabs_->setObjectName("pgfkk");
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  connect(tabs_, &QTabBar::currentChanged, this, [this] { guarded([this] { showClaim(); }); });

  Label* hint = ui::label()->named("lblkasseDat")->visibleWhen([this] { return !claim_.eof(); });
  ui::track(hint, [this, hint] {
    const bool isComplete = checkkkfields(claim_.row());
    hint->setText(isComplete ? "vollständig"
                             : "unvollständig, es fehlt: " + missingClaimFields(claim_.row()).join(", "));
    setRole(hint, isComplete ? "note" : "alert");
  });
  ComboBox* remark = selectionBox(claim_, KaAb::kkbem, Popdat::kkbem)->chars(12)->wide();
  remark->lineEdit()->setPlaceholderText("Bemerkung");
  // A billed claim is read here; what went to the insurer changes only once its billing is taken back.
  desk.aboutToSave.listen(this, [this] {
    // Carried first, as it is handed claim_ and may change the shown claim, which the next step
    // then looks at.
    carryPrescriptionDate();
    // Written with this-> because the constructor's parameter of the same name hides the member
    // and is not captured.
    if (!claim_.eof()) money::holdClaimForChange(this->desk.session, claim_.record());
  });
  QWidget* fields = ui::column(
      {ui::row({ui::grow(ui::edit(claim_, KaAb::kasse)->chars(6)->wide()->hint("Kasse")->tip("Kasse")),
                ui::combo(claim_, KaAb::status, {})->chars(15)->fetching(statuses)->tip("Status"),
                ui::combo(claim_, KaAb::monat, billingPeriods())->chars(13)->tip("Abrechnungsmonat")},
               4),
       ui::row({ui::grow(remark), ui::edit(claim_, KaAb::rechnr)->hint("Rech.Nr.")->tip("Nummer der Kassenrechnung")},
               4)},
      2);
  // The stored record decides, so that values still being typed cannot lock the fields before they
  // are saved. The end of the table is tested first, since there is no claim to ask about there.
  ui::editableWhen(fields, [this] { return claim_.eof() || !money::isBilled(claim_.record().stored()); });
  setContent(
      ui::column({ui::row({ui::label("Krankenkasse", Label::Look::Heading), ui::grow(tabs_), hint}), fields}, 2));
}

void ClaimBlock::showOrder() {
  // Removing and adding tabs would otherwise signal a new current tab and move the cursor in the
  // middle of the rebuild. That is why showClaim is called by hand at the end.
  const QSignalBlocker quiet(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (const auto& claim : locateforkk(desk.session, desk.order().lf_nr)) {
    const int tab = tabs_->addTab(formatDate(claim[KaAb::datum]));
    tabs_->setTabData(tab, claim.recno());
    tabs_->setTabToolTip(
        tab, "VO-Datum: " + formatDate(claim[KaAb::vodatum]) + "\n Abgabe: " + formatDate(claim[KaAb::abgabdat]));
    // claim_ still stands where it was before the rebuild, so showing the same order again keeps
    // the chosen tab. If no claim matches, the first tab stays current.
    if (claim.recno() == claim_.recno()) tabs_->setCurrentIndex(tab);
  }
  // Counted before the placeholder tab is added; the other way round the placeholder could be
  // clicked.
  tabs_->setEnabled(tabs_->count() > 0);
  if (tabs_->count() == 0) tabs_->addTab("Keine KK-Daten vorhanden");
  showClaim();
}

void ClaimBlock::carryPrescriptionDate() {
  if (desk.kind() != OrderKind::HearingAids || desk.hgauftr.eof()) return;
  const Record order = desk.hgauftr.record();
  // Both the stored date and the one now in the record are passed, so the rule can tell what was
  // changed.
  money::carryPrescriptionDate(desk.session, desk.order().lf_nr, order.stored().value(Hgauftr::verdatum).toDate(),
                               order.value(Hgauftr::verdatum).toDate(), claim_);
}

void ClaimBlock::showClaim() {
  // The placeholder tab carries no data, which reads as 0 and sends the cursor to the end of the
  // table.
  const qint64 recno = tabs_->tabData(tabs_->currentIndex()).toLongLong();
  if (recno > 0) {
    claim_.go(recno);
  } else {
    claim_.goEof();
  }
}

}  // namespace desktop
