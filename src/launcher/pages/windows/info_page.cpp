
/*
 * Builds the information page: two cards that show PDF files from folders beside the program, a
 * tile for the tutorials and, for one firm, a panel of printed lists. In that panel the filter
 * boxes are the shared state; each print reads them anew, fetches the rows and passes them to
 * printList, which refuses empty results and missing reports. The SZK customer list and the SMS
 * statistics do not use those filters.
 */
#include "core/folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/procedures/branches.h"
#include "frame/access/access.h"
#include "frame/contracts/settings.h"
#include "frame/controls/branch_choice.h"
#include "frame/printing/document_window.h"
#include "frame/printing/print.h"
#include "launcher/pages/rules/office_lists.h"
#include "launcher/pages/windows/period_choices.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

/// The PDF files of a folder beside the program.
QWidget* documentCard(const QString& title, const QString& folder, const QString& listName, const QString& buttonName) {
  // Serves twice, for the first filling and for later fetching, so files added while the launcher
  // runs can turn up. A missing folder gives an empty list. The value keeps the full file name,
  // which is needed to open the document, while the stem is what the user reads.
  const auto documents = [folder] {
    Choices choices;
    const std::optional<Folder> documents = programFolder().folder(folder);
    QStringList names = documents ? documents->files({"*.pdf"}) : QStringList();
    for (const QString& name : names) choices.push_back({name, stemOf(name)});
    return choices;
  };
  ComboBox* list = ui::comboInput(listName, documents())->fetching(documents)->chars(16)->wide();
  list->setPlaceholderText("Keine Dokumente in " + folder);
  Button* show = tile(buttonName, "Anlage Datei anzeigen", "file-earmark-pdf", [folder, list] {
    // The folder is looked up again at the click, as it may have gone since the list was filled.
    // With no folder or no selection the click does nothing.
    const std::optional<Folder> documents = programFolder().folder(folder);
    if (documents && !list->value().toText().isEmpty()) showDocument({*documents, list->value().toText()});
  });
  return ui::group(title, ui::column({list, show, ui::stretch()}, 5));
}

// Rows are tested before the report, so an empty selection is reported as such even if the report
// is missing too.
void printList(const ReportKey& key, const std::vector<ReportData>& rows, const QString& subtitle) {
  if (rows.empty()) return waitwindow("keine entsprechenden Daten gefunden!");
  if (!findReport(key)) return waitwindow("Report wurde in der Ausdrucktabelle nicht gefunden!");
  // The lambda refers to the parameters, some of which are temporaries of the caller, so it must
  // run before this function returns.
  print([&] { return reportOf(key, ReportData{{"subtitle", subtitle}}.set("rows", rows)); }, Destination::asked());
}

/// The printed lists of orders and customers, with their filters.
class OfficeLists : public QWidget {
 public:
  explicit OfficeLists(Context& context)
      : session_(context.session()),
        branch_(ui::comboInput("comboFiliale", branchChoices(session_, AllBranches::Offered))) {
    // Anyone may open the box, but without the right filchange a new choice is put back to the own
    // branch at once.
    branch_->tip("Filiale")->onChange([this] {
      if (!granted("filchange")) chooseOwnBranch();
    });
    context.branchChanged.listen(this, [this] { chooseOwnBranch(); });
    // Gives the box a value before the first print; later changes of branch arrive through the
    // listener above.
    chooseOwnBranch();
    QWidget* filters =
        ui::fields({{"Zeitraum", ui::row({from_, "bis", to_, year_})},
                    {"", ui::row({ui::dateInput("txtvondat")->showing([this] { return period().from; }), "bis",
                                  ui::dateInput("txtbisdat")->showing([this] { return period().to; })})},
                    {"Aufträge", payment_},
                    {"Filiale", ui::row({branch_, "Kunden", customers_})}});
    // Kind and key are copied into the action because it runs after this constructor has ended.
    const auto orders = [this](OrderKind kind, ReportKey key) { return [=, this] { printOrders(kind, key); }; };
    QWidget* lists = tileGrid(
        {tile("cmdBrillen", "Brillenliste drucken", "printer", orders(OrderKind::Spectacles, {"BRL", "1", "LIST"})),
         tile("cmdLinsen", "Kontaktlinsenliste drucken", "printer",
              orders(OrderKind::ContactLenses, {"CLL", "2", "LIST"})),
         tile("cmdHg", "Hörgeräteliste drucken", "printer", orders(OrderKind::HearingAids, {"HGL", "3", "LIST"})),
         tile("cmdstammdaten", "Stammdaten", "printer", [this] { printCustomers(); }),
         tile("Tscommandbutton1", "SZK -Kundenliste drucken", "printer",
              [] {
                // Queried at the click and printed without printList, so the dialog appears even
                // when no customer lacks an SZK.
                print(Report{"szkleer",
                             ReportData{{"title", "Kunden ohne SZK"}}.set("rows", customersWithoutSzk().records())},
                      Destination::dialog());
              }),
         tile("cmdSMS", "SMS Statistik", "chat-dots", opening("getsimplesmsstatistik"))},
        2);
    ui::fill(this, ui::group("Listen", ui::column({filters, ui::space(6), lists, ui::stretch()})));
  }

