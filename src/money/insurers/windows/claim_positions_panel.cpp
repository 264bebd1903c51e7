#include "money/insurers/windows/claim_positions_panel.h"

#include "core/settings.h"
#include "frame/contracts/insurers.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "frame/ui.h"
#include "money/insurers/rules/claim_slots.h"
#include "money/insurers/rules/hearing_positions.h"
#include "money/insurers/rules/order_claims.h"

namespace money {
namespace {

using P = ClaimPosition;

const QString noTariffs = "Für diesen Vertrag sind keine Tarife hinterlegt.";

/// The read-in button of each hearing-aid tariff kind; the children's and WHO kinds have nothing to read in.
constexpr std::array<const char*, 5> readInCaptions{"Tarife einlesen", "HG-Rep. Tarife", "HG-Kinder Tarife",
                                                    "HG-Kinder Rep.", "HG WHO 4"};
constexpr std::array<bool, 5> readInShown{true, true, false, true, false};
constexpr std::array<const char*, 5> hearingCaptions{"HG", "HG Rep", "HG-Ki", "HG-Ki Rep", "HG WHO 4"};

/// The list shows code and text; the code is stored.
QStringList kindTexts() {
  QStringList entries;
  for (const auto& [code, text] : billingKinds()) entries << code + "  " + text;
  return entries;
}

QString amount(Decimal value) { return QString::number(value.toDouble(), 'f', 2).rightJustified(10); }

}  // namespace

ClaimPositionsPanel::ClaimPositionsPanel(Host host)
    : host_(std::move(host)), catalogue_(readCatalogue()), rows_(workingList<ClaimPosition>()) {
  setObjectName("contKkPositionen");
  ui::fill(this, ui::row({tariffBox(), ui::grow(ui::column({ui::grow(gridBox()), sumsBox()}))}, 12));
}

QWidget* ClaimPositionsPanel::tariffBox() {
  kinds_ = (new ListBox("lstTarifArt", 16))->onChange([this] {
    host_.claim.set(KaAb::legs, kinds_->chosenText().left(20));
    host_.claim.set(KaAb::legstxt, readInCaption());
  });
  kinds_->setMaximumHeight(130);
  auto* legs = ui::display(host_.claim, KaAb::legs)->named("txtlegs")->chars(14);
  const auto hearing = [this] { return host_.kind() == OrderKind::HearingAids; };
  readIn_ = ui::button("Command1", "Tarife einlesen", [this] { readIn(); });
  ui::track(readIn_, [this, hearing] {
    readIn_->setText(readInCaption());
    const int entry = kindEntry();
    readIn_->setVisible(hearing() && !readInCaption().isEmpty() && entry >= 0 && entry < 5 && readInShown[entry]);
  });
  flatRates_ = ui::checkInput("chkRepaPauschale", "RepaPauschale", true)->visibleWhen(hearing);
  auto* captions = ui::label(QStringList(hearingCaptions.begin(), hearingCaptions.end()).join("\n"));
  ui::track(captions, [captions, hearing] {
    captions->setText(hearing() ? QStringList(hearingCaptions.begin(), hearingCaptions.end()).join("\n") : "OPTIK");
  });
  auto* legsBlock = ui::column({"Leistungserbringer-\ngruppenschlüssel", legs}, 2);
  ui::visibleWhen(legsBlock, hearing);
  return ui::group("Tarifarten",
                   ui::column({ui::row({captions, kinds_}), legsBlock, readIn_, flatRates_, ui::stretch()}));
}

std::vector<GridColumn> ClaimPositionsPanel::columns() {
  const auto edited = [this] { changed(); };
  return {{.caption = "Tar.",
           .button = ". .",
           .clicked = [this] { pickTariff(); },
           .toolTip = "Tarif aus dem Katalog wählen",
           .look = [this](const Record&) { return CellLook{.background = tariffColour_}; }},
          {.caption = "Anz", .field = P::anz, .chars = 3, .editable = true, .edited = edited},
          {.caption = " Position", .field = P::pos, .chars = 14, .editable = true, .left = [this] { checkRow(); }},
          {.caption = "Art",
           .field = P::art,
           .chars = 4,
           .editable = true,
           .choices = kindTexts(),
           .validate = [](const Value& value) { return Value(value.toText().left(2)); },
           .edited = edited,
           .toolTip =
               [](const Record& row) {
                 for (const auto& [code, text] : billingKinds())
                   if (code == row.value(P::art).toText()) return text;
                 return QString();
               },
           .headerTip = "Verrechnungsart"},
          {.caption = "Arbeit", .field = P::netto, .editable = true, .edited = edited},
          {.caption = "Mwst.", .field = P::arbuza, .chars = 4, .editable = true, .edited = edited},
          {.caption = "Material", .field = P::brutto, .editable = true, .edited = edited},
          {.caption = "Mwst.", .field = P::matuza, .chars = 4, .editable = true, .edited = edited},
          {.caption = "Seite",
           .field = P::seite,
           .chars = 3,
           .editable = true,
           .choices = QStringList{"", "R", "L", "B"},
           .edited = edited,
           .hidden = !host_.insurerTariffs},
          {.caption = "Langtext",
           .button = [](const Record& row) { return row.value(P::langtext).toText().isEmpty() ? ". . ." : "Text"; },
           .clicked = [this] { editLongText(); },
           .toolTip = "Langtext der Position",
           .hidden = !host_.insurerTariffs},
          {.caption = "Positionstext", .field = P::postxt, .stretch = true}};
}

QWidget* ClaimPositionsPanel::gridBox() {
  grid_ = new Grid("grdcurKa_Ab", rows_, columns());
  grid_->setVisibleRows(10)->setRowLook([](const Record& record) {
    const Row<P> row(record);
    if (isFurtherAid(row)) return CellLook{.text = QColor(0, 128, 64)};
    if (row[P::emptytar]) return CellLook{.text = QColor(255, 0, 0)};
    return CellLook{};
  });
  grid_->onRightClick([this](int) { rowMenu(); });
  auto* text = ui::edit(rows_, P::postxt)->named("txtPosTxt")->wide()->onChange([this] { changed(); });
  auto* count = ui::numberInput("txtPosCount", 3, 0)->showing([this] { return positionCount(shown_); });
  auto* remove = ui::button("Command2", "X", [this] { removeRow(); })->tip("Aktuelle Position entfernen");
  return ui::column({ui::grow(grid_), ui::row({ui::fields({{"Positionstext", text}}), ui::grow(ui::stretch()),
                                               ui::fields({{"Positionen", count}}), remove})});
}

QWidget* ClaimPositionsPanel::sumsBox() {
  // Spectacles have the shop's self-payment tariffs where hearing aids have their lumps.
  const bool spectacles = host_.kind() == OrderKind::Spectacles;
  auto* kind =
      ui::combo(
          host_.claim, KaAb::sb,
          numberedChoices({"Keine", spectacles ? "1 Brille" : "1 HG", spectacles ? "2 Brillen" : "2 HG", "Sonder"}))
          ->named("comboSb")
          ->onChange([this] { deductibleChosen(); });
  auto* special = ui::edit(host_.claim, KaAb::sbsum)->named("txtSb")->chars(9)->editableWhen([this] {
    return host_.claim[KaAb::sb] == int(Deductible::Special);
  });
  special->onChange([this] { writeAmounts(); });
  const auto sum = [](const char* name, std::function<Decimal()> value) {
    return ui::numberInput(name, 9)->showing([value] { return value(); });
  };
  return ui::group("Summen", ui::table({{"Arbeit", "Material", "ges. Zuzahlung", "Kassenleistung", "Zuzahlung", {}},
                                        {sum("txtBttoArb", [this] { return sums().work; }),
                                         sum("txtBttoMat", [this] { return sums().material; }),
                                         sum("txtSelbst", [this] { return sums().deductible; }),
                                         sum("txtBtto", [this] { return sums().share(); }), kind, special},
                                        {{}, {}, {}, "€", {}, {}}}));
}

void ClaimPositionsPanel::setTariffButtonColour(const QColor& colour) {
  tariffColour_ = colour;
  grid_->refresh();
}

std::optional<Row<Kadress>> ClaimPositionsPanel::insurer() const {
  return host_.claim.eof() ? std::nullopt : insurerOf(*host_.session, host_.claim[KaAb::gruppe]);
}

QStringList ClaimPositionsPanel::kinds() const {
  return host_.insurerTariffs ? QStringList{"Tarife der Kasse"} : tariffKinds(host_.kind(), insurer());
}

Rows<KkPosD> ClaimPositionsPanel::tariffs() const {
  if (host_.insurerTariffs) return insurerTariffs(*host_.session, host_.claim[KaAb::kasse]);
  return tariffsOf(catalogue_, host_.kind(), kindEntry(), kinds_->chosenText(), insurer());
}

void ClaimPositionsPanel::load(bool discard) {
  if (discard) loaded_ = 0;
  const QStringList kinds = this->kinds();
  const qsizetype chosen = kinds.indexOf(host_.claim[KaAb::legs].trimmed());
  kinds_->setEntries(kinds, std::max<qsizetype>(chosen, 0));
  if (host_.claim.eof()) {
    show({}, 0);
    return;
  }
  Rows<ClaimPosition> rows = positionsOf(host_.claim.record(), catalogue_);
  if (host_.claim.recno() == loaded_) {
    // The same claim again: its long texts may not be stored yet.
    for (size_t row = 0; row < rows.size() && row < shown_.size(); ++row)
      rows[row].set(P::langtext, shown_[row][P::langtext]);
  } else if (host_.insurerTariffs && !host_.claim.isNew()) {
    readLongTexts(*host_.session, host_.claim[KaAb::ka_ab_id], rows);
  }
  loaded_ = host_.claim.recno();
  if (host_.takePresets()) {
    const Rows<ClaimPosition> presets =
        hearingPresets(catalogue_, hearingOrderOf(*host_.session, host_.claim[KaAb::lf_nr]));
    fillPositions(rows, presets);
    show(rows, 0);
    changed();
    return;
  }
  show(rows, 0);
}

void ClaimPositionsPanel::show(const Rows<ClaimPosition>& rows, int current) {
  shown_ = rows;
  rows_.setRows(rows);
  for (int step = 0; step < current; ++step) rows_.next();
}

int ClaimPositionsPanel::currentRow() const {
  const std::vector<Record> records = rows_.records();
  for (size_t row = 0; row < records.size(); ++row)
    if (records[row].recno() == rows_.recno()) return int(row);
  return 0;
}

void ClaimPositionsPanel::changed() {
  shown_ = rows_.rows();
  if (host_.claim.eof()) return;
  Record claim = host_.claim.record();
  writePositions(claim, shown_);
  for (int n = 1; n <= billedSlots; ++n)
    for (const char* stem : {"pos_", "anz_", "vart_", "postxt", "netto", "brutto", "arbuza", "matuza", "seite"})
      host_.claim.setValue(*claim.table().find(QString("%1%2").arg(stem).arg(n)),
                           claim.value(QString("%1%2").arg(stem).arg(n)));
  writeAmounts();
}

ClaimSums ClaimPositionsPanel::sums() const {
  if (host_.claim.eof()) return {};
  return sumsOf(shown_, Deductible(std::clamp<qint64>(host_.claim[KaAb::sb], 1, 4)), host_.claim[KaAb::sbsum],
                deductibleAmounts(host_.kind(), oSettings.SBTarif, oSettings.SBTarif2));
}

void ClaimPositionsPanel::writeAmounts() {
  if (host_.claim.eof()) return;
  Record claim = host_.claim.record();
  setClaimAmounts(claim, shown_, sums());
  for (const FieldInfo& field :
       {FieldInfo(KaAb::jahr), FieldInfo(KaAb::btto), FieldInfo(KaAb::ntto), FieldInfo(KaAb::mwst),
        FieldInfo(KaAb::mwstsatz), FieldInfo(KaAb::sbsum), FieldInfo(KaAb::usbsum), FieldInfo(KaAb::za_betrag),
        FieldInfo(KaAb::nza_betrag), FieldInfo(KaAb::uza_betrag), FieldInfo(KaAb::rabbetrag)})
    host_.claim.setValue(field, claim.value(field));
}

void ClaimPositionsPanel::deductibleChosen() {
  if (host_.claim[KaAb::sb] == int(Deductible::Special)) {
    if (auto* special = findChild<QWidget*>("txtSb")) special->setFocus();
    return;
  }
  writeAmounts();
}

void ClaimPositionsPanel::pickTariff() {
  const int entry = host_.insurerTariffs ? 1 : kindEntry();
  const Rows<KkPosD> tariffs = this->tariffs();
  if (tariffs.empty()) {
    warn(noTariffs);
    return;
  }
  std::vector<QStringList> list;
  for (const auto& t : tariffs)
    list.push_back({t[KkPosD::text].trimmed(), t[KkPosD::pos_nr].trimmed(), amount(t[KkPosD::arbeit]),
                    amount(t[KkPosD::material]), amount(t[KkPosD::arbeit] + t[KkPosD::material]),
                    QString::number(t[KkPosD::mwstsatz].rounded(0).toInt())});
  bool withPartner = false;
  const auto chosen = popupedit({"Text", "Position", "Arbeit", "Material", "Summe", "Mwst."}, list,
                                {.seek = rows_[P::pos].trimmed(), .seekColumn = 1, .llarbmat = &withPartner});
  if (!chosen) return;
  Rows<ClaimPosition> rows = shown_;
  int current = currentRow();
  takeTariff(rows[current], tariffs[*chosen], entry);
  const bool partner = withPartner && entry != 0 && *chosen + 1 < int(tariffs.size()) &&
                       tariffs[*chosen + 1][KkPosD::text].trimmed() == tariffs[*chosen][KkPosD::text].trimmed();
  if (partner && current + 1 < int(rows.size())) takeTariff(rows[++current], tariffs[*chosen + 1], entry);
  show(rows, current);
  changed();
  grid_->editCell(2);
}

void ClaimPositionsPanel::checkRow() {
  Rows<ClaimPosition> rows = rows_.rows();
  const int current = currentRow();
  const bool typeAmounts = checkPosition(rows[current], catalogue_);
  show(rows, current);
  changed();
  if (typeAmounts) grid_->editCell(4);
}

void ClaimPositionsPanel::editLongText() {
  const auto text = getvorwahltext(rows_[P::langtext], 0, "Langtext der Position", "Langtext");
  if (!text) return;
  rows_.set(P::langtext, *text);
  changed();
}

void ClaimPositionsPanel::storeLongTexts() {
  if (host_.insurerTariffs && !host_.claim.eof())
    money::storeLongTexts(*host_.session, host_.claim[KaAb::ka_ab_id], shown_);
}

void ClaimPositionsPanel::furtherAid() {
  rows_.set(P::pos, "Weiterer Behelf").set(P::anz, 0).set(P::netto, Decimal()).set(P::postxt, "");
  rows_.set(P::emptytar, false);
  changed();
  if (rows_.next()) grid_->editCell(1);
}

void ClaimPositionsPanel::removeRow() {
  Rows<ClaimPosition> rows = rows_.rows();
  const int current = currentRow();
  rows.erase(rows.begin() + current);
  // The remaining positions move up, as they do into the slots.
  Rows<ClaimPosition> packed;
  std::ranges::copy_if(rows, std::back_inserter(packed), hasPosition);
  while (packed.size() < size_t(billedSlots)) packed.push_back(blankPosition());
  show(packed, current);
  changed();
  grid_->editCell(1);
}

void ClaimPositionsPanel::rowMenu() {
  Menu menu{{"Weiterer Behelf...", [this] { furtherAid(); }}};
  if (rows_[P::netto] != 0) menu.push_back({"Position entfernen...", [this] { removeRow(); }});
  popup(menu);
}

QString ClaimPositionsPanel::readInCaption() const {
  if (host_.kind() != OrderKind::HearingAids || host_.insurerTariffs) return {};
  const int entry = kindEntry();
  return entry >= 0 && entry < 5 ? readInCaptions[entry] : QString();
}

void ClaimPositionsPanel::tellLeftOver(int left) {
  if (left > 0)
    inform(QString("%1 Position(en) passten nicht mehr in die zehn Zeilen und wurden nicht übernommen.").arg(left));
}

void ClaimPositionsPanel::readIn() {
  const QString kasse = host_.claim[KaAb::kasse].trimmed();
  switch (kindEntry()) {
    case 0: {
      if (positionCount(shown_) > 0) {
        waitwindow("Es sind bereits Positionen vorhanden, neu einlesen daher nicht mehr möglich!");
        return;
      }
      const HearingOrder order = hearingOrderOf(*host_.session, host_.claim[KaAb::lf_nr]);
      Rows<ClaimPosition> rows = shown_;
      const Rows<ClaimPosition> found =
          newHearingAids(catalogue_, kinds_->chosenText(), order, flatRates_->isChecked());
      const int left = fillPositions(rows, found);
      show(rows, std::min<int>(int(found.size()), int(rows.size()) - 1));
      changed();
      tellLeftOver(left);
      break;
    }
    case 1: readInPicked(kasse.toUpper(), kinds_->chosenText().trimmed().toUpper()); break;
    case 3: readInPicked(kasse, "14HGREP"); break;
    default: break;
  }
}

void ClaimPositionsPanel::readInPicked(const QString& kasse, const QString& group) {
  const auto picked = DoFormRetVal(windows::positiond, {host_.claim[KaAb::lf_nr], kasse, group});
  if (!picked || picked->empty()) return;
  Rows<ClaimPosition> found;
  for (const windows::PickedTariff& t : *picked)
    found.push_back(positionOf({t.pos, t.text, t.work, t.material, t.ownWork, t.ownMaterial, t.rate, t.anz}));
  Rows<ClaimPosition> rows = shown_;
  const int current = currentRow();
  const int left = insertPositions(rows, current, found);
  show(rows, std::min<int>(current + int(found.size()), int(rows.size()) - 1));
  changed();
  tellLeftOver(left);
}

}  // namespace money
