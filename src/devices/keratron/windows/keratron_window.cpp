/*
 * Shows a customer's keratograph records in a modal window and fills them in two steps: one button
 * opens the keratograph start window, the other reads the result file into the record of the
 * contact-lens order. The constructor settles customer and order once in shown_, and later queries
 * work from that. Init must load the customer before anything else, because the first record and
 * the patient check on import both use customer_. The display boxes are bound to the single cursor
 * sheet_, so choosing a tab moves that cursor to the record number in pages_ and refreshes the
 * form.
 */
#include <QTabBar>

#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/side.h"
#include "devices/keratographs/rules/topographer_results.h"
#include "devices/keratron/rules/keratron_file.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/devices.h"
#include "frame/field_labels.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

using K = Keratron;

// Caption of a tab whose record has no valid test date, and of the lone placeholder tab when there
// are no records.
const QString noData = "no data";

/// The fields of one eye's block, in the order in which they stand.
std::vector<const FieldInfo*> eyeFields(Side side) {
  const bool right = side == Side::Right;
  // Takes references on purpose: the address returned is that of the table's own field, while
  // parameters by value would give pointers to dead copies.
  const auto pick = [right](const FieldInfo& r, const FieldInfo& l) { return right ? &r : &l; };
  // Each pair names the right field first. Both eye blocks are laid out by position in this list,
  // so a field added or moved here shifts in both alike.
  return {pick(K::diagr, K::diagl),        pick(K::v_unko_r, K::v_unko_l), pick(K::sph_r, K::sph_l),
          pick(K::zyl_r, K::zyl_l),        pick(K::ax_r, K::ax_l),         pick(K::hsa_r, K::hsa_l),
          pick(K::v_ko_r, K::v_ko_l),      pick(K::testnr_r, K::testnr_l), pick(K::testda_r, K::testda_l),
          pick(K::testti_r, K::testti_l),  pick(K::skfmm_r, K::skfmm_l),   pick(K::skfax_r, K::skfax_l),
          pick(K::sksmm_r, K::sksmm_l),    pick(K::sksax_r, K::sksax_l),   pick(K::pupdia_r, K::pupdia_l),
          pick(K::puposx_r, K::puposx_l),  pick(K::puposy_r, K::puposy_l), pick(K::cordia_r, K::cordia_l),
          pick(K::skz_r, K::skz_l),        pick(K::skfe_r, K::skfe_l),     pick(K::skfo_r, K::skfo_l),
          pick(K::skfr_r, K::skfr_l),      pick(K::skse_r, K::skse_l),     pick(K::skso_r, K::skso_l),
          pick(K::sksr_r, K::sksr_l),      pick(K::cls_ma_r, K::cls_ma_l), pick(K::cls_pp_r, K::cls_pp_l),
          pick(K::cls_co_r, K::cls_co_l),  pick(K::cld_mc_r, K::cld_mc_l), pick(K::cld_lco_r, K::cld_lco_l),
          pick(K::cld_lcd_r, K::cld_lcd_l)};
}

/// The desktop's customer and contact-lens order, for an opener that names none.
windows::CustomerOrder shownOnDesktop() {
  const CustomerDesktop* desktop = oDesktop();
  if (!desktop) return {};
  const OrderRef order = desktop->shownOrder();
  // An order of another kind is dropped but the customer stays, so his records are still shown and
  // only the import is refused.
  return {desktop->shownCustomer(), order.kind == OrderKind::ContactLenses ? order : OrderRef{}};
}

