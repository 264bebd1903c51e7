#include "core/settings.h"
#include "core/text.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/devices.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"
#include "optics/refraction/windows/history_list.h"
#include "optics/refraction/windows/refraction_view.h"

namespace optics {
namespace {

using Page = RefractionView::Page;

bool isOptical(OrderRef order) { return order && order.kind != OrderKind::HearingAids; }

/// Offers the entry to the order that the desktop shows, with that order's rights and lock.
void showdioptrienview(const QString& refday_nr) {
  CustomerDesktop* desktop = oDesktop();
  if (!desktop || !desktop->auftragenable()) return;
  guarded([&] { DoForm(windows::dioptrienview, {refday_nr, desktop->shownOrder().kind, &desktop->records()}); });
  if (desktop->checkexit()) desktop->reload();
}

/// A customer's refractions: the list, and the pages of the chosen entry. A new entry is stored at once, so that the
/// list and the devices see it, and is deleted again when it is left without having been saved.
class RefractionWindow : public Form, public OrderCompanion {
 public:
  explicit RefractionWindow(const windows::RefractionArguments& arguments)
      : Form({.name = "wPrtRefrak", .caption = "Messungen", .size = {1180, 690}}),
        arguments_(arguments),
        records_(session()),
        list_(new HistoryList(session())),
        view_(new RefractionView(records_, PageVariant::Editor)) {
    list_->named("contrefliste1")->setVisibleRows(4)->onRowChanged([this] { followList(); });
    setContent(ui::column({ui::grow(list_), view_}));
    const auto hasEntry = [this] { return !records_.entry.eof(); };
    setbuttons(
        {{Cmd::New, "neu", "neue Messung", [this] { addnew(Protocol::Todays); }},
         {Cmd::Lts01, "neues Protokoll", "neue Messung in einem eigenen Protokoll", [this] { addnew(Protocol::New); },
          "journal-plus"},
         {Cmd::Delete, "löschen", "Messung löschen", [this] { remove(); }, {}, hasEntry},
         {Cmd::Lts02, "Prismen", "Prisma/Dezentration eintragen", [this] { Save(), editPrisms(records_); }, "triangle",
          hasEntry},
         {Cmd::Lts03, "Import", "Werte von einem Messgerät holen", [this] { offerImports(); }, "box-arrow-in-down"},
         {Cmd::Lts04, "in Auftrag", "Messung in den gezeigten Auftrag übernehmen", [this] { takeIntoOrder(); },
          "eyeglasses", [=, this] { return hasEntry() && desktopShowsOrder(); }},
         {Cmd::Lts05, "Senden", "Messung an ein Gerät senden", [this] { offerSending(); }, "box-arrow-up", hasEntry},
         {Cmd::Save, "speichern", "speichern"},
         {Cmd::Revert, "zurück", "die gespeicherten Werte wieder zeigen", {}, {}, [this] { return DataChanged(); }},
         {Cmd::Close, "schließen", "schließen"}});
  }

 private:
  bool Init() override {
    if (!records_.customer.newseek(Stamm::by_kd_nr, arguments_.kd_nr)) {
      warn("Bitte zuerst einen Kunden auswählen.");
      return false;
    }
    contsteuerbutton().setHeadline("Messungen – " +
                                   joinFilled({records_.customer[Stamm::name], records_.customer[Stamm::vorname]}));
    showEntry(arguments_.refday_nr);
    return true;
  }

  void Activate() override { records_.customer.requery(); }
  void Destroy() override { dropUnsavedEntry(); }
  bool DataChanged() override { return records_.hasChanges() || records_.customer.hasChanges(); }

  bool Save() override {
    Transaction transaction{session()};
    records_.save();
    records_.customer.newtableupdate();
    transaction.commit();
    unsavedEntry_.clear();
    list_->showrefrakliste(arguments_.kd_nr);
    list_->choose(records_.refday_nr());
    return true;
  }

  void Restore() override {
    records_.show(records_.refday_nr());
    Form::Restore();
  }

  bool staysOpen() const override { return true; }

  /// When the desktop goes on, what has been entered is saved; the window stays only with the same customer.
  void reshow(const windows::CustomerOrder& shown) override {
    if (!WriteBuffer() || (DataChanged() && !guarded([this] { Save(); }))) return;
    if (shown.kd_nr != arguments_.kd_nr) return Release();
    arguments_.order = shown.order;
  }

  void dropUnsavedEntry() {
    if (!unsavedEntry_.isEmpty()) deleteEntry(session(), std::exchange(unsavedEntry_, {}));
  }

  /// The newest when there is no such entry.
  void showEntry(const QString& refday_nr) {
    list_->showrefrakliste(arguments_.kd_nr);
    list_->choose(refday_nr);
    if (list_->source().eof()) list_->source().first();
    records_.show(list_->refday_nr());
  }

  void followList() {
    const QString chosen = list_->refday_nr();
    if (chosen == records_.refday_nr()) return;
    if (!settleChanges()) return list_->choose(records_.refday_nr());
    dropUnsavedEntry();
    showEntry(chosen);
  }

