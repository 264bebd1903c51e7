/*
 * Checks the texts of the order lines table by table: each case pairs a record with the five texts
 * expected from its LineLook, and one loop compares them all. The expected values are written out
 * by hand, with a captioned of the test's own for the non-breaking space, so a plain space in its
 * place fails.
 */
#include "suppliers/allfax/rules/order_line_texts.h"

#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using OrderLineTexts = EmptyShopTest;

/// "Sph -2,50": a caption and its value, which a line never breaks apart.
QString captioned(const QString& caption, const QString& text) { return caption + QChar::Nbsp + text; }

TEST_F(OrderLineTexts, EachListTellsArticleSidePiecesCustomerAndWhatTheMakerNeeds) {
  // The look is stored as a value beside its line, which lets records of five different tables run
  // through the same loop.
  struct Case {
    // Names the case in the output when a comparison fails.
    const char* list;
    LineLook look;
    Record line;
    QString article, side, pieces, customer;
    // Compared with order, captions and values; an empty list means that the sheet adds nothing to
    // the article.
    std::vector<Detail> details;
  };
  // The inputs carry the edge cases. " Air " loses its spaces, and the frame's missing colour
  // leaves no gap in "Lindberg Air 52". Powers stored with a point come out with a comma, and
  // blank lens fields give no detail. The left mould and the right hearing aid have texts filled
  // for the other side, "nicht bestellt", which must not appear; the mould's right count of 1 must
  // not raise its 2 pieces either. With both ears ordered, "1 Paar" and 1 piece make 2, and the
  // missing unit reads "Stück".
  const Case cases[] = {
      {"Fassung",
       lineLook<Fsfax>(),
       Row<Fsfax>{Fsfax::unfirm_nam.to("Lindberg"), Fsfax::fa_modell.to(" Air "), Fsfax::fa_grosse.to("52"),
                  Fsfax::fassung.to(2), Fsfax::kommision.to("Huber")},
       "Lindberg Air 52",
       "Fassung 2",
       "1",
       "Huber",
       {}},
      {"Handelsware",
       lineLook<Hfax>(),
       Row<Hfax>{Hfax::artikel.to("4711"), Hfax::bez.to("Kochsalzlösung"), Hfax::stk.to(3),
                 Hfax::kommision.to("Lager")},
       "4711 Kochsalzlösung",
       "",
       "3",
       "Lager",
       {}},
      {"Kontaktlinse",
       lineLook<Cfax>(),
       Row<Cfax>{Cfax::typ.to("Monatslinse"), Cfax::bez.to("Air"), Cfax::sta.to("-2.50"), Cfax::cyl.to("-0.75"),
                 Cfax::ax.to("180"), Cfax::seite.to("R"), Cfax::stk.to(6), Cfax::einheit.to("Stück"),
                 Cfax::prisma.to("1.5"), Cfax::priba.to("90"), Cfax::mat.to("HEMA"), Cfax::kommision.to("Huber")},
       "Monatslinse Air " + captioned("Sph", "-2,50") + " " + captioned("Cyl", "-0,75") + " " +
           captioned("Achse", "180°"),
       "R",
       "6 Stück",
       "Huber",
       {{"Prisma", "1,5 Basis 90°"}, {"Material", "HEMA"}}},
      {"Otoplastik links",
       lineLook<Otofax>(),
       Row<Otofax>{Otofax::se_li.to(true), Otofax::otoid_l.to("OTL1"), Otofax::se_bezl.to("IdO Ring"),
                   Otofax::stk_l.to(2), Otofax::se_vent_l.to("1.4 mm"), Otofax::se_beml.to("Abdruck liegt bei"),
                   Otofax::se_bezr.to("nicht bestellt"), Otofax::stk_r.to(1), Otofax::kommision.to("Huber"),
                   Otofax::otovorname.to("Franz")},
       "IdO Ring",
       "L",
       "2",
       "Huber Franz",
       {{"Links", QStringList{captioned("Nr.", "OTL1"), captioned("2", "Stück"), captioned("Vent", "1,4 mm"),
                              captioned("Bemerkung", "Abdruck liegt bei")}
                      .join(" · ")}}},
      {"Otoplastiken beider Ohren",
       lineLook<Otofax>(),
       Row<Otofax>{Otofax::se_re.to(true), Otofax::se_li.to(true), Otofax::se_bezr.to("HdO"), Otofax::se_bezl.to("IdO"),
                   Otofax::stk_r.to(1), Otofax::stk_l.to(1), Otofax::einheit_r.to("Paar"),
                   Otofax::se_form_r.to("Ring")},
       "HdO / IdO",
       "R+L",
       "2",
       "",
       {{"Rechts", captioned("1", "Paar") + " · " + captioned("Form", "Ring")}, {"Links", captioned("1", "Stück")}}},
      {"Hörgerät rechts",
       lineLook<Hgfax>(),
       Row<Hgfax>{Hgfax::hg_re.to(true), Hgfax::txtbez_r.to("Audeo"), Hgfax::hg_marke_r.to("Phonak"),
                  Hgfax::hg_model_r.to("P90"), Hgfax::txtbez_l.to("nicht bestellt"), Hgfax::kommision.to("Huber")},
       "Audeo",
       "R",
       "1",
       "Huber",
       {{"Rechts", captioned("Marke", "Phonak") + " · " + captioned("Modell", "P90")}}}};
  // EXPECT_EQ carries on after a failure, so one run reports every text that differs, in all
  // cases.
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.list);
    EXPECT_EQ(expected.look.article(expected.line), expected.article);
    EXPECT_EQ(expected.look.side(expected.line), expected.side);
    EXPECT_EQ(expected.look.pieces(expected.line), expected.pieces);
    EXPECT_EQ(expected.look.customer(expected.line), expected.customer);
    EXPECT_EQ(expected.look.details(expected.line), expected.details);
  }
}

}  // namespace
}  // namespace suppliers
