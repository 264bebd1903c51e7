#pragma once

#include "data/row.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct ContactLensOrderArguments {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
};
struct CatalogueLensArguments {
  qint64 kd_nr = 0;
  /// The lenses to begin with, in the fields of a session (`prtanpday`); empty for none.
  Record lenses = {};
  /// The catalogue's portal identities of the article to open each side on; empty for a side without.
  QString companyid_r = {}, articleid_r = {}, companyid_l = {}, articleid_l = {};
  /// The article chosen in the preselection, by its `art_nr`; 0 for none.
  qint64 preselected = 0;
};
struct CatalogueLenses {
  /// Above 0 for each side taken.
  int retvalrechts = 0, retvallinks = 0;
  /// The lenses, in the fields of a session.
  Record lenses = {};
  /// The catalogue article (`art_nr`) of each side taken.
  qint64 articleRight = 0, articleLeft = 0;
};
/// Modal: a catalogue lens for each eye, with its values within the article's delivery ranges.
inline constexpr WindowName<CatalogueLensArguments, CatalogueLenses> linsenew2{"linsenew2"};
/// The same window for the firm that asks for it by that name.
inline constexpr WindowName<CatalogueLensArguments, CatalogueLenses> linsenew2_dorvant{"linsenew2_dorvant"};
/// Modal: preselects a catalogue article by supplier, goods group and product family; answers its `art_nr`.
inline constexpr WindowName<NoArguments, qint64> clpresearch{"clpresearch"};
/// Orders the lenses of an order again.
inline constexpr WindowName<ContactLensOrderArguments> clnachorder{"clnachorder"};
/// The customer's records of care and cleaning.
inline constexpr WindowName<ContactLensOrderArguments> prtpflege{"prtpflege"};

struct FittingArguments {
  qint64 kd_nr = 0;
  /// The contact-lens order and the spectacle order shown on the desktop; 0 when it shows none of that kind.
  qint64 lf_nr = 0;
  qint64 spectacleOrder = 0;
  /// The fitting to begin with; empty for the newest.
  QString anpas_nr = {};
  /// Whether a session's lenses may be handed into the order.
  bool intoOrder = true;
};
/// Modal: the customer's fittings, their sessions and controls. The caller holds the lock on them.
inline constexpr WindowName<FittingArguments> prtanpas{"prtanpas"};

struct LensChoiceArguments {
  /// A session, or a repurchase.
  qint64 number = 0;
  /// 1 for a session, 2 for a repurchase.
  int mode = 1;
};
/// Chooses a session's or a repurchase's lenses from stock or catalogue, within the article's delivery ranges.
inline constexpr WindowName<LensChoiceArguments> prtlinse{"prtlinse"};

struct StockIssueArguments {
  /// The record numbers in `clager` of the lenses chosen for each eye; 0 for none.
  qint64 right = 0;
  qint64 left = 0;
  /// Whether the lenses can be booked out of the stock, as for an order.
  bool offerBooking = false;
};
struct StockIssue {
  bool right = false;
  bool left = false;
  qint64 piecesRight = 0;
  qint64 piecesLeft = 0;
  /// How the stock of each lens is to change.
  qint64 stockRight = 0;
  qint64 stockLeft = 0;
};
/// How many pieces of the chosen stock lenses each eye takes, and whether they leave the stock.
inline constexpr WindowName<StockIssueArguments, StockIssue> lagerabbuchen{"lagerabbuchen"};

struct LensDataArguments {
  /// A contact-lens order, or else a session of a fitting.
  qint64 lf_nr = 0;
  QString anpday_nr = {};
};
/// Edits all parameters of the two lenses.
inline constexpr WindowName<LensDataArguments> clerweitert{"clerweitert"};

struct ControlArguments {
  enum class Kind { FollowUp = 2, WithRepurchase = 3 };
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// Empty for a new control of that kind.
  QString cont_nr = {};
  Kind conach = Kind::FollowUp;
};
struct SessionChoiceArguments {
  qint64 kd_nr = 0;
};
/// Chooses one of the customer's fitting sessions; answers its number.
inline constexpr WindowName<SessionChoiceArguments, QString> prtcldata{"prtcldata"};

struct PictureArguments {
  /// A stored path, such as "..\\cambild\\100001_1000001_000042.bmp".
  QString file;
};
/// A picture of a control, enlarged.
inline constexpr WindowName<PictureArguments> PictureFormView{"PictureFormView"};

struct CameraArguments {
  /// The control whose eye is taken.
  QString cont_nr;
  /// "R" or "L".
  QString seite;
};
/// Takes pictures of a control's eye with a camera, or from a picture file where there is none.
inline constexpr WindowName<CameraArguments> startvisionstd{"startvisionstd"};

struct PictureTextArguments {
  /// After these it closes by itself, with no text; 0: never.
  int seconds = 0;
};
/// Asks for the text of a picture just taken; answers it, empty when none was given.
inline constexpr WindowName<PictureTextArguments, QString> PictureTextPrompt{"PictureTextPrompt"};

/// A control examination of contact lenses.
inline constexpr WindowName<ControlArguments> prtkontrl{"prtkontrl"};

struct RepurchaseArguments {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// 0 for a new one.
  qint64 kauf_nr = 0;
};
/// Enters or changes a repurchase of a contact-lens order's lenses.
inline constexpr WindowName<RepurchaseArguments> prtnachknew{"prtnachknew"};
/// All repurchases of a customer.
inline constexpr WindowName<ContactLensOrderArguments> nachkusicht{"nachkusicht"};

struct ArticleViewArguments {
  /// The record number of the article in `clartik`.
  qint64 nrecno = 0;
};
/// Shows one article of the contact-lens catalogue, read-only.
inline constexpr WindowName<ArticleViewArguments> clartikview{"clartikview"};

}  // namespace windows
