/*
 * Works out the points a sheet earns on one order. The order's kind picks a creation code and a
 * list of works; each code finds its rate in `woprov`, and units, rate and share percent are
 * multiplied into points. commissionOf only calculates and gathers notices, while provberechnung
 * runs it on the cursor's row and sets the sum there.
 */
#include "data/procedures/commissions.h"

#include "data/tables/staff/woprokto.h"
#include "data/tables/staff/woprov.h"

namespace {

/// A kind of work that earns points for each 100 of its amount.
struct Work {
  const char* code;
  Field<Woprokto, qint64> share;
  Field<Woprokto, Decimal> amount;
};

struct Line {
  const char* creationCode;
  std::vector<Work> works;
};

// Spectacles name ABF and ABG twice: two sets of share and amount fields use the same two rates.
Line lineOf(OrderKind kind) {
  using W = Woprokto;
  switch (kind) {
    case OrderKind::Spectacles:
      return {"ABA",
              {{"ABF", W::bfsg1, W::fsg1sum},
               {"ABG", W::bbrg1, W::glas1sum},
               {"ABF", W::bfsg2, W::fsg2sum},
               {"ABG", W::bbrg2, W::glas2sum},
               {"BHS", W::hzu, W::hzusum},
               {"BRE", W::ref, W::refsum}}};
    case OrderKind::ContactLenses:
      return {"ACA", {{"AKL", W::cl, W::clsum}, {"CHS", W::hzu, W::hzusum}, {"CRE", W::ref, W::refsum}}};
    case OrderKind::HearingAids:
      return {"AHA",
              {{"AHG", W::hg, W::hgsum},
               {"OTO", W::oto, W::otosum},
               {"ANP", W::anp, W::anpsum},
               {"HZU", W::hzu, W::hzusum},
               {"TON", W::ton, W::tonsum},
               {"SPR", W::hgsp, W::sprsum},
               {"SPM", W::spmithg, W::spmsum},
               {"HGA", W::hgab, W::hgasum}}};
    case OrderKind::None: break;
  }
  // Thrown before provberechnung sets anything, so the sheet keeps its `ges12`.
  throw Refusal("Ohne Auftrag gibt es keine Provision.");
}

constexpr qint64 noCreationShare = 9;

}  // namespace

int chkProzent(qint64 choice) {
  static constexpr std::array percents{0, 100, 10, 25, 50, 75, 90};
  // The choice counts from 1: 4 reads percents[3], which is 25, while 0 and 8 are out of range and
  // give 0.
  return choice >= 1 && choice <= std::ssize(percents) ? percents[choice - 1] : 0;
}

Commission commissionOf(const Session& session, const Row<Woprokto>& sheet, OrderKind kind) {
  Commission result;
  const auto earn = [&](const QString& code, const Field<Woprov, Decimal>& rateField, Decimal units, qint64 share) {
    const auto row = session.find<Woprov>(Woprov::prokenn.is(code));
    if (!row) result.notices << "wird auf 1 gestellt! " + code;
    const Decimal rate = row ? (*row)[rateField] : 1;
    // An amount of 250 comes in as 2.5 units; at rate 2 and choice 3, 10 percent, it adds 2.5 * 2
    // * 10 / 100 = 0.5 points.
    result.points += (units * rate * chkProzent(share) / 100).rounded(1);
  };

  const Line line = lineOf(kind);
  // Choice 9 would come to 0 percent anyway, but skipping it also avoids a notice about a missing
  // rate.
  if (const qint64 share = sheet[Woprokto::aufan]; share > 0 && share != noCreationShare) {
    earn(line.creationCode, Woprov::provision, 1, share);
  }
  for (const Work& work : line.works) {
    if (sheet[work.share] > 1) earn(work.code, Woprov::provproz, sheet[work.amount] / 100, sheet[work.share]);
  }
  return result;
}

QStringList provberechnung(const Session& session, const Cursor<Woprokto>& sheet, OrderKind kind) {
  const Commission commission = commissionOf(session, sheet.row(), kind);
  sheet.set(Woprokto::ges12, commission.points);
  return commission.notices;
}
