/*
 * Lays out the invoice settings on boxes bound to the settings draft, and lets the inherited Save
 * store them once the dunning periods are in order.
 */
#include "frame/contracts/settings.h"
#include "launcher/settings/windows/settings_form.h"

namespace launcher {
namespace {

/// How invoices are written and when they are dunned.
class InvoiceSettingsWindow : public SettingsForm {
 public:
  InvoiceSettingsWindow()
      : SettingsForm({.name = "wSetDefault", .caption = "Rechnungseinstellungen", .right = "rechvorg"}) {
    using S = Settings;
    SettingsDraft& s = settings_;
    QWidget* invoices =
        ui::fields({{"Normalsteuersatz", ui::row({s.number(&S::Mwst2, 5, 2), "%"})},
                    {"Zahlungsziel", ui::row({s.number(&S::FibuZahlungsziel, 3), "Tage"})},
                    {"Ordner für Excel-Listen", s.folder(&S::ExcelExportPath)},
                    {"", s.check(&S::sammel, "Sammelrechnungen verwenden")},
                    {"", s.check(&S::auftragdisable, "Verrechnete Aufträge nur mit Berechtigung ändern")}});
    std::vector<ui::Captioned> levels;
    // The order of the members counts, since Save compares the boxes in this order. The size is
    // read after the box was added, so the first pass gives "1. Mahnung nach".
    for (int S::*days : {&S::MahnTg1, &S::MahnTg2, &S::MahnTg3}) {
      dunningDays_.push_back(s.number(days, 3));
      levels.push_back({QString("%1. Mahnung nach").arg(dunningDays_.size()), ui::row({dunningDays_.back(), "Tagen"})});
    }
    setContent(ui::row({ui::grow(ui::group("Rechnungen", invoices)), ui::group("Mahnfristen", ui::fields(levels))}));
  }

 private:
  bool Save() override {
    // Equal periods pass: 14, 14, 30 is in order, while 30, 14, 40 is refused. The exception
    // leaves before SettingsForm::Save, so none of the window's settings are stored.
    if (!std::ranges::is_sorted(dunningDays_, {}, [](const TextBox* box) { return box->value().toInt(); })) {
      throw Refusal("Eine spätere Mahnung darf keine kürzere Frist haben als die frühere.");
    }
    return SettingsForm::Save();
  }

  std::vector<TextBox*> dunningDays_;
};

}  // namespace

REGISTER_WINDOW(InvoiceSettingsWindow, windows::setdefault);

}  // namespace launcher
