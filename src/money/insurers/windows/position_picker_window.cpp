/*
 * Lets the user tick positions from two lists and returns the ticked ones as one result. The upper
 * list is rebuilt from whichever stored claim is selected, the lower one is filled once from the
 * tariff group passed in. Both are working lists in memory, so ticks and edited amounts reach the
 * caller through the result and are not written to the database here. The sums follow the lower
 * list alone.
 */
#include "frame/contracts/insurers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "money/insurers/rules/order_claims.h"
#include "money/insurers/rules/picker_positions.h"

namespace money {
namespace {

using P = PickerPosition;

// The key of the choice that stands for no claim; showClaim() does not look up a record for it.
constexpr qint64 hideClaims = 0;

/// Offers the positions of an order's stored claim and of one tariff group, with the insurer's amounts beside the
/// shop's own prices, and hands the marked ones back.
class PositionPickerWindow : public Dialog<std::vector<windows::PickedTariff>> {
 public:
  explicit PositionPickerWindow(const windows::PositionPickArguments& arguments)
      : Dialog({.name = "wPosition", .caption = "Positionen", .size = {1100, 620}}),
        lf_nr_(arguments.lf_nr),
        tariffs_(readRepairTariffs()),
        stored_(workingList<P>()),
        group_(workingList<P>(tariffGroup(tariffs_, arguments.tarifGruppe))) {
    claims_ = ui::comboInput("comboKKAuftrag", claimChoices())->chars(30)->onChange([this] { showClaim(); });
    // A single claim already gives two entries, itself and the one that hides it. The box is
    // therefore disabled just when there is no claim to choose.
    claims_->setEnabled(claims_->choices().size() > 1);
    storedGrid_ = new Grid("grdKkPosition", stored_, columns(true));
    storedGrid_->setVisibleRows(5)->setRowLook(boldWhenMarked);
    storedLabel_ = ui::label("gespeicherte Positionen aus KK-Auftrag");
    auto* groupGrid = new Grid("grdPosition", group_, columns(false));
    // Keeps the bold type of marked rows from the shared look and adds a background that depends
    // on the row.
    groupGrid->setRowLook([](const Record& row) {
      CellLook look = boldWhenMarked(row);
      look.background = row.value(P::repstuno).toBool() ? QColor(255, 255, 0) : QColor(226, 226, 226);
      return look;
    });
    // Makes a read-only total over the ticked rows of the tariff group: ticked rows with 12.50 and
    // 7.50 and an unticked one with 5.00 show 20.00. The function is captured by value because the
    // display calls it long after the constructor has ended.
    const auto sum = [this](const char* name, std::function<Decimal(const Row<P>&)> value) {
      return ui::numberInput(name, 9)->showing([this, value] {
        Decimal total;
        for (const auto& row : group_.rows())
          if (row[P::addrow]) total += value(row);
        return total;
      });
    };
    auto* sums = ui::group("Summen", ui::table({{"HWL KK", "Material KK", "Mat. eigene", "HWL eigene", "Gesamt"},
                                                {sum("txtArb_Brutto", [](const Row<P>& r) { return r[P::arbeit_b]; }),
                                                 sum("txtArb_Netto", [](const Row<P>& r) { return r[P::material_b]; }),
                                                 sum("txtMat_Brutto", [](const Row<P>& r) { return r[P::mloc01]; }),
                                                 sum("txtMat_Netto", [](const Row<P>& r) { return r[P::aloc01]; }),
                                                 sum("txtGesamtAufz", additionalPayment)}}));
    setContent(
        ui::column({ui::fields({{"KK Auftrag", claims_}}), storedLabel_, storedGrid_, ui::grow(groupGrid), sums}));
    setbuttons(
        {{Cmd::Okay, "Markierte Positionen anfügen", "Markierte Positionen übernehmen", [this] { handOver(true); }},
         {Cmd::Lts01, "Nur markierte Rep-Positionen ", "nur die markierten Tarifpositionen übernehmen",
          [this] { handOver(false); }, "funnel", [this] { return !stored_.isEmpty(); }},
         {Cmd::Close, "Abbrechen", "ohne Übernahme schließen"}});
    // Brings the upper list, its caption and its visibility in line with the preselected claim
    // before the dialog appears.
    showClaim();
  }

