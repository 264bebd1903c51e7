/*
 * Shows both addresses side by side, bound to one record of `Adress`. `Init` finds that record or
 * prepares one from the customer's master data, and `Save` stores it. Opened with a document's
 * name, the window hides the choice of the address in use and shows a button under each address
 * instead, which saves and hands back 1 or 2.
 */
#include "customers/record/rules/addresses.h"
#include "data/one_record.h"
#include "data/typed_change.h"
#include "frame/contracts/customers.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"

namespace customers {
namespace {

/// Edits a customer's two postal addresses and which of them his documents use. For a document it offers to take one
/// instead, which changes nothing about that choice.
class AddressWindow : public Dialog<int> {
 public:
  explicit AddressWindow(windows::AddressArguments arguments)
      : Dialog({.name = "wAdress", .caption = "Adresse"}), arguments_(std::move(arguments)) {
    // The order matters: the options are numbered from 1, and the number is what `welche` holds.
    const Choices uses =
        numberedChoices({"Standardadresse verwenden (Adresse 1)", "eigene Adresse verwenden (Adresse 2)"});
    OptionGroup* inUse = ui::options(adress_, Adress::welche, uses)->named("opgAdresse")->stacked();
    setContent(ui::column({ui::row({address(1, "Adresse 1: Standardadresse", "txtAdresse"),
                                    address(2, "Adresse 2: eigene Adresse", "txtZeile")}),
                           inUse->visibleWhen([this] { return !isForDocument(); })}));
    setbuttons({{Cmd::Save, "Übernehmen", "Änderungen übernehmen"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  bool Init() override {
    // A record already there wins; the defaults are only for a customer without one.
    if (adress_.newseek(Adress::by_kd_nr, arguments_.kd_nr)) return true;
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
    if (customer) {
      adress_.append(defaultAddresses(*customer));
    } else {
      warn("Die Stammdaten des Kunden wurden nicht gefunden!");
    }
    return customer.has_value();
  }

  /// A customer has one record of addresses: where another workstation made it meanwhile, what is set here joins it.
  bool Save() override {
    // Text still being typed in a box has to reach the record first, or it would be missing from
    // what is stored.
    if (!commitTyping(*this)) return false;
    storeOrShowStored(
        [&] {
          tellingConflict(
              [&] { storeJoiningMeanwhile(session(), adress_); },
              "Die Adressen dieses Kunden wurden inzwischen an einem anderen Arbeitsplatz anders gespeichert. Sie "
              "werden jetzt so gezeigt, wie sie dort gespeichert wurden; hier wurde nichts gespeichert.");
        },
        [&] {
          // The own changes are dropped before the record is sought again, so that the boxes show
          // what the other workstation stored.
          adress_.ftablerevert();
          adress_.newseek(Adress::by_kd_nr, arguments_.kd_nr);
        });
    return true;
  }

  void tsclose() override { tsback(); }
  bool isForDocument() const { return !arguments_.document.isEmpty(); }

  // Boxes are named by counting from 1: the name in address 1 is "txtAdresse3". The captions go by
  // position, so `addressLines` must keep to their order and yield no more than eight fields.
  QWidget* address(int number, const QString& title, const QString& boxName) {
    constexpr const char* captions[] = {"Zusatz", "Anrede", "Name", "Straße", "Plz / Ort", "Land", "Zusatz", "Zusatz"};
    std::vector<ui::Captioned> lines;
    for (const auto& field : addressLines(number)) {
      const size_t line = lines.size();
      lines.push_back(
          {captions[line], ui::edit(adress_, field)->chars(36)->wide()->named(boxName + QString::number(line + 1))});
    }
    Button* take = ui::button(QString("cmdadresse%1").arg(number),
                              QString("Adresse %1 in %2 übernehmen").arg(number).arg(arguments_.document), [=, this] {
                                // The number is handed back only if saving succeeded, so the
                                // document does not get an address that was never stored.
                                if (Save()) finish(number);
                              });
    return ui::group(title,
                     ui::column({ui::fields(lines), take->primary()->visibleWhen([this] { return isForDocument(); })}));
  }

  windows::AddressArguments arguments_;
  Cursor<Adress> adress_ = session().fileselect<Adress>();
};

}  // namespace

REGISTER_WINDOW(AddressWindow, windows::adress, [] { return windows::AddressArguments{100001}; });

}  // namespace customers
