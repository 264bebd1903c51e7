/*
 * Opens one side panel of a package as a modal form inside the caller's session. The constructor
 * finds the package row, then builds the content that the panel number calls for, with a single
 * button that leads back. Init comes after that and refuses when the row found is not the package
 * asked for.
 */
#include "contactlenses/subscriptions/windows/package_panels.h"
#include "frame/form.h"

namespace contactlenses {
namespace {

/// Shows one side panel of a package, in the subscription window's session, so that what it changes is in the
/// package at once.
class PanelWindow : public Form {
 public:
  explicit PanelWindow(const windows::PackagePanelArguments& arguments)
      : Form({.name = "containershow",
              .caption = captionOf(arguments.panel),
              .modal = true,
              .joins = arguments.session}),
        arguments_(arguments),
        package_(session().fileselect<Abo>()) {
    // A cursor that already stands on the package is left where it is; eof() is asked first, so
    // that no field is read without a row.
    if (package_.eof() || package_[Abo::abo_nr] != arguments.abo_nr) package_.locate(Abo::abo_nr == arguments.abo_nr);
    setContent(panel());
    setbuttons({{Cmd::SaveBack, "schließen", "zurück zum Paket"}});
  }

 private:
  static QString captionOf(int panel) {
    static const char* captions[] = {"Assistent", "Paket für", "Warenlieferung", "Bezahlung", "Kontaktlinsenwerte"};
    return panel >= 1 && panel <= 5 ? captions[panel - 1] : "Service-Paket";
  }

  QWidget* panel() {
    // Number 2 and numbers outside 1 to 5 both end in the contact panel: 2 under the caption
    // "Paket für", 7 under "Service-Paket".
    switch (arguments_.panel) {
      case 1: return optionsPanel(session(), package_, arguments_.konzept, arguments_.mainPanel);
      case 3: return deliveryPanel(package_);
      case 4: return paymentPanel(session(), package_);
      case 5: return lensValuesPanel(package_);
      default: return contactPanel(session(), package_);
    }
  }

  bool Init() override {
    if (package_.eof() || package_[Abo::abo_nr] != arguments_.abo_nr) {
      warn("Dieses Paket ist nicht mehr vorhanden.");
      return false;
    }
    return true;
  }

  windows::PackagePanelArguments arguments_;
  Cursor<Abo> package_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::PanelWindow, windows::containershow,
                [] { return windows::PackagePanelArguments{.panel = 1, .abo_nr = 1}; });