 private:
  static CellLook boldWhenMarked(const Record& row) { return {.bold = row.value(P::addrow).toBool()}; }

  // Both lists share these columns. In the stored list the amounts and the tax rate can be edited,
  // in the tariff group just the tick.
  static std::vector<GridColumn> columns(bool stored) {
    return {{.caption = "Position", .field = P::pos_nr, .chars = 14},
            {.caption = "Bezeichnung", .field = P::pos, .stretch = true},
            {.caption = "HWL KK", .field = P::arbeit_b},
            {.caption = "Material KK", .field = P::material_b, .editable = stored},
            {.caption = stored ? "HWL eigene" : "HWL-eigene", .field = P::aloc01, .editable = stored},
            {.caption = "Mat. eigene", .field = P::mloc01, .editable = stored},
            {.caption = "Gesamt", .value = [](const Record& row) { return Value(additionalPayment(Row<P>(row))); }},
            {.caption = "", .field = P::addrow, .editable = true},
            {.caption = "Mwst", .field = P::mwstsatz, .editable = stored}};
  }

  /// The order's stored claims, newest first, and the entry that hides them.
  Choices claimChoices() {
    Choices choices;
    // Without positions in the tariff group no claims are offered either, so the upper list stays
    // hidden.
    if (group_.isEmpty()) return choices;
    for (const Record& claim : claimTabsOf(session().rows<KaAb>(KaAb::lf_nr == lf_nr_).records()))
      choices.push_back({claim.value(KaAb::ka_ab_id),
                         claim.value(KaAb::datum).toDate().toString("dd.MM.yyyy"),
                         {claim.value(KaAb::monat).toText(), claim.value(KaAb::scheinart).toText()}});
    // Added last and only beside real claims, so an order without claims leaves the list of
    // choices empty.
    if (!choices.empty()) choices.push_back({hideClaims, "KK ausblenden"});
    return choices;
  }
  void showClaim() {
    // An empty box has no value to read, so it is treated like the hiding entry.
    const qint64 chosen = claims_->choices().empty() ? hideClaims : claims_->value().toInt();
    const auto claim = chosen == hideClaims ? std::nullopt : session().find<KaAb>(KaAb::ka_ab_id == chosen);
    // Replaces the rows of the upper list, so ticks and edits made there are lost when another
    // claim is chosen. A claim that is no longer found gives an empty list, as hiding does.
    stored_.setRows(claim ? storedPositions(*claim, tariffs_) : Rows<P>());
    // The caption stays in place; without a claim it says nothing.
    storedLabel_->setText(claim ? "gespeicherte Positionen aus KK-Auftrag" : "");
    storedGrid_->setVisible(bool(claim));
  }

  void handOver(bool withStored) {
    // An amount still being typed must be in its row before the rows are read; if it cannot be
    // committed, the dialog stays open.
    if (!commitTyping(*this)) return;
    std::vector<windows::PickedTariff> picked;
    // Stored positions come before those of the tariff group in the result. Without withStored the
    // ticks in the upper list are ignored, even though they remain visible.
    for (const Cursor<P>& list : withStored ? std::vector{stored_, group_} : std::vector{group_})
      for (const auto& row : list.rows())
        if (row[P::addrow])
          picked.push_back({row[P::pos_nr], row[P::pos], row[P::arbeit_b], row[P::material_b], row[P::aloc01],
                            row[P::mloc01], row[P::mwstsatz], 1});
    // With nothing ticked the dialog is released without finish(), so the caller is not given an
    // empty selection as a result.
    if (picked.empty()) {
      Release();
      return;
    }
    finish(picked);
  }

  qint64 lf_nr_;
  // Must stay declared before group_, whose initialiser reads the tariffs from here. They are kept
  // for the life of the dialog, as showClaim() needs them for each claim.
  Rows<TarifD> tariffs_;
  Cursor<P> stored_;
  Cursor<P> group_;
  ComboBox* claims_;
  Grid* storedGrid_;
  Label* storedLabel_;
};

}  // namespace

REGISTER_WINDOW(PositionPickerWindow, windows::positiond);

}  // namespace money
