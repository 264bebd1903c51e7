#pragma once

#include "data/cursor.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct ClaimSearchArguments {
  /// "LOT" searches lot numbers.
  QString subject = {};
};
struct ChosenClaim {
  qint64 ka_ab_id = 0;
};
/// Finds claims by the insured person's name, or the contact lenses delivered with a lot number.
inline constexpr WindowName<ClaimSearchArguments, ChosenClaim> kassensearch{"kassensearch"};

struct ChosenInsurer {
  QString kasse = {};
  QString kassnum = {};
};
/// The insurers' address book. It opens on the given insurer and answers the one that the user takes over.
inline constexpr WindowName<ChosenInsurer, ChosenInsurer> kassform{"kassform"};

struct InsuranceDetailsArguments {
  qint64 kd_nr = 0;
};
/// More about a customer's insurance.
inline constexpr WindowName<InsuranceDetailsArguments> kkmore{"kkmore"};

/// The choices of the spectacle presets, which the claim form starts from.
struct ClaimPresets {
  bool glCrJaNein = false;  // plastic-lens tariff
  int gnClWelch = 1;  // 1 "60", 2 "65", 3 "EJH"
  bool glF36JaNein = false;  // children's frame
  bool glSbJaNein = false;  // deductible
  int gnSb = 6;  // 6 without deductible, else 1, or 2 for two spectacles
  int gnBrillAnz = 0;
  int gnFassAnz = 0;
  bool glBrille1 = false;
  bool glBrille2 = false;
  bool glBifTarif = false;
  bool glTriTarif = false;
  bool glhochbrech = false;
};

struct ClaimArguments {
  qint64 kd_nr = 0;
  /// Stored by then; its subtotal, doctor and payment state are read from it.
  OrderRef order = {};
  /// 0 while the order has no claim.
  qint64 ka_ab_id = 0;
  /// From the spectacle presets, on the way to the claim form.
  std::optional<ClaimPresets> presets = {};
  /// Without an order: the claims desk's selection and its order, through which the claim form steps and searches.
  Condition selection = {};
  std::vector<SortKey> sortOrder = {};
};
struct ClaimResult {
  /// How many claims the order has now.
  int lnKKAnzahl = 1;
  bool printsEstimate = false;
  /// What the order's prescription claim puts into the order, when it was saved: insurer share and deductible.
  std::optional<std::pair<Decimal, Decimal>> orderShares = {};
  /// Without an order: the claim that was shown last, for the desk to stand on.
  qint64 ka_ab_id = 0;
};
/// The claim of an order in Austria and Italy, the presets that lead to it, and the claim in other countries.
inline constexpr WindowName<ClaimArguments, ClaimResult> custkk{"custkk"};
inline constexpr WindowName<ClaimArguments, ClaimResult> kkvorgab{"kkvorgab"};
inline constexpr WindowName<ClaimArguments, ClaimResult> custkk_d{"custkk_d"};

struct ClaimShares {
  /// What the insurer pays, and what the insured person does.
  Decimal retbetrag = 0;
  Decimal retsbbetrag = 0;
  /// The order is to have neither.
  bool clears = false;
};
/// Chooses which of an order's claims gives it its shares.
inline constexpr WindowName<CustomerOrder, ClaimShares> ka_abwahl{"ka_abwahl"};

struct ClaimCardArguments {
  /// The caller's claim, which the window edits in the caller's session.
  Session* session = nullptr;
  AnyCursor claim = {};
};
/// The European health-insurance card of a claim.
inline constexpr WindowName<ClaimCardArguments> ekvk{"ekvk"};

struct PositionPickArguments {
  qint64 lf_nr = 0;
  QString kasse = {};
  /// The tariff group of `tarif_d`.
  QString tarifGruppe = {};
};
struct PickedTariff {
  QString pos, text;
  Decimal work, material, ownWork, ownMaterial, rate;
  int anz = 1;
};
/// Offers an order's stored claim positions and a tariff group for picking; answers the marked ones.
inline constexpr WindowName<PositionPickArguments, std::vector<PickedTariff>> positiond{"positiond"};

/// Prints labels and lists of the claims that the desk selects, or of one invoice number.
struct ClaimPrintArguments {
  Condition filterset = {};
};
inline constexpr WindowName<ClaimPrintArguments> reportskk{"reportskk"};

struct BillingArguments {
  /// Empty for all insurers.
  QString kasse = {};
};
/// Bills the claims that are ready, or prints an insurer invoice again.
inline constexpr WindowName<BillingArguments> abrechkk{"abrechkk"};

struct InvoiceNumber {
  QString rechnr = {};
};
/// Asks for the invoice number whose billing is to be undone.
inline constexpr WindowName<InvoiceNumber, InvoiceNumber> abrechdel{"abrechdel"};

/// The claims desk.
inline constexpr WindowName<> wHauptFormKK{"wHauptFormKK"};

/// The health insurers, their addresses, billing codes, print forms and tariffs.
inline constexpr WindowName<> kassen{"kassen"};

/// The billing files that have been written for the transmission program, each shown as text.
inline constexpr WindowName<> eldacheck{"eldacheck"};
inline constexpr WindowName<> eldashow{"eldashow"};
/// The billed claims summed per invoice number, printed as a list.
inline constexpr WindowName<> statkk{"statkk"};

}  // namespace windows