 private:
  static int number(const Input* control) { return int(control->value().toInt()); }
  // Worked out from the three boxes at each call, so the two date fields and the printed lists
  // agree on the same period.
  Period period() const { return datezuweis(number(from_), number(to_), number(year_)); }

  void chooseOwnBranch() {
    // A shop number without a short name in the branch data has no usable entry, and 0 is chosen
    // instead.
    branch_->setValue(branchShortName(session_, oSettings.ShopNumber).isEmpty() ? 0 : oSettings.ShopNumber);
  }

  void printOrders(OrderKind kind, const ReportKey& key) {
    // The options are numbered from 1 but the buttons from 0: "bezahlt" has the value 2 and its
    // text comes from button 1. The same value is cast to Payment below, so the order of the
    // options and that enumeration must stay in step.
    const QString subtitle = QString("%1 bis %2, %3, %4")
                                 .arg(formatDate(period().from), formatDate(period().to), branch_->currentText(),
                                      payment_->button(number(payment_) - 1)->text());
    printList(key, orderList(session_, kind, period(), number(branch_), Payment(number(payment_))), subtitle);
  }

  void printCustomers() {
    // Stands before the question of rights, so nobody is checked for a list that cannot be printed
    // anyway.
    if (customers_->currentText() != "Vip-Kunden") return waitwindow("Alle Kunden können nicht gedruckt werden!");
    if (granted("statistk"))
      printList({"STA", "1", "LIST"}, vipList(session_, number(branch_)), branch_->currentText());
  }

  // Must stay above branch_: members are initialised in the order of declaration, and the choices
  // for branch_ are read through this session.
  Session& session_;
  ComboBox* branch_;
  ComboBox* from_ = monthChoice("combovonmonth");
  ComboBox* to_ = monthChoice("combobismonth");
  ComboBox* year_ = ui::comboInput("comboyear", yearChoices(today().year(), 11));
  OptionGroup* payment_ = ui::optionInput("opgBezoroffen", numberedChoices({"alle", "bezahlt", "noch offen"}));
  ComboBox* customers_ = ui::comboInput("comboFilter", numberedChoices({"Alle", "Vip-Kunden"}));
};

/// "Info": documents, tutorials and one firm's lists.
class InfoPage : public QWidget {
 public:
  explicit InfoPage(Context& context) {
    const std::vector<ui::Item> cards{
        ui::grow(documentCard("Infos Allgemein", "infoPDF", "comboinfo", "cndcombo1")),
        ui::grow(documentCard("Infos Krankenkasse", "infoKK", "combokk", "cmdAnlageView")),
        ui::grow(tileCard("Hilfe", {tile("Tscommandbutton2", "Tutorials", "mortarboard", opening(windows::showtutorial),
                                         "Anleitungen zum Programm")}))};
    // With the lists present the cards are stacked in a narrow column and the lists take two
    // thirds of the spare width; otherwise the cards stand side by side.
    ui::fill(this, isFirm("KESTRANOVA") ? ui::row({ui::grow(ui::column(cards)), ui::grow(new OfficeLists(context), 2)})
                                        : ui::row(cards));
  }
};

}  // namespace

REGISTER_PANEL(InfoPage, Place::InfoPage);

}  // namespace launcher
