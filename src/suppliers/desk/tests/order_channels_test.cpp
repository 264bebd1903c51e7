#include "suppliers/desk/rules/order_channels.h"

#include "core/secrets.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using OrderChannels = EmptyShopTest;

TEST_F(OrderChannels, ATabFindsItsMakersChannelAndMessageType) {
  oSettings.zeissOrderMsgType = "ZORDER";
  oSettings.synchronyOrderMsgType = "SORDER";
  oSettings.ruppOrderMsgType = "RORDER";
  struct Case {
    QString tab, maker, messageType;
    bool byOrderIdProgram, byMail;
  };
  for (const Case& expected :
       {Case{"ZEISS", "ZEISS", "ZORDER", true, false}, Case{"SYNCHRONY", "SYNCHRONY", "ZORDER", true, false},
        Case{"AO", "AO", "ORDER", false, false}, Case{"FIS", "RUPP", "RORDER", false, false},
        Case{"R+H", "RUPP", "RORDER", false, false}, Case{"OMEGA", "OMEGA", "ORDER", false, true}}) {
    const B2BChannel* channel = b2bChannelOf(expected.tab);
    ASSERT_TRUE(channel) << expected.tab.toStdString();
    EXPECT_EQ(channel->maker, expected.maker);
    EXPECT_EQ(messageTypeOf(*channel), expected.messageType) << expected.tab.toStdString();
    EXPECT_EQ(channel->byOrderIdProgram, expected.byOrderIdProgram) << expected.tab.toStdString();
    EXPECT_EQ(!channel->address, expected.byMail) << expected.tab.toStdString();
  }
  EXPECT_FALSE(b2bChannelOf("zeiss")) << "Tabs are compared in capitals.";
  EXPECT_FALSE(b2bChannelOf("RODENSTOCK"));
  EXPECT_EQ(fileMakerOf("RODENSTOCK")->caption, "WinFit");
  EXPECT_EQ(unknownMakerOf("SOLA")->caption, QString("B2B-SOLA"));
  EXPECT_FALSE(fileMakerOf("SOLA") || unknownMakerOf("ZEISS"));
}

TEST_F(OrderChannels, TheRunTellsTheComponentTheAccessOfTheMakersRow) {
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
