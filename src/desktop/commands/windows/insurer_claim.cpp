#include "desktop/commands/windows/insurer_claim.h"

#include "core/text.h"
#include "core/variants.h"
#include "data/tables/insurers/ka_ab.h"
#include "desktop/commands/windows/shown.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/money.h"

namespace desktop {
namespace {

/// Needs what editing the order needs. A refusal leaves the edit mode as it was found.
bool mayClaim(Desktop& desk) {
  const bool wasEditing = desk.editsOrder();
  if (!desk.editing.auftragenable()) return false;
  const bool isOpenElsewhere = findWindow("wCustKK") != nullptr;
  if (!isOpenElsewhere && !isBlank(desk.stamm[Stamm::kasse])) return true;
  if (!wasEditing) desk.editing.restore();
  if (isOpenElsewhere) {
    inform(
        "INFORMATION!!\nDas Krankenkassenfenster ist bereits an einer\nanderen Stelle geöffnet!\n"
        "Schließen Sie zuvor das Fenster, um hier weiterzuarbeiten.",
        "Info");
  } else {
    warn(NOKKDATA_LOC);
  }
  return false;
}

std::optional<windows::ClaimResult> openClaim(Desktop& desk) {
  const auto claim = desk.session.find<KaAb>(KaAb::lf_nr == desk.order().lf_nr);
  auto window = windows::custkk_d;
  if (isCountry(Country::Austria, Country::Italy)) {
    window = !claim && desk.kind() == OrderKind::Spectacles ? windows::kkvorgab : windows::custkk;
  }
  return desk.opener.oappdoform(window, {desk.kd_nr(), desk.order(), claim ? (*claim)[KaAb::ka_ab_id] : 0});
}

/// The shares of an order that has no claim or several; nothing when they stay as they are.
std::optional<windows::ClaimShares> kkcustpop(Desktop& desk, int claims) {
  if (claims == 0) return windows::ClaimShares();
  if (claims == 1) return std::nullopt;
  const auto chosen = desk.opener.oappdoform(windows::ka_abwahl, shown(desk));
  if (!chosen) return std::nullopt;
  if (chosen->clears) return windows::ClaimShares();
  // A claim without an insurer share leaves the order as it is.
  return chosen->retbetrag == 0 ? std::nullopt : chosen;
}

}  // namespace

void editClaim(Desktop& desk) {
  if (!mayClaim(desk) || !desk.editing.checkexit()) return;
  const auto result = openClaim(desk);
  if (!result) return;
  auto shares = kkcustpop(desk, result->lnKKAnzahl);
  // The prescription claim's shares, unless the order has several claims and one of them was chosen.
  if (!shares && result->orderShares) shares = {result->orderShares->first, result->orderShares->second};
  if (!desk.order() || !desk.editing.setlock()) return;
  if (shares) {
    desk.charges().set(OrderCharges::kk_za, shares->retbetrag).set(OrderCharges::kk_sb, shares->retsbbetrag);
  }
  // This also brings the account up to date.
  desk.editing.save();
  if (result->printsEstimate) desk.opener.oappdoform(windows::vorlagenrechnungen, {desk.kd_nr(), desk.order(), "KV"});
}

}  // namespace desktop
