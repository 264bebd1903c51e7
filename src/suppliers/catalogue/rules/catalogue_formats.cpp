/*
 * Describes two generations of lens catalogues as data, which the import uses to find files and to
 * lay out tables. Each description is built at the first call and lives until the program ends, so
 * callers may keep the reference.
 */
#include "suppliers/catalogue/rules/catalogue_formats.h"

#include "suppliers/catalogue/rules/sf6_tables.h"

namespace suppliers {
namespace {

// The order of the pairs matters, because a record is cut by these widths one after the other. For
// glkombi they add up to 19 characters, with hstcodes2 in characters 13 to 18.
TablePtr textTable(const QString& name, const std::vector<std::pair<const char*, int>>& widths) {
  auto table = std::make_shared<TableDef>();
  table->name = name;
  for (const auto& [field, width] : widths) table->addField({field, FieldType::Text, width});
  return table;
}

}  // namespace

const CatalogueFormat& sf6() {
  static const CatalogueFormat format{
      "SF6",
      "LensPrice.dat",
      {tableOf<CodeSubstitution>(), tableOf<Combination>(), tableOf<Head>(), tableOf<Information>(), tableOf<LensGeo>(),
       tableOf<LensPrice>(), tableOf<LensRange>(), tableOf<LensType>(), tableOf<OeCodes>(), tableOf<Options>(),
       tableOf<OptionsColor>(), tableOf<OptionsPrice>(), tableOf<OrderOptions>(), tableOf<ProductGroup>()},
      {tableOf<BaseCurve>(), tableOf<OrderOptionsNames>(), tableOf<OrderOptionsRange>()}};
  return format;
}

// Only the makers' order programs read the older generation, so its fields need no names in the code.
const CatalogueFormat& sf4() {
  // All fields are text, prices included, so figures are taken over as written. The empty last
  // list means that CatalogueTables::All brings nothing beyond Delivered here.
  static const CatalogueFormat format{
      "SF4",
      "glpreis.dat",
      {textTable("glbesch", {{"hstcodes", 6}, {"bez", 30}, {"et", 1}, {"hart", 1}, {"pr01", 7}, {"pr02", 7}}),
       textTable("glfarb", {{"hstcodes", 6}, {"hstcodef", 6}, {"bez", 30}, {"pr01", 7}, {"pr02", 7}}),
       textTable("glhead", {{"hstcode", 6}, {"name", 30}, {"gueltigab", 8}, {"waehrung", 3}}),
       textTable("glkombi", {{"hstcodegg", 6}, {"hstcodes1", 6}, {"hstcodes2", 6}, {"lieferok", 1}}),
       textTable("glpreis", {{"hstcodegg", 6}, {"durchm", 5}, {"sphbis", 4}, {"cylbis", 4}, {"pr01", 7}, {"pr02", 7}}),
       textTable("gltyp", {{"hstcodegg", 6}, {"bez", 30}, {"material", 1}, {"glasart", 1}}),
       textTable("glwirk", {{"hstcodegg", 6}, {"durchm", 5}, {"sphvon", 5}, {"sphbis", 5}, {"cylbis", 4}}),
       textTable("glzusch", {{"hstcodes", 6}, {"bez", 30}, {"pr01", 7}, {"pr02", 7}})},
      {}};
  return format;
}

}  // namespace suppliers
