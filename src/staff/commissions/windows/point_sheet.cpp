/*
 * Builds the point sheet of an order and keeps its figures in step with the shares chosen.
 * Changing a share or a workshop kind runs `recompute`, which fills the basis and points of each
 * line and then calls `recomputeTotals`; changing a rating needs only the latter. `lines_` and
 * `boxes_` run in parallel by index. The boxes hold the shares of the pair on show, while
 * `positions_` keeps those of the other pair, and `pickPair` swaps them. `setPositions` also
 * remembers the shares as loaded, so that `storeInto` can write only those that differ.
 */
#include "staff/commissions/windows/point_sheet.h"

namespace staff {
namespace {

// Position 1 is the share 0%; it also stands in for stored values outside the list.
constexpr qint64 noShare = 1;

TextBox* shownNumber(const QString& name, int places = 1) { return ui::numberInput(name, 10, places)->readOnly(); }

}  // namespace

PointSheet::PointSheet(const Session& session, Order order)
    : order_(std::move(order)),
      context_{FixedPoints::of(session), {}},
      session_(session),
      lines_(sheetLines(order_.kind)) {
  setObjectName(order_.kind == OrderKind::Spectacles      ? "contprovbr1"
                : order_.kind == OrderKind::ContactLenses ? "contprovcl1"
                                                          : "contprovhg1");
  // One entry per line for both pairs, so that a line's index is valid here before any sheet has
  // been loaded.
  for (auto& pair : positions_) pair.assign(lines_.size(), noShare);
  ui::fill(this, ui::column({lines(), ui::row({totals(), ui::stretch()}), ui::stretch()}));
  // Has to follow the two builders, because it writes into the line boxes and the total box that
  // they create.
  recompute();
}

QWidget* PointSheet::lines() {
  std::vector<std::vector<ui::Item>> rows{{{}, "Basis", "Anteil", "Punkte"}};
  QString group;
  for (size_t index = 0; index < lines_.size(); ++index) {
    const SheetLine& line = lines_[index];
    // A heading is set where the group changes, so the lines of a group must stand together or
    // their heading would appear twice. Lines without a group at the start get none.
    if (line.group != group) {
      group = line.group;
      rows.push_back({ui::label(group, Label::Look::Heading)});
    }
    LineBoxes boxes{shownNumber(line.basisBox, 2),
                    ui::comboInput(line.combo, numberedChoices(shareTexts()))->onChange([this] { recompute(); }),
                    shownNumber(line.pointsBox, line.places)};
    const auto shown = [this, first = line.firstPairOnly] { return !first || pair_ == Pair::First; };
    for (QWidget* box : std::initializer_list<QWidget*>{boxes.basis, boxes.share, boxes.points})
      ui::visibleWhen(box, shown);
    // On a paid order a share can be chosen as long as it stands at 0%; one at 50% is locked. The
    // lambda copies the box pointer because `boxes` ends with this pass of the loop.
    ui::enabledWhen(boxes.share,
                    [this, share = boxes.share] { return !order_.paid || share->value().toInt() == noShare; });
    boxes_.push_back(boxes);
    rows.push_back({line.caption, boxes.basis, boxes.share, boxes.points});
  }
  QWidget* table = ui::row({ui::table(rows), ui::stretch()});
  // The workshop kinds exist on the spectacle sheet only. Elsewhere `frameKind_` stays null, and
  // `recompute` uses that to leave the workshop points alone.
  if (order_.kind != OrderKind::Spectacles) return ui::group("", table);
  return ui::group("", ui::column({table, workshopKinds()}));
}

QWidget* PointSheet::workshopKinds() {
  frameKind_ =
      ui::optionInput("optFassung", numberedChoices({"Kunststoff", "Metall", "Nylor", "Bohrbrille"}))->onChange([this] {
        recompute();
      });
  lensKind_ =
      ui::optionInput("optGlaser",
                      numberedChoices({"Einstärken sphärisch", "Einstärken torisch (min. 1Glas)", "Mehrstärken"}))
          ->onChange([this] { recompute(); });
  TextBox* points = shownNumber("txtpunkte", 2)->showing([this] { return context_.workshop; });
  return ui::row({ui::fields({{"Fassung", frameKind_}, {"Gläser", lensKind_}}), ui::fields({{"Werkstatt", points}}),
                  ui::stretch()});
}

// The combo index is one less than the rating position of the rules: nothing chosen is index -1
// and rating 0, the first text is index 0 and rating 1. Callers therefore add 1 to the index.
ComboBox* PointSheet::rating(const QString& name, bool startsChosen) {
  Choices choices;
  const QStringList texts = ratingTexts();
  for (int position = 0; position < texts.size(); ++position)
    choices.push_back({QString::number(position), texts[position]});
  ComboBox* box = ui::comboInput(name, choices)->onChange([this] { recomputeTotals(); });
  if (!startsChosen) box->setCurrentIndex(-1);
  return box;
}

QWidget* PointSheet::totals() {
  total_ = shownNumber("txtGesamt", 2);
  phone_ = rating("comboTelefonbewert", order_.kind != OrderKind::HearingAids);
  TextBox* handOver = ui::textInput("txtAbgabe")->withValue(order_.handOver)->readOnly();
  const QString what = order_.kind == OrderKind::Spectacles      ? "Abgabe der Brille"
                       : order_.kind == OrderKind::ContactLenses ? "Abgabe der Linsen"
                                                                 : "Abgabe der Hörgeräte";
  std::vector<ui::Captioned> fields;
  if (order_.kind == OrderKind::HearingAids) {
    // Adds the points as shown, already rounded per line, and before any rating. The text boxes
    // below copy this lambda, since they call it long after this method has returned.
    const auto groupTotal = [this](const QString& group) {
      Decimal sum;
      for (size_t index = 0; index < lines_.size(); ++index)
        if (lines_[index].group == group) sum += boxes_[index].points->value().toDecimal();
      return sum;
    };
    fields.push_back(
        {"Audiometrie", shownNumber("txtAudioGesamt", 2)->showing([=] { return groupTotal("Audiometrie"); })});
    fields.push_back(
        {"Auftragsdaten", shownNumber("txtAuftragGesamt", 2)->showing([=] { return groupTotal("Auftragsdaten"); })});
  }
  if (order_.kind == OrderKind::Spectacles) {
    pairChoice_ =
        ui::comboInput("comboBrille", numberedChoices({"Brille 1", "Brille 2"}))->onChange([this] { pickPair(); });
    ui::enabledWhen(pairChoice_, [this] { return order_.pairs == 2; });
    workshopRating_ = rating("comboWerkBewert", true);
    fields.push_back({"", pairChoice_});
    fields.push_back({"Gesamt Brille 1", total_});
    fields.push_back({"Brille 1", shownNumber("txtGesamt1", 2)->showing([this] { return pairTotals_[0]; })});
    fields.push_back({"Brille 2", shownNumber("txtGesamt2", 2)->showing([this] { return pairTotals_[1]; })});
    // The only figure on the spectacle sheet that the ratings change; the totals of the single
    // pairs stay uncorrected.
    fields.push_back({"Gesamt", shownNumber("txtGesamt12", 2)->showing([this] { return total(); })});
    fields.push_back({"Telefonbewertung", phone_});
    fields.push_back({"Werkstattbewertung", workshopRating_});
  } else {
    fields.push_back({"Gesamtpunkte", total_});
    fields.push_back({"Telefonbewertung", phone_});
  }
  fields.push_back({what, handOver});
  return ui::group("", ui::fields(fields));
}

// Takes the pair as an argument so that `storeInto` can also get the amounts of the pair that is
// not on show.
Decimal PointSheet::basisOf(size_t line, Pair pair) const { return lines_[line].basis(order_.prices, pair, context_); }

void PointSheet::recompute() {
  // Comes before the loop because the lines read the workshop points from `context_`.
  if (frameKind_)
    context_.workshop = workshopPoints(session_, int(frameKind_->value().toInt()), int(lensKind_->value().toInt()));
  for (size_t index = 0; index < lines_.size(); ++index) {
    const Decimal basis = basisOf(index, pair_);
    // A line of fixed points may show 0 here, yet its points on the next line are computed from
    // the real basis.
    boxes_[index].basis->setValue(lines_[index].basisShown ? basis : Decimal());
    boxes_[index].points->setValue(linePoints(lines_[index], basis, boxes_[index].share->value().toInt(), context_));
  }
  recomputeTotals();
}

void PointSheet::recomputeTotals() {
  Decimal sum;
  // Lines for the first pair only are hidden with the second, but their boxes still hold points,
  // which must not enter its sum.
  for (size_t index = 0; index < lines_.size(); ++index)
    if (!lines_[index].firstPairOnly || pair_ == Pair::First) sum += boxes_[index].points->value().toDecimal();
  if (order_.kind == OrderKind::Spectacles) {
    // Only the total of the pair on show is renewed; the other keeps its last value. `Pair` counts
    // from 1, the array from 0.
    pairTotals_[int(pair_) - 1] = sum;
    total_->setValue(sum);
  } else {
    total_->setValue(ratedSum(sum, phone_->currentIndex() + 1));
  }
}

Decimal PointSheet::total() const {
  if (order_.kind != OrderKind::Spectacles) return total_->value().toDecimal();
  const int phone = phone_->currentIndex() + 1;
  const int workshop = workshopRating_->currentIndex() + 1;
  return ratedSum(pairTotals_[0] + pairTotals_[1], overallRating(phone, workshop));
}

/// The shares of the pair that is left are kept, those of the other pair come back, and every line is computed for it.
void PointSheet::pickPair() {
  const Pair picked = pairChoice_->value().toInt() == 2 ? Pair::Second : Pair::First;
  // Without this, a call for the pair already on show would write its shares over themselves and
  // compute everything again for nothing.
  if (picked == pair_) return;
  for (size_t index = 0; index < lines_.size(); ++index) {
    positions_[int(pair_) - 1][index] = boxes_[index].share->value().toInt();
    // A line with one share for the whole order keeps its box as it is when the pair changes.
    if (lines_[index].byPair()) boxes_[index].share->setValue(positions_[int(picked) - 1][index]);
  }
  // Changed only after the loop, which still needs the old pair to know where the shares on show
  // belong.
  pair_ = picked;
  recompute();
}

void PointSheet::setPositions(const Row<Woprokto>& sheet) {
  for (size_t index = 0; index < lines_.size(); ++index) {
    for (const Pair pair : bothPairs) {
      const qint64 stored = sheet[lines_[index].position[int(pair) - 1]];
      // A new record holds 0 here, which is outside 1 to 7 and is shown as 0%.
      positions_[int(pair) - 1][index] = stored >= 1 && stored <= 7 ? stored : noShare;
    }
    boxes_[index].share->setValue(positions_[int(pair_) - 1][index]);
  }
  // Taken after the correction above, so a stored 0 that shows as 0% does not count as a change
  // and is not written back as 1.
  shown_ = positions_;
  if (order_.kind == OrderKind::Spectacles && order_.pairs == 2) {
    // Both pair totals count in the overall total, so the second pair is computed once before the first is shown.
    pairChoice_->setValue(2);
    pickPair();
    pairChoice_->setValue(1);
    pickPair();
  }
  recompute();
}

void PointSheet::storeInto(const Cursor<Woprokto>& sheet) const {
  for (size_t index = 0; index < lines_.size(); ++index) {
    const SheetLine& line = lines_[index];
    for (const Pair pair : bothPairs) {
      // The boxes are current for the pair on show, the kept shares for the other one.
      const qint64 position = pair == pair_ ? boxes_[index].share->value().toInt() : positions_[int(pair) - 1][index];
      // Both pairs of such a line name the same field, and a second pass would overwrite what the
      // first pair set.
      if (pair == Pair::Second && !line.byPair()) continue;
      // Leaving untouched shares out lets a sheet stored meanwhile elsewhere keep them: a frame
      // share from another desk survives when only the lens share was chosen here.
      if (position != shown_[int(pair) - 1][index]) sheet.set(line.position[int(pair) - 1], position);
      // Written even if the share is unchanged, so the stored amount follows the current prices of
      // the order.
      if (line.amount) sheet.set((*line.amount)[int(pair) - 1], basisOf(index, pair));
    }
  }
}

}  // namespace staff
