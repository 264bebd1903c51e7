#pragma once

#include "frame/controls/grid.h"
#include "frame/controls/list_box.h"
#include "frame/ui.h"
#include "money/insurers/rules/claim_positions.h"

namespace money {

/// The positions of the claim window's current claim: the tariff kinds, the grid of ten rows with its tariff button,
/// the sums with the deductible, and the read-ins of hearing-aid claims. Every change is written into the claim's
/// slots at once, so that the claim's pending record is what the window saves or discards.
class ClaimPositionsPanel : public QWidget {
 public:
  struct Host {
    Session* session;
    Cursor<KaAb> claim;
    std::function<OrderKind()> kind;
    /// The new claim of a hearing-aid order gets the presets at its first loading.
    std::function<bool()> takePresets;
    /// The claim form of Austria and Italy offers the insurer's own tariffs.
    bool insurerTariffs = false;
  };
  explicit ClaimPositionsPanel(Host host);

  /// Reads the rows from the claim, and the tariff kinds from its insurer. Long texts that are not stored yet stay
  /// unless `discard` says otherwise.
  void load(bool discard = false);
  ClaimSums sums() const;
  const Rows<ClaimPosition>& positions() const { return shown_; }
  /// Year, amounts, tariff kind and the read-in caption into the claim.
  void writeAmounts();
  void setTariffButtonColour(const QColor& colour);
  /// The long texts of the claim form, stored with the claim.
  void storeLongTexts();

 private:
  QWidget* gridBox();
  QWidget* tariffBox();
  QWidget* sumsBox();
  std::vector<GridColumn> columns();

  int currentRow() const;
  void show(const Rows<ClaimPosition>& rows, int current);
  /// Takes the cursor's rows and writes them into the claim.
  void changed();
  void tellLeftOver(int left);

  std::optional<Row<Kadress>> insurer() const;
  QStringList kinds() const;
  Rows<KkPosD> tariffs() const;
  int kindEntry() const { return int(kinds_->currentRow()); }
  void pickTariff();
  void checkRow();
  void furtherAid();
  void editLongText();
  void removeRow();
  void rowMenu();
  void readIn();
  void readInPicked(const QString& kasse, const QString& group);
  QString readInCaption() const;
  void deductibleChosen();

  Host host_;
  Rows<KkPosD> catalogue_;
  Cursor<ClaimPosition> rows_;
  Rows<ClaimPosition> shown_;
  Grid* grid_;
  ListBox* kinds_;
  Button* readIn_;
  CheckBox* flatRates_;
  QColor tariffColour_;
  /// The claim whose rows are shown.
  qint64 loaded_ = 0;
};

}  // namespace money
