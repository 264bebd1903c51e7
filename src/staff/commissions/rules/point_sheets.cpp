/*
 * Turns the prices of an order into commission points. sheetLines picks the lines for the kind of
 * order; each line carries functions for its basis and its factor, and linePoints multiplies their
 * results by the chosen share. Rates from Woprov reach these functions through a SheetContext, so
 * the lines themselves never query the session. storeSheet joins, calculates and writes a sheet
 * within one transaction.
 */
#include "staff/commissions/rules/point_sheets.h"

#include "data/one_record.h"
#include "data/procedures/commissions.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/staff/woprov.h"

namespace staff {
namespace {

using W = Woprokto;

Decimal amount(const Record& prices, std::initializer_list<const char*> fields) {
  Decimal sum;
  for (const char* field : fields) sum += prices.value(QString(field)).toDecimal();
  return sum;
}

/// A line whose basis is a sum of price fields, the same for both pairs.
SheetLine priced(const QString& caption, const QString& box, const QString& combo, Field<W, qint64> position,
                 Field<W, Decimal> sum, std::initializer_list<const char*> fields, Decimal per = 100) {
  // The function stored in basis outlives this call, but the array behind an initializer_list does
  // not, so the pointers are copied into a vector. The names themselves must be string literals or
  // live as long.
  const std::vector<const char*> names(fields);
  // Both pairs get the same position and sum field. With per at 100, a basis of 250 gives 2.5
  // points at a full share.
  return {.caption = caption,
          .basisBox = "txt" + box + "basis",
          .pointsBox = "txt" + box + "punkte",
          .combo = combo,
          .position = {position, position},
          .amount = std::array{sum, sum},
          .basis =
              [names](const Record& prices, Pair, const SheetContext&) {
                Decimal total;
                for (const char* name : names) total += prices.value(QString(name)).toDecimal();
                return total;
              },
          .factor = [per](const SheetContext&) { return Decimal(1) / per; }};
}

// The basis is a fixed rate, not a price, and the factor is 1, so a full share earns exactly that
// rate. The member pointer is resolved against the context only when the basis is asked for.
SheetLine created(const QString& box, Decimal FixedPoints::*points, bool basisShown) {
  return {.caption = "Auftrag angelegt",
          .basisBox = "txt" + box + "basis",
          .pointsBox = "txt" + box + "punkte",
          .combo = "comboAuftrag",
          .position = {W::aufan, W::aufan},
          .basis = [points](const Record&, Pair, const SheetContext& context) { return context.fixed.*points; },
          .factor = [](const SheetContext&) { return Decimal(1); },
          .basisShown = basisShown};
}

// Reuses the fixed-rate basis and factor of created and replaces the caption, combo and position,
// then adds the sum field that created leaves unset.
SheetLine audiometry(const QString& caption, const QString& box, const QString& combo, Field<W, qint64> position,
                     Field<W, Decimal> sum, Decimal FixedPoints::*points) {
  SheetLine line = created(box, points, true);
  line.caption = caption;
  line.combo = combo;
  line.position = {position, position};
  line.amount = std::array{sum, sum};
  line.group = "Audiometrie";
  return line;
}

std::vector<SheetLine> spectacleLines() {
  // Frame and lenses have price, position and sum fields for each pair, so the basis depends on
  // the pair. The rate is a percentage: 200 at a rate of 3 gives 6 points.
  SheetLine frame{
      .caption = "Anteil Fassungsverkauf",
      .basisBox = "txtfsgbasis",
      .pointsBox = "txtfsgpunkte",
      .combo = "comboFsg",
      .position = {W::bfsg1, W::bfsg2},
      .amount = std::array{W::fsg1sum, W::fsg2sum},
      .basis = [](const Record& prices, Pair pair,
                  const SheetContext&) { return amount(prices, {pair == Pair::First ? "pr_f1" : "pr_f2"}); },
      .factor = [](const SheetContext& context) { return context.fixed.abf / 100; }};
  SheetLine lenses{
      .caption = "Anteil Brillengläser",
      .basisBox = "txtbrgbasis",
      .pointsBox = "txtbrgpunkte",
      .combo = "comboBrg",
      .position = {W::bbrg1, W::bbrg2},
      .amount = std::array{W::glas1sum, W::glas2sum},
      .basis =
          [](const Record& prices, Pair pair, const SheetContext&) {
            return pair == Pair::First ? amount(prices, {"pr_gr1", "pr_gl1"}) : amount(prices, {"pr_gr2", "pr_gl2"});
          },
      .factor = [](const SheetContext& context) { return context.fixed.abg / 100; }};
  // The rate comes from the context and counts per thousand: 40 of work at a rate of 25 gives 40 ×
  // 25 / 1000 = 1 point.
  SheetLine workshop{
      .caption = "Anteil Werkstatt",
      .basisBox = "txtwerkbasis",
      .pointsBox = "txtwerkpunkte",
      .combo = "comboWerk",
      .position = {W::bwerk1, W::bwerk2},
      .basis = [](const Record& prices, Pair, const SheetContext&) { return amount(prices, {"arbeit"}); },
      .factor = [](const SheetContext& context) { return context.workshop / 1000; },
      .places = 2};
  SheetLine refraction = priced("Anteil Refraktion", "ref", "comboref", W::ref, W::refsum, {"refrak"});
  SheetLine extras = priced("Zusatzverkäufe", "zu", "comboZusatz", W::hzu, W::hzusum, {"handel", "arbeit", "sonsti"});
  SheetLine creation = created("Auf", &FixedPoints::BrAufan, false);
  // These lines use the same fields for both pairs, so they are limited to the first. This has to
  // happen before the return, which copies them into the vector.
  for (SheetLine* line : {&creation, &refraction, &extras}) line->firstPairOnly = true;
  return {creation, frame, lenses, refraction, workshop, extras};
}

/// The devices count half: the basis is the mean of both sides, for each 200.
SheetLine deviceLine(const QString& caption, const QString& box, const QString& combo, Field<W, qint64> position,
                     Field<W, Decimal> sum, bool withService) {
  // The empty field list is only a placeholder, as the basis is replaced next; the 200 stays in
  // the factor. Devices at 1200 and 800 give a basis of 1000 and so 5 points. Service amounts are
  // added without being halved.
  SheetLine line = priced(caption, box, combo, position, sum, {}, 200);
  line.basis = [withService](const Record& prices, Pair, const SheetContext&) {
    const Decimal devices = amount(prices, {"pr_hg01", "pr_hg02"}) / 2;
    return withService ? devices + amount(prices, {"refrak", "arbeit"}) : devices;
  };
  return line;
}

std::vector<SheetLine> hearingAidLines() {
  std::vector<SheetLine> audiometryLines{
      audiometry("Ton", "ton", "comboton", W::ton, W::tonsum, &FixedPoints::hgton),
      audiometry("Sprach", "sprach", "comboSprach", W::hgsp, W::sprsum, &FixedPoints::hgsprach),
      audiometry("Sprach HG", "mithg", "combosprachmithg", W::spmithg, W::spmsum, &FixedPoints::hgsprachmithg),
      audiometry("Abschluß", "abschluss", "comboabschluss", W::hgab, W::hgasum, &FixedPoints::hgpapiere)};
  std::vector<SheetLine> orderLines{
      created("Auf", &FixedPoints::HgAufan, true),
      deviceLine("HG-Verkauf", "vk", "comboverkauf", W::hg, W::hgsum, false),
      priced("OTO-Verkauf", "oto", "combooto", W::oto, W::otosum, {"pr_sere", "pr_seli"}),
      deviceLine("HG-Anpassung", "anp", "comboanp", W::anp, W::anpsum, true),
      priced("Zudatzverkauf", "zusatz", "combozusatz", W::hzu, W::hzusum, {"handel", "sonsti"})};
  for (SheetLine& line : orderLines) line.group = "Auftragsdaten";
  audiometryLines.insert(audiometryLines.end(), orderLines.begin(), orderLines.end());
  return audiometryLines;
}

}  // namespace

FixedPoints FixedPoints::of(const Session& session) {
  // A code without a row counts as 1: one point where the rate is itself the basis, one percent
  // for abf and abg. workshopPoints differs and gives zero for a missing row.
  const auto rate = [&](const char* code, const Field<Woprov, Decimal>& field) {
    const auto row = session.find<Woprov>(Woprov::prokenn.is(code));
    return row ? (*row)[field] : Decimal(1);
  };
  return {.ClAufan = rate("ACA", Woprov::provision),
          .BrAufan = rate("ABA", Woprov::provision),
          .HgAufan = rate("AHA", Woprov::provision),
          .abf = rate("ABF", Woprov::provproz),
          .abg = rate("ABG", Woprov::provproz),
          .hgton = rate("TON", Woprov::provproz),
          .hgsprach = rate("SPR", Woprov::provproz),
          .hgsprachmithg = rate("SPM", Woprov::provproz),
          .hgpapiere = rate("HGA", Woprov::provproz)};
}

// Both kinds form the key, so 2 and 3 look up "W23". A kind below 1 gives zero without a query.
Decimal workshopPoints(const Session& session, int frameKind, int lensKind) {
  if (frameKind < 1 || lensKind < 1) return {};
  const auto row = session.find<Woprov>(Woprov::prokenn.is(QString("W%1%2").arg(frameKind).arg(lensKind)));
  return row ? (*row)[Woprov::provproz] : Decimal();
}

std::vector<SheetLine> sheetLines(OrderKind kind) {
  switch (kind) {
    case OrderKind::Spectacles: return spectacleLines();
    case OrderKind::ContactLenses:
      return {created("auf", &FixedPoints::ClAufan, false),
              priced("Anteil Kontaktlinsenverkauf", "cl", "comboCl", W::cl, W::clsum, {"pr_cl_re", "pr_cl_li"}),
              priced("Anteil Anpassung", "anp", "comboanp", W::ref, W::refsum, {"arbeit", "refrak"}),
              priced("Zusatzverkäufe", "zu", "comboZusatz", W::hzu, W::hzusum, {"handel", "sonsti"})};
    case OrderKind::HearingAids: return hearingAidLines();
    case OrderKind::None: break;
  }
  return {};
}

// Rounds once, at the end, to the places of the line. A basis of 250 with a factor of 1/100 and a
// share of 50 percent gives 1.25 before rounding.
Decimal linePoints(const SheetLine& line, Decimal basis, qint64 position, const SheetContext& context) {
  return (basis * line.factor(context) * chkProzent(position) / 100).rounded(line.places);
}

// 4 halves the sum, 5 cancels it and 6 turns it into a deduction; other values, 0 included, leave
// it as it is.
Decimal ratedSum(Decimal sum, int rating) {
  switch (rating) {
    case 4: return (sum / 2).rounded(2);
    case 5: return {};
    case 6: return -sum;
    default: return sum;
  }
}

// Only ratings above 1 count. Two of them give their mean, rounded up: 2 and 5 make 4. Next to a 0
// or 1 the other stands alone, so 1 and 3 make 3, and without any the result is 0.
int overallRating(int telephone, int workshop) {
  const bool byPhone = telephone > 1, byWorkshop = workshop > 1;
  if (byPhone && byWorkshop) return (telephone + workshop + 1) / 2;
  return byPhone ? telephone : byWorkshop ? workshop : 0;
}

// The order is not ascending: 100% has index 1 and 10% index 2. Sorting would give every text but
// the first another index.
QStringList shareTexts() { return {"0%", "100%", "10%", "25%", "50%", "75%", "90%"}; }

QStringList ratingTexts() {
  return {"noch nicht bewertet", "sehr gut", "gut", "befriedigend", "genügend", "nicht genügend"};
}

QStringList storeSheet(Session& session, const Cursor<Woprokto>& sheet, OrderKind kind) {
  // Joining comes before the calculation, so that the points are worked out on the joined sheet,
  // and the update comes after it to write them. An exception on the way skips the commit, and the
  // caller gets no notices.
  Transaction transaction{session};
  joinStoredMeanwhile(session, transaction, sheet);
  const QStringList notices = provberechnung(session, sheet, kind);
  sheet.newtableupdate();
  transaction.commit();
  return notices;
}

}  // namespace staff