/// The keratograph's data of a customer, one tab for each of his records: it starts the keratograph program with
/// the customer and takes its results into the record of the customer's contact-lens order. Modal, since its opener,
/// the contact-lens control, is.
class KeratronWindow : public Form {
 public:
  // Without a customer number, customer and order both come from the desktop; the two sources are
  // not mixed, so an order is not paired with the other source's customer. The body needs sheet_
  // for the display boxes, which is why it is set in the initializer list.
  explicit KeratronWindow(const windows::CustomerOrder& shown)
      : Form({.name = "wKeratron", .caption = "Keratograph Daten", .modal = true}),
        shown_(shown.kd_nr ? shown : shownOnDesktop()),
        sheet_(session().fileselect<Keratron>()) {
    tabs_ = new QTabBar;
    tabs_->setObjectName("pgfKeratron");
    QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int tab) { showTab(tab); });
    setContent(ui::column({tabs_, ui::row({customerBlock(), ui::stretch(), commands()}),
                           ui::row({eyeBlock(Side::Right, "RECHTS"), eyeBlock(Side::Left, "LINKS")}), ui::stretch()}));
    formlabelset(*this);
    setbuttons({{Cmd::Close, "zurück", "zum Auftrag zurück"}});
  }

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == shown_.kd_nr);
    if (!customer) {
      inform("Es ist kein Kunde gewählt, dessen Keratographdaten gezeigt werden können.");
      return false;
    }
    customer_ = *customer;
    // A record is inserted only when the customer has none, so opening the window again adds no
    // second one.
    if (!sheet_.newseek(K::by_kd_nr, shown_.kd_nr)) addFirstRecord();
    buildTabs();
    return true;
  }

  QWidget* customerBlock() {
    return ui::group("Kunde", ui::table({{labelled(K::kd_nr, 10), labelled(K::lf_nr, 10), labelled(K::filiale, 4)},
                                         {labelled(K::ktname, 30), labelled(K::ktvorname, 30), {}},
                                         {labelled(K::ktadress, 40), ui::spanning(2, labelled(K::ktbemerk, 50))}}));
  }

  /// A field box behind its label, which the label rows of the window fill in.
  QWidget* labelled(const FieldInfo& field, int chars) {
    auto* box = ui::display(sheet_, field)->chars(chars);
    return ui::row({ui::labelFor(box), box}, 6);
  }

  /// Each eye's 31 fields in two columns of labels and boxes.
  QWidget* eyeBlock(Side side, const QString& heading) {
    const std::vector<const FieldInfo*> fields = eyeFields(side);
    // Rounded up, so an odd count leaves the extra field in the first column: 31 fields give 16
    // lines, the first with fields 0 and 16, the last with field 15 alone, since 15 + 16 = 31 is
    // past the end.
    const size_t half = (fields.size() + 1) / 2;
    std::vector<std::vector<ui::Item>> rows;
    for (size_t line = 0; line < half; ++line) {
      std::vector<ui::Item> cells;
      for (const size_t index : {line, line + half}) {
        if (index >= fields.size()) break;
        auto* box = ui::display(sheet_, *fields[index])->chars(fields[index]->type == FieldType::Text ? 14 : 8);
        cells.push_back(ui::labelFor(box));
        cells.push_back(box);
      }
      rows.push_back(cells);
    }
    return ui::group(heading, ui::table(rows));
  }

  /// The two steps: hand the customer over, then take the results.
  QWidget* commands() {
    auto* start = ui::button("cmdKeratron", "  Keratograph Start", [this] { startKeratograph(); });
    auto* import = ui::button("cmdImport", "  Data   Import", [this] { dataimport(); });
    return ui::column({ui::row({ui::label("1."), start}), ui::row({ui::label("2."), import}), ui::stretch()});
  }

  /// The customer's first record, with what the desktop knows of him and of his contact-lens order.
  void addFirstRecord() {
    const Row<Stamm>& c = customer_;
    const QString address =
        c[Stamm::plz].trimmed() + " " + c[Stamm::ort].trimmed() + ", " + c[Stamm::strasse].trimmed();
    Row<Keratron> record({K::kd_nr.to(shown_.kd_nr), K::ktname.to(c[Stamm::name]), K::ktvorname.to(c[Stamm::vorname]),
                          K::ktgebdat.to(c[Stamm::gebdat]), K::ktadress.to(address)});
    // Without a contact-lens order the record is stored with the customer's data alone.
    if (const auto order = contactLensOrder())
      record.assign({K::lf_nr.to((*order)[Cauftrag::lf_nr]), K::filiale.to((*order)[Cauftrag::filiale])});
    Transaction transaction{session()};
    session().insert(record);
    transaction.commit();
    // The cursor was opened before the insert, so it has to read again before showTab() moves it
    // to the new record.
    sheet_.requery();
  }

  std::optional<Row<Cauftrag>> contactLensOrder() {
    // Another kind or the number 0 means that no order was handed over, so the database is not
    // asked.
    if (shown_.order.kind != OrderKind::ContactLenses || shown_.order.lf_nr == 0) return std::nullopt;
    return session().find<Cauftrag>(Cauftrag::lf_nr == shown_.order.lf_nr);
  }

  /// The customer's records in their stored order, captioned with the left eye's test date.
  void buildTabs() {
    // QTabBar emits currentChanged when the first tab is added, which would run showTab() while
    // pages_ is still being filled. The signals stay blocked to the end of the method, so
    // showTab(0) is called directly.
    const QSignalBlocker quiet(tabs_);
    pages_.clear();
    for (const Row<Keratron>& record : session().rows<Keratron>(K::kd_nr == shown_.kd_nr).all()) {
      // Pushed along with its tab, so that index n in pages_ stays the record of tab n.
      pages_.push_back(record.recno());
      const QDate tested = record[K::testda_l];
      const QString caption = tested.isValid() ? tested.toString("dd.MM.yyyy") : noData;
      tabs_->setTabToolTip(tabs_->addTab(caption), tested.isValid() ? "erstellt am: " + caption : QString());
    }
    // This tab has no entry in pages_, so showTab() leaves the cursor where it is and only
    // refreshes.
    if (pages_.empty()) tabs_->addTab(noData);
    tabs_->setCurrentIndex(0);
    showTab(0);
  }

  void showTab(int tab) {
    // QTabBar reports -1 when no tab is current; the sign is tested before the cast, which would
    // turn -1 into a huge index.
    if (tab >= 0 && size_t(tab) < pages_.size()) sheet_.go(pages_[size_t(tab)]);
    RefreshForm();
  }

  void startKeratograph() { DoForm(windows::kergraphstart, shown_); }

  /// Takes the keratograph's results into the record of the contact-lens order; false when they are refused.
  bool dataimport() {
    // All checks come before the write: an order to store under, a configured folder, a readable
    // file and the right patient. A refusal therefore leaves the stored records as they were.
    const auto order = contactLensOrder();
    if (!order) {
      refuse(
          "Die Keratographdaten werden in einen Kontaktlinsenauftrag übernommen. Bitte wählen Sie zuerst den "
          "Kontaktlinsenauftrag des Kunden.");
      return false;
    }
    if (oSettings.KeratometerUrl.trimmed().isEmpty()) {
      refuse("Für das Keratometer ist kein Datenordner eingerichtet; es kann nichts importiert werden.");
      return false;
    }
    const QString path = pathWithin(resolveFolder(oSettings.KeratometerUrl.trimmed()), keratronResultFile);
    const std::optional<IniText> file = readKeratronFile(path);
    if (!file) {
      refuse("Die Datei " + path + " mit den Keratographdaten ist nicht vorhanden oder nicht lesbar.");
      return false;
    }
    const Row<Stamm>& c = customer_;
    // The file names its own patient. He is compared with the customer loaded in Init, so that
    // another person's values do not end up in this order.
    if (!scoutBelongsTo(scoutPatient(*file), c[Stamm::name], c[Stamm::vorname], c[Stamm::gebdat])) {
      informBriefly("Die hinterlegten Keratometerdaten passen nicht zu den aktuellen Kundendaten.", 5000);
      return false;
    }
    storeImport(*file, *order);
    return true;
  }

  void storeImport(const IniText& file, const Row<Cauftrag>& order) {
    const Row<Keratron> record = storeKeratronSheet(session(), file, order);
    // The cursor reads again before it moves, since the import may have added the record that it
    // is to show.
    sheet_.requery();
    sheet_.go(record.recno());
    RefreshForm();
  }

  windows::CustomerOrder shown_;
  Cursor<Keratron> sheet_;
  // Empty until Init has found the customer.
  Row<Stamm> customer_;
  QTabBar* tabs_;
  /// The record number behind each tab.
  std::vector<qint64> pages_;
};

}  // namespace

// The kind has to be ContactLenses, because contactLensOrder() gives nothing for another one.
REGISTER_WINDOW(KeratronWindow, windows::keratron, [] {
  return windows::CustomerOrder{100001, {OrderKind::ContactLenses, 1000001}};
});

}  // namespace devices
