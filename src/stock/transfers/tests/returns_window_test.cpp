#include "data/tables/stock/lager.h"
#include "data/tables/stock/list_fields.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "stock/transfers/rules/list_tables.h"

namespace stock {
namespace {

using ReturnsWindow = WindowTest;

TEST_F(ReturnsWindow, ListsAFrameClosesTheListAndOnlyShowsOtherBranches) {
  const auto retourOf = [&] { return session.find<Lager>(Lager::art_nr == 10000001)->value(Lager::retour).toDate(); };
  user.inDialog("wretourneu", [&](Screen window) {
    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    EXPECT_EQ(window.grid("lstRetour").rows().size(), 1);
    EXPECT_EQ(window.grid("lstAktiv").cell("Anzahl"), "Stk. 1");
    EXPECT_EQ(retourOf(), today());
    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    EXPECT_THAT(user.told(), HasText("Lagernummer wurde bereits in den Retouren aufgenommen"));

    user.willChoose({"Artikel aus der Liste entfernen!"});
    window.grid("lstRetour").rightClick("10000001");
    EXPECT_FALSE(retourOf().isValid());
    EXPECT_TRUE(window.grid("lstRetour").rows().isEmpty());

    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    window.click("cmdAbschluss");
    const TablePtr closed = listTable(session, stockOf(StockKind::Frames), ListKind::SupplierReturn, true);
    const auto lines = session.rows<ListFields>(closed).records();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value(ListFields::closed).toDate(), today());
    EXPECT_FALSE(lines[0].value(ListFields::number).toText().isEmpty());

    window.choose("comboFiliale", "Wels");
    EXPECT_FALSE(window.isVisible("txtArtikelnummer"));
    EXPECT_FALSE(window.isVisible("cmdAbschluss"));
    window.close();
  });
  DoForm(windows::retourneu, {StockKind::Frames});
}

}  // namespace
}  // namespace stock
