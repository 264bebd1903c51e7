#pragma once

#include "data/table.h"

// The tables of an SF6 lens catalogue: dBase files in the supplier's folder, named like their structs. A delivery's
// fixed-width files have these fields in this order. Everything is text; prices, powers and ranges are written in
// hundredths ("0009500", "-0600") and read with `hundredths`.

namespace suppliers {

/// The maker and the validity of the catalogue.
struct Head {
  TABLE(Head, "Head");
  TEXT_FIELD(hstcode, 6);
  TEXT_FIELD(name, 40);
  TEXT_FIELD(version, 10);
  TEXT_FIELD(gueltigab, 8);  // YYYYMMDD
  TEXT_FIELD(waehrung, 3);
};

/// The materials in which a product is made; "0" excludes one.
struct MaterialFlags {
  FIELDS(MaterialFlags);
  TEXT_FIELD(silikat, 1);
  TEXT_FIELD(kunstst, 1);
  TEXT_FIELD(poly, 1);
  TEXT_FIELD(trivex, 1);
};

struct LensName {
  FIELDS(LensName);
  TEXT_FIELD(hstcodegg, 6);  // lens code
  TEXT_FIELD(bez, 50);
};

struct LensType : LensName, MaterialFlags {
  TABLE(LensType, "LensType");
  TEXT_FIELD(glasart, 1);  // "1" single vision, "2" bifocal, "3" trifocal, "4" progressive
  TEXT_FIELD(brechzahl, 4);  // refractive index
  TEXT_FIELD(gruppe, 4);  // `ProductGroup::gruppe`
};

/// The powers in which a lens of one diameter is made, written with a plus cylinder.
struct LensRange {
  TABLE(LensRange, "LensRange");
  TEXT_FIELD(hstcodegg, 6);
  TEXT_FIELD(durchm, 5);  // "65", or "70/75" for a decentred lens
  TEXT_FIELD(sphvon, 5);
  TEXT_FIELD(sphbis, 5);
  TEXT_FIELD(cylbis, 4);
  TEXT_FIELD(addvon, 4);
  TEXT_FIELD(addbis, 4);
};

/// One price group of a lens. Empty material or diameter: any.
struct LensPrice {
  TABLE(LensPrice, "LensPrice");
  TEXT_FIELD(hstcodegg, 6);
  TEXT_FIELD(material, 1);  // a LensMaterial
  TEXT_FIELD(durchm, 5);
  TEXT_FIELD(sphbis, 4);  // up to this amount in the stronger meridian
  TEXT_FIELD(cylbis, 4);  // up to this amount of cylinder
  TEXT_FIELD(pr01, 7);  // purchase price of one lens
  TEXT_FIELD(pr02, 7);  // recommended sale price
  TEXT_FIELD(pr03, 7);  // two further price lists of the maker
  TEXT_FIELD(pr04, 7);
};

struct LensGeo {
  TABLE(LensGeo, "LensGeo");
  TEXT_FIELD(hstcodegg, 6);
  TEXT_FIELD(durchm, 5);
  TEXT_FIELD(dezentr, 4);  // decentration
  TEXT_FIELD(minhoehe, 4);  // least fitting height
  TEXT_FIELD(mittdicke, 4);  // centre thickness
};

struct BaseCurve {
  TABLE(BaseCurve, "BaseCurve");
  TEXT_FIELD(hstcodegg, 6);
  TEXT_FIELD(sphvon, 5);
  TEXT_FIELD(sphbis, 5);
  TEXT_FIELD(kurve, 4);
};

struct OptionName {
  FIELDS(OptionName);
  TEXT_FIELD(hstcodes, 6);  // option code
  TEXT_FIELD(bez, 50);
};

/// The extras. One that is no coating, colour or hard coat ("0" in all three) is a surcharge.
struct Options : OptionName, MaterialFlags {
  TABLE(Options, "Options");
  TEXT_FIELD(et, 1);
  TEXT_FIELD(farbe, 1);
  TEXT_FIELD(hart, 1);
};

struct OptionsColor {
  TABLE(OptionsColor, "OptionsColor");
  TEXT_FIELD(hstcodes, 6);
  TEXT_FIELD(hstcodef, 6);  // colour code
  TEXT_FIELD(bez, 40);
};

/// The prices of an extra, as in LensPrice.
struct OptionsPrice {
  TABLE(OptionsPrice, "optionsPrice");
  TEXT_FIELD(hstcodes, 6);
  TEXT_FIELD(hstcodegg, 6);  // only with this lens; asterisks or empty: with any
  TEXT_FIELD(pr01, 7);
  TEXT_FIELD(pr02, 7);
  TEXT_FIELD(pr03, 7);
  TEXT_FIELD(pr04, 7);
};

/// Which extras go with a lens. A code of asterisks stands for any.
struct Combination {
  TABLE(Combination, "Combination");
  TEXT_FIELD(hstcodegg, 6);
  TEXT_FIELD(hstcodes1, 6);  // coating or hard coat
  TEXT_FIELD(hstcodes2, 6);
  TEXT_FIELD(hstcodes3, 6);
  TEXT_FIELD(hstcodes4, 6);  // colour
  TEXT_FIELD(lieferok, 1);  // "0" not deliverable, "1" deliverable, "2" mandatory
};

/// The special parameters that the maker asks for with a lens or an extra.
struct OrderOptions {
  TABLE(OrderOptions, "OrderOptions");
  TEXT_FIELD(prodtyp, 1);  // "0" a lens, "1" an extra
  TEXT_FIELD(hstcode, 6);
  TEXT_FIELD(ftyp, 4);  // `orderopt.nr` in four digits
  TEXT_FIELD(pflicht, 1);  // "5" and "6": mandatory
};

struct OrderOptionsNames {
  TABLE(OrderOptionsNames, "OrderOptionsNames");
  TEXT_FIELD(ftyp, 4);
  TEXT_FIELD(bez, 40);
};

struct OrderOptionsRange {
  TABLE(OrderOptionsRange, "OrderOptionsRange");
  TEXT_FIELD(prodtyp, 1);
  TEXT_FIELD(hstcode, 6);
  TEXT_FIELD(ftyp, 4);
  TEXT_FIELD(min, 6);
  TEXT_FIELD(max, 6);
  TEXT_FIELD(stufe, 6);
};

/// The successor of a code that is no longer made.
struct CodeSubstitution {
  TABLE(CodeSubstitution, "CodeSubstitution");
  TEXT_FIELD(prodtyp, 1);
  TEXT_FIELD(altcode, 6);
  TEXT_FIELD(neucode, 6);
};

/// The maker's notes on a product.
struct Information {
  TABLE(Information, "Information");
  TEXT_FIELD(prodtyp, 1);
  TEXT_FIELD(hstcode, 6);
  TEXT_FIELD(text, 120);
};

/// The codes under which products are ordered electronically.
struct OeCodes {
  TABLE(OeCodes, "OeCodes");
  TEXT_FIELD(prodtyp, 1);
  TEXT_FIELD(hstcode, 6);
  TEXT_FIELD(oecode, 12);
};

struct ProductGroup {
  TABLE(ProductGroup, "ProductGroup");
  TEXT_FIELD(gruppe, 4);
  TEXT_FIELD(bez, 40);
};

}  // namespace suppliers
