#pragma once

#include <QString>

#include "core/decimal.h"
#include "data/tables/orders/side.h"

// The b2bOptic order that the consultation link answers: prescription and centration of both lenses, their lens and
// coating codes with the texts of the maker's catalogue, and the frame. Read without DTDs, so that no entity of the
// text and no outside file can change what is read.

namespace devices {

/// One lens of the order. The names are the ones the order's values go by, after the side's prefix.
struct LensReading {
  Decimal sph, cyl, ax, add, pd;
  /// The fitting height as a number, and as the text and the two attributes that the order gives it.
  Decimal eh;
  QString height, heightreference, heightreferenceheight, backvertexdistance;
  /// The prisms of this lens. With one, it is the resulting prism; with two, they are prism 1 and 2; with more,
  /// none is read.
  int prismcount = 0;
  Decimal respris, resprisax, pr1, prbas1, pr2, prbas2;
  QString lenscomcode, manufacturer, lenstext;
  QString coatingantireflexcomcode, coatingantireflextext, coatinghardcomcode, coatinghardtext;
  QString coatingcolorcomcode, coatingcolortext, coatingothercomcode;
  QString lensdiameterphysical, lensdiameteroptical, lensdiameterelliptic;
  QString thickness, thicknessreference, thicknessreduction, lensdesigntype, lensframefit;
};

struct FrameReading {
  QString material, model;
  /// The whole element, tags included.
  QString shape;
  QString boxwidth, boxheight, distancebetweenlenses, pantoscopicangle, bowangle;
};

struct B2bopticOrder {
  LensReading right, left;
  FrameReading frame;
  /// The text as read, without byte-order marks.
  QString xmlstring;
  QString manufacturer;

  const LensReading& lens(Side side) const { return side == Side::Right ? right : left; }
};

/// Whether the text is a well-formed b2bOptic document, whatever words its texts hold.
bool isB2bopticDocument(const QString& text);

/// `iComSaveData`: the first lens of each side and the first frame; lens and coating texts from the catalogue of
/// the manufacturer, when one is given. A Refusal for a text that is no b2bOptic document or holds no lens.
B2bopticOrder iComSaveData(const QString& text, const QString& manufacturer = {});

/// The lens maker's catalogue texts. Empty for a maker without a catalogue here, a missing table or a code that it
/// does not list.
QString getlenstext(const QString& code, const QString& manufacturer);
QString getantireflextext(const QString& code, const QString& manufacturer);
QString getcoatinghardtext(const QString& code, const QString& manufacturer);
QString getcoatingcolortext(const QString& code, const QString& manufacturer);

/// The base of a prism as the order writes it: "IN", "AU", "OB" or "UN"; empty for an angle between.
QString createprismbase(Decimal base, Side side);

}  // namespace devices