  void addnew(Protocol protocol) {
    if (!settleChanges()) return;
    showNewEntry(protocol);
    view_->showPage(Page::Refraction);
    RefreshForm();
    findChild<QWidget*>("comborefart")->setFocus();
  }

  /// A blank entry, stored so that the list and the devices see it; it goes again when it is left unsaved.
  void showNewEntry(Protocol protocol) {
    dropUnsavedEntry();
    const OrderRef order = isOptical(arguments_.order) ? arguments_.order : OrderRef();
    unsavedEntry_ = addEntry(session(), records_.customer.row(), order, protocol)[Prtrefday::refday_nr];
    showEntry(unsavedEntry_);
  }

  void remove() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    deleteEntry(session(), records_.refday_nr());
    records_.show({});
    showEntry({});
  }

  void offerImports() {
    const auto device = [this](const QString& caption, const QString& system, Page page) {
      return MenuEntry{caption, [=, this] { import(system, page); }};
    };
    popup({device("Autorefraktometer", "AUTOREFRAK", Page::Refraction),
           device("Phoropter", "PHOROPTER", Page::Refraction),
           device("Scheitelbrechwertmesser", "SCHEITBRECH", Page::Refraction),
           device("Kombisystem", "KOMBISYSTEM", Page::Refraction),
           device("Keratometer", "KERATOMETER", Page::Topometry), device("Tonometer", "TONOMETER", Page::Pressure)},
          contsteuerbutton().button(Cmd::Lts03));
  }

  /// The devices of the workstation that take a measurement, each as an objective or a subjective one.
  void offerSending() {
    Save();
    const QString refday_nr = records_.refday_nr();
    Menu menu;
    static const std::tuple<QString Settings::*, const char*, const char*, WindowName<windows::EntryHandOver>> units[] =
        {{&Settings::PhorSystem, "APH550", "APH550", windows::createaph550},
         {&Settings::PhorSystem, "NIDEK RT-6100", "RT-6100", windows::createnidekrt6100},
         {&Settings::PhorSystem, "PHOROMAT 2000", "Phoromat 2000", windows::createphoromat2000},
         {&Settings::AutoSystem, "EYE SUITE", "EyeSuite", windows::createeyesuite}};
    for (const auto& [system, setting, caption, window] : units) {
      if (!(oSettings.*system).startsWith(QLatin1String(setting))) continue;
      for (const bool subjective : {false, true}) {
        menu.push_back({QString(caption) + (subjective ? " subjektiv" : " objektiv"), [=] {
                          DoForm(window, {refday_nr, subjective});
                        }});
      }
    }
    // The second combined unit is always the ESSIBox.
    if (sameText(oSettings.KombiSystem.trimmed(), u"ESSIBOX") || !oSettings.KombiSyste2.trimmed().isEmpty()) {
      menu.push_back({"ESSIBox", [=] { DoForm(windows::exportessibox, {"PRTREFDAY", refday_nr, true}); }});
    }
    if (menu.empty()) return inform("An diesem Arbeitsplatz ist kein Gerät eingerichtet, das Messungen empfängt.");
    popup(menu, contsteuerbutton().button(Cmd::Lts05));
  }

  /// The device writes into the shown entry, pending until "speichern", or stores another and leaves the session's
  /// cursor on that. Without an entry, one is added first, as "neu" does.
  void import(const QString& system, Page page) {
    if (!settleChanges()) return;
    if (records_.entry.eof()) showNewEntry(Protocol::Todays);
    const QString shown = records_.refday_nr();
    session().fileselect<Stamm>().newseek(Stamm::by_kd_nr, arguments_.kd_nr);
    DoForm(windows::interfacestart, {.system = system, .session = &session()});
    // The list is left alone while the shown entry holds the reading: filling it again would store that.
    const Cursor<Prtrefday>& current = records_.entry;
    if (!current.eof() && current[Prtrefday::refday_nr] != shown) {
      dropUnsavedEntry();
      showEntry(current[Prtrefday::refday_nr]);
    }
    // A combined unit or a biometry reading that has stored a topography shows it.
    const bool withTopography = (system == "KOMBISYSTEM" || system == "AUTOREFRAK") &&
                                !records_.refday_nr().isEmpty() &&
                                session().rows<Prttopo>(Prttopo::refday_nr == records_.refday_nr()).exists();
    view_->showPage(withTopography ? Page::Topometry : page);
  }

  bool desktopShowsOrder() const {
    return oDesktop() && oDesktop()->shownCustomer() == arguments_.kd_nr && isOptical(oDesktop()->shownOrder());
  }

  void takeIntoOrder() {
    Save();
    const QString refday_nr = records_.refday_nr();
    Release();
    showdioptrienview(refday_nr);
  }

  windows::RefractionArguments arguments_;
  RefractionRecords records_;
  HistoryList* list_;
  RefractionView* view_;
  QString unsavedEntry_;
};

}  // namespace

REGISTER_WINDOW(RefractionWindow, windows::prtrefraktion, [] { return windows::RefractionArguments{100001}; });

}  // namespace optics
