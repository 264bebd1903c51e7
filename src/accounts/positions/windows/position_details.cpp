/*
 * Shows the record behind the current position, chosen anew at each refresh. `showfields` decides
 * from the position's type which subject applies and puts one record, or none, into the matching
 * working list. The display fields are bound to those lists, and the stacked page is then switched
 * to the same subject. Nothing is written back to the position or the order.
 */
#include "accounts/positions/windows/position_details.h"

#include <QStackedWidget>

#include "accounts/positions/rules/stock_log.h"
#include "core/text.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"
#include "frame/ui.h"
#include "hearing/orders/rules/device_sale.h"

namespace accounts {
namespace {

/// Five fields and the three free ones, in a line under their captions.
QWidget* detailsOf(const AnyCursor& source, const QString& prefix, const std::array<FieldInfo, 8>& fields) {
  // The boxes are named from 1, so index 0 gives `txtArtikel01` or `txthg01`.
  const auto box = [&](int index, int chars) {
    return ui::display(source, fields[index])->chars(chars)->named(prefix + '0' + QString::number(index + 1));
  };
  return ui::table(
      {{"Geräte-Nr.", "Artikel Nummer", "Lieferant", "Artikel", "Bezeichnung", ui::spanning(3, "Feld01-Feld03")},
       {box(0, 12), box(1, 13), box(2, 13), box(3, 18), box(4, 24), box(5, 13), box(6, 13), box(7, 13)}});
}

// Without a row the list is emptied, so values of the previous position do not linger.
void showRow(const AnyCursor& list, const std::optional<Record>& row) {
  list.setRecords(row ? std::vector{*row} : std::vector<Record>());
}

}  // namespace

PositionDetails::PositionDetails(const PositionList& list)
    : list_(list), article_(workingList<Artikel>()), device_(workingList<Hggeraet>()) {
  using A = Artikel;
  using H = Hggeraet;
  // Pages are added in the order of `Subject`, whose value serves as the page index: blank,
  // article, device.
  auto* pages = new QStackedWidget;
  pages->addWidget(new QWidget);
  pages->addWidget(detailsOf(article_, "txtArtikel",
                             {A::ger_nr, A::art_nr, A::handler, A::artikel, A::bez, A::feld01, A::feld02, A::feld03}));
  pages->addWidget(detailsOf(
      device_, "txthg", {H::hg_nr, H::hg_bez, H::hg_lief, H::hg_marke, H::hg_model, H::frei01, H::frei02, H::frei03}));
  pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  ui::fill(this, pages);
  ui::track(this, [this, pages] {
    // Has to run before the page is switched, because it sets `subject_`.
    showfields();
    pages->setCurrentIndex(int(subject_));
  });
}

void PositionDetails::showfields() {
  const PositionType type = typeOf(list_.rows().row());
  // Relies on the four hearing types being consecutive, with both aids before both ear moulds. Ear
  // moulds get the device page with blank fields, so the side matters for aids only.
  if (type >= PositionType::RightHearingAid && type <= PositionType::LeftEarMould) {
    subject_ = Subject::Device;
    const Side side = type == PositionType::RightHearingAid ? Side::Right : Side::Left;
    showRow(device_, type <= PositionType::LeftHearingAid ? device(side) : std::nullopt);
  } else {
    const auto row = article();
    subject_ = row ? Subject::Article : Subject::None;
    showRow(article_, row);
  }
}

std::optional<Record> PositionDetails::device(Side side) const {
  const auto order = OrderRecords::read(list_.session(), {OrderKind::HearingAids, list_.order().lf_nr});
  if (!order) return {};
  // The serial number comes from the order's head, where each side has its own field, and not from
  // the position.
  const QString number = order->head.value(hearingAidFields(side).number).as<QString>();
  return hearing::deviceOfSerialNumber(list_.session(), number, list_.order().lf_nr, hearing::DeviceRead::Stored);
}

std::optional<Record> PositionDetails::article() const {
  for (const qint64 number : {list_.rows()[Konto::barcode], list_.rows()[Konto::art_nr]}) {
    // Accepts 30000000 to 39999999, as 30000012 / 10000000 is 3. A barcode such as 4012345678901
    // gives 401234 and passes on to `art_nr`. The first number in range decides, even if the
    // search for it finds nothing.
    if (number / 10'000'000 == 3) return findStockArticle(list_.session(), tableOf<Artikel>(), number);
  }
  return {};
}

}  // namespace accounts
