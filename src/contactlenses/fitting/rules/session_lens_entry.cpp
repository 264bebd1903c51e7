/*
 * Fills one side of a session record from a stock lens, a catalogue article or the lens dialog's
 * record. Stock and catalogue go through tables that pair a session field with a source column, so
 * one loop serves both eyes and both sources, and the price follows from the pieces. The dialog's
 * record has the session's own fields and is copied field by field. The functions only set values
 * in the record handed in; saving is left to the caller.
 */
#include "contactlenses/fitting/rules/session_lens_entry.h"

#include "contactlenses/fitting/rules/session_lens_fields.h"

namespace contactlenses {
namespace {

struct Source {
  // A pointer to member names the field without a side; take() applies it to the right or the left
  // fields.
  Field<ProtocolLenses, QString> SessionLensFields::*target;
  const char* field;
};

/// What both sources give, by the name of the source's field.
constexpr Source common[] = {{&SessionLensFields::supplier, "handler"},    {&SessionLensFields::maker, "erzeuger"},
                             {&SessionLensFields::unit, "einheit"},        {&SessionLensFields::shortName, "kurznam"},
                             {&SessionLensFields::group, "gruppe"},        {&SessionLensFields::article, "artikel"},
                             {&SessionLensFields::description, "bez"},     {&SessionLensFields::baseCurve, "bas1"},
                             {&SessionLensFields::baseCurve2, "bas2"},     {&SessionLensFields::diameter, "dur"},
                             {&SessionLensFields::material, "mat"},        {&SessionLensFields::addition, "add"},
                             {&SessionLensFields::eccentricity, "exc"},    {&SessionLensFields::articleId, "articleid"},
                             {&SessionLensFields::companyId, "companyid"}, {&SessionLensFields::colour, "farbe"},
                             {&SessionLensFields::prism, "prisma"},        {&SessionLensFields::nearPart, "nth"}};
// Power, cylinder and axis come from stock alone; after a catalogue article the session still has
// its earlier ones.
constexpr Source stockOnly[] = {
    {&SessionLensFields::power, "sta"}, {&SessionLensFields::cylinder, "cyl"}, {&SessionLensFields::axis, "ax"}};
constexpr Source catalogueOnly[] = {
    {&SessionLensFields::baseCurve3, "bas3"},    {&SessionLensFields::baseCurve4, "bas4"},
    {&SessionLensFields::eccentricity2, "exc2"}, {&SessionLensFields::eccentricity3, "exc3"},
    {&SessionLensFields::eccentricity4, "exc4"}, {&SessionLensFields::kind, "clart"}};

// A column that the source has but left empty still overwrites the session's value; only a missing
// column is skipped.
template <size_t N>
void take(Record& session, const Record& source, Side side, const Source (&fields)[N]) {
  const SessionLensFields& lens = sessionLens(side);
  for (const Source& field : fields) {
    // A stock without portal identifiers or near zones leaves them as they are.
    if (source.table().find(field.field)) session.setValue(lens.*field.target, source.value(field.field));
  }
}

void takePiecesAndPrice(Record& session, const Record& source, Side side, qint64 pieces) {
  const SessionLensFields& lens = sessionLens(side);
  session.setValue(lens.quantity, pieces);
  // The price is for all pieces: 3 pieces at 42 give 126, and -2 pieces give -84.
  session.setValue(lens.price, source.value("vk_preis").as<Decimal>() * Decimal(pieces));
  session.setValue(lens.catalogueNumber, source.value("kat_nr"));
}

}  // namespace

void lensFromStock(Record& session, const Record& stockLens, Side side, qint64 pieces) {
  take(session, stockLens, side, common);
  take(session, stockLens, side, stockOnly);
  takePiecesAndPrice(session, stockLens, side, pieces);
  session.setValue(sessionLens(side).articleNumber, stockLens.value("art_nr"));
  // The fixed kind replaces whatever an earlier catalogue article put there.
  session.setValue(sessionLens(side).kind, QString("Lagerlinse"));
}

void setfromclartik(Record& session, const Record& article, Side side, qint64 pieces) {
  take(session, article, side, common);
  take(session, article, side, catalogueOnly);
  takePiecesAndPrice(session, article, side, pieces);
}

void lensFromDialog(Record& session, const Record& lenses, Side side, bool withKind) {
  const SessionLensFields& lens = sessionLens(side);
  // Base curves 3 and 4 and eccentricities 2 to 4 are not in the list, so the session keeps its
  // own.
  const std::vector<FieldInfo> fields{
      lens.quantity,  lens.supplier,    lens.maker,     lens.unit,       lens.shortName,    lens.group,
      lens.article,   lens.description, lens.baseCurve, lens.baseCurve2, lens.power,        lens.cylinder,
      lens.axis,      lens.diameter,    lens.material,  lens.addition,   lens.eccentricity, lens.articleId,
      lens.companyId, lens.colour,      lens.prism,     lens.nearPart,   lens.price};
  for (const FieldInfo& field : fields) session.setValue(field, lenses.value(field));
  if (withKind) session.setValue(lens.kind, lenses.value(lens.kind));
  // A bar code typed as text counts by its digits.
  const FieldInfo barcode = side == Side::Right ? FieldInfo(Prtanpday::barcode_r) : FieldInfo(Prtanpday::barcode_l);
  // Outer blanks are dropped; an empty text or one with a letter in it becomes 0, because
  // toLongLong gives 0 when it cannot convert.
  session.setValue(barcode, lenses.value(barcode).as<QString>().trimmed().toLongLong());
}

}  // namespace contactlenses
