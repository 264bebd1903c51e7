/*
 * Checks how the text of a supplier tab leads to a way of ordering, a maker and a message type,
 * and how a maker's access row becomes the properties of the order component. Nothing is sent: the
 * tests set the settings, build the row in memory and compare the results.
 */
#include "suppliers/desk/rules/order_channels.h"

#include "core/secrets.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using OrderChannels = EmptyShopTest;

TEST_F(OrderChannels, ATabFindsItsMakersChannelAndMessageType) {
  oSettings.zeissOrderMsgType = "ZORDER";
  oSettings.ruppOrderMsgType = "RORDER";
  // Takes the maker from whichever pointer the result carries. WinGlobe, Essilor, MPO, Hoya and
  // "no way" carry none here, so "" is expected for them.
  const auto makerOf = [](const TabOrder& order) -> QString {
    if (order.channel) return order.channel->maker;
    if (order.fileMaker) return order.fileMaker->maker;
    return order.unknownMaker ? order.unknownMaker->tab : "";
  };
  struct Case {
    QString tab;
    TabOrder::Way way;
    QString maker;
  };
  // " essilor " and "rodenstock" show that blanks around the name and its case do not matter, and
  // "R+H" and "FIS" both lead to RUPP.
  for (const Case& expected :
       {Case{"", TabOrder::WinGlobe, ""}, Case{" essilor ", TabOrder::Essilor, ""}, Case{"Mpo", TabOrder::Mpo, ""},
        Case{"HOYA", TabOrder::Hoya, ""}, Case{"rodenstock", TabOrder::File, "RODENSTOCK"},
        Case{"SOLA", TabOrder::Unknown, "SOLA"}, Case{"zeiss", TabOrder::Exchange, "ZEISS"},
        Case{"R+H", TabOrder::Exchange, "RUPP"}, Case{"FIS", TabOrder::Exchange, "RUPP"},
        Case{"KEINER", TabOrder::None, ""}}) {
    const TabOrder order = tabOrder(expected.tab);
    EXPECT_EQ(order.way, expected.way) << expected.tab.toStdString();
    EXPECT_EQ(makerOf(order), expected.maker) << expected.tab.toStdString();
  }
  // Synchrony orders with Zeiss's message type; a maker without a setting of its own orders "ORDER".
  EXPECT_EQ(messageTypeOf(*tabOrder("SYNCHRONY").channel), "ZORDER");
  EXPECT_EQ(messageTypeOf(*tabOrder("RUPP").channel), "RORDER");
  EXPECT_EQ(messageTypeOf(*tabOrder("AO").channel), "ORDER");
  EXPECT_FALSE(b2bChannelOf("zeiss")) << "Tabs are compared in capitals.";
}

TEST_F(OrderChannels, TheRunTellsTheComponentTheAccessOfTheMakersRow) {
  // The values need converting: " 42 " is trimmed and filled up with zeros to "000042", the nine
  // characters of "AB1234567" are cut to the last six, the sealed password comes out in plain
  // text, and "ja" becomes true.
  Row<LiefGl> access{LiefGl::orderid.to(" 42 "), LiefGl::kdnum.to("AB1234567"), LiefGl::liefpass.to(seal("geheim")),
                     LiefGl::supplierid.to("S9"), LiefGl::kommtext.to("ja")};
  const auto properties = orderProperties(access, 2, MarkScope::Marked, "/orders/zeiss/", "ZEISS", "ORDER");
  EXPECT_EQ(properties.OutputFile, "/orders/zeiss/data.xml");
  EXPECT_EQ(properties.CustomersOrderId, "000042");
  EXPECT_EQ(properties.DistributorsOrderId, "234567") << "The last six characters.";
  EXPECT_EQ(properties.Password, "geheim");
  EXPECT_EQ(properties.ShopNumber, 2);
  EXPECT_EQ(properties.optMark, MarkScope::Marked);
  EXPECT_TRUE(properties.SendKommText);
}

}  // namespace
}  // namespace suppliers
