#include "core/clock.h"
#include "core/messages.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/orders/auftrag.h"
#include "frame/contracts/insurers.h"
#include "frame/form.h"
#include "money/insurers/rules/spectacle_presets.h"

namespace money {
namespace {

/// The tariffs of an Austrian or Italian spectacle claim, preset from the customer and the order, before the claim
/// form opens with them.
class ClaimPresetsWindow : public Dialog<windows::ClaimResult> {
 public:
  explicit ClaimPresetsWindow(const windows::ClaimArguments& arguments)
      : Dialog({.name = "wKkVorgab", .caption = "Kassenvorgaben"}), arguments_(arguments) {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr);
    const auto order = session().find<Auftrag>(Auftrag::lf_nr == arguments.order.lf_nr);
    if (customer) facts_.birth = (*customer)[Stamm::gebdat];
    facts_.today = today();
    facts_.paysDeductible = customer && (*customer)[Stamm::sb] == 1;
    const QString kasse = customer ? (*customer)[Stamm::kasse].trimmed() : QString();
    facts_.gkk = kasse.toUpper().contains("GKK");
    if (order) {
      facts_.fer_naeh = (*order)[Auftrag::fer_naeh];
      facts_.fer_naeh2 = (*order)[Auftrag::fer_naeh2];
      frames_ = {(*order)[Auftrag::fassg_1], (*order)[Auftrag::fassg_2]};
    }
    insurer_ = kasse.isEmpty() ? std::nullopt : session().find<Kadress>(Kadress::kasse == kasse);
    if (insurer_) {
      const auto limit = [](qint64 years) { return years > 0 ? int(years) : 15; };
      facts_.plasticAge = limit((*insurer_)[Kadress::cr39alt]);
      facts_.frameAge = limit((*insurer_)[Kadress::f36alter]);
      facts_.deductibleAge = limit((*insurer_)[Kadress::sbalter]);
    }
    boxes_ = presetBoxes(facts_);

    tariffs_ = ui::optionInput("opgKunstofftarif", numberedChoices({"60", "65", "EJH"}))
                   ->withValue(boxes_.plasticTariff)
                   ->visibleWhen([this] { return boxes_.tariffsShown; })
                   ->enabledWhen([this] { return boxes_.tariffsEnabled; });
    tariffs_->onChange([this] { boxes_.plasticTariff = int(tariffs_->value().toInt()); });
    setContent(ui::group(
        "Vorgaben für die Krankenkasse",
        ui::column({ui::row({box("chkKunstoff", "Kunstofftarif", &PresetBoxes::plastic, PresetBox::Plastic), tariffs_}),
                    box("chkKinderFassung", "Kinderfassung", &PresetBoxes::children),
                    box("chkhochberech", "höherbrechend", &PresetBoxes::highIndex, PresetBox::HighIndex),
                    box("chkBifokal", "Bifokal", &PresetBoxes::bifocal, PresetBox::Bifocal),
                    box("chkTrifokal", "Trifokal", &PresetBoxes::trifocal, PresetBox::Trifocal),
                    box("chkSelbstbehalt", "Selbstbehalt", &PresetBoxes::deductible),
                    box("chkBrille1", "Brille 1", &PresetBoxes::glasses1, PresetBox::Glasses1),
                    box("chkBrille2", "Brille 2", &PresetBoxes::glasses2, PresetBox::Other,
                        [this] { return boxes_.glasses2Enabled; })})));
    setbuttons({{Cmd::Close, "abbrechen", "zurück"},
                {Cmd::Lts01, "weiter zur KK-Eingabe", "zurück", [this] { lts01(); }, "arrow-right"}});
  }

 private:
  bool Init() override {
    if (!insurer_) warn(NOKKFOUND_LOC);
    return true;
  }

  CheckBox* box(const char* name, const char* caption, bool PresetBoxes::*member, PresetBox kind = PresetBox::Other,
                std::function<bool()> enabled = {}) {
    auto* check = ui::checkInput(name, caption, boxes_.*member);
    check->onChange([this, check, member, kind] {
      if (kind == PresetBox::Other)
        boxes_.*member = check->isChecked();
      else
        switchBox(boxes_, kind, check->isChecked(), facts_.gkk);
    });
    ui::track(check, [this, check, member] { check->setValue(boxes_.*member); });
    if (enabled) check->enabledWhen(std::move(enabled));
    return check;
  }

  windows::ClaimPresets presets() const {
    const auto ownFrame = [](const QString& frame) {
      return frame.trimmed().isEmpty() || frame.trimmed().toUpper().startsWith("EIG");
    };
    windows::ClaimPresets presets{.glCrJaNein = boxes_.plastic,
                                  .gnClWelch = boxes_.plasticTariff,
                                  .glF36JaNein = boxes_.children,
                                  .glSbJaNein = boxes_.deductible,
                                  .glBrille1 = boxes_.glasses1,
                                  .glBrille2 = boxes_.glasses2,
                                  .glBifTarif = boxes_.bifocal,
                                  .glTriTarif = boxes_.trifocal,
                                  .glhochbrech = boxes_.highIndex};
    presets.gnBrillAnz = int(boxes_.glasses1) + int(boxes_.glasses2);
    presets.gnFassAnz =
        int(boxes_.glasses1 && !ownFrame(frames_.first)) + int(boxes_.glasses2 && !ownFrame(frames_.second));
    presets.gnSb = !boxes_.deductible ? 6 : presets.gnBrillAnz == 2 ? 2 : 1;
    return presets;
  }
  void lts01() {
    windows::ClaimArguments claim = arguments_;
    claim.presets = presets();
    const auto result = DoFormRetVal(windows::custkk, claim);
    finish(result.value_or(windows::ClaimResult{.lnKKAnzahl = 0}));
  }

  windows::ClaimArguments arguments_;
  PresetFacts facts_;
  PresetBoxes boxes_;
  std::pair<QString, QString> frames_;
  std::optional<Row<Kadress>> insurer_;
  OptionGroup* tariffs_;
};

windows::ClaimArguments sampleOrder() { return {100001, {OrderKind::Spectacles, 100009}, 0}; }

}  // namespace

REGISTER_WINDOW(ClaimPresetsWindow, windows::kkvorgab, sampleOrder);

}  // namespace money
