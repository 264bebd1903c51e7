/*
 * Turns the text of a supplier tab into the way its lenses are ordered, and an access row into the
 * settings the order component runs with. Fixed tables pair tab names with captions and pointers
 * to members of `Settings`, so a row holds where a value lies and the value itself is read from
 * `oSettings` at the time of the call. `tabOrder` normalises the tab and then asks the lookups,
 * which compare exactly; the way of an exchange channel is then settled by `wayOf`. The pointers
 * handed out lead into the static tables and stay valid while the program runs.
 */
#include "suppliers/desk/rules/order_channels.h"

#include "core/messages.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"

namespace suppliers {
namespace {

QString Settings::*const messageTypes[] = {&Settings::zeissOrderMsgType,     &Settings::essilorOrderMsgType,
                                           &Settings::mpoOrderMsgType,       &Settings::hoyaOrderMsgType,
                                           &Settings::synchronyOrderMsgType, &Settings::rodenstockOrderMsgType,
                                           &Settings::ruppOrderMsgType};

// Rows that stop early leave `messageType` null, which `messageTypeOf` turns into "ORDER", and
// `byOrderIdProgram` false. Several tab names may share a row: "R+H" and "FIS" both order as RUPP.
const B2BChannel b2bChannels[] = {{{"ZEISS"},
                                   "ZEISS",
                                   "B2B-Zeiss",
                                   &Settings::ZeissPath,
                                   &Settings::B2BAddressZeiss,
                                   &Settings::zeissOrderMsgType,
                                   true},
                                  // Synchrony orders with Zeiss's message type.
                                  {{"SYNCHRONY"},
                                   "SYNCHRONY",
                                   "B2B-Synchrony",
                                   &Settings::SynchronyPath,
                                   &Settings::B2BAddressSynchrony,
                                   &Settings::zeissOrderMsgType,
                                   true},
                                  {{"AO"}, "AO", "B2B-AO", &Settings::AOPath, &Settings::B2BAddressAO},
                                  {{"RUPP", "R+H", "FIS"},
                                   "RUPP",
                                   "B2B-Rupp",
                                   &Settings::RuppPath,
                                   &Settings::B2BAddressRupp,
                                   &Settings::ruppOrderMsgType},
                                  // These makers take their orders by mail.
                                  {{"DAO"}, "DAO", "B2B-DAO", &Settings::DaoPath, nullptr},
                                  {{"GALAXA"}, "GALAXA", "B2B-GALAXA", &Settings::GalaxaPath, nullptr},
                                  {{"OPTOVISION"}, "OPTOVISION", "B2B-Opto", &Settings::OptoPath, nullptr},
                                  {{"OMEGA"}, "OMEGA", "B2B-Omega", &Settings::OmegaPath, nullptr}};

/// Rodenstock and Visall get the order file written.
const FileMaker fileMakers[] = {
    {"RODENSTOCK", "WinFit", "RODENSTOCK", &Settings::WinFitPath, "rodenstockOrderMsgType", RODENSTOCKIN_LOC},
    {"VISALL", "B2B-Visall", "VISALL", &Settings::VisallPath, "visallOrderMsgType", VISALLIN_LOC}};

// Tab names in these tables must be in capitals without blanks, because `tabOrder` converts its
// input that way before the exact comparison.
const UnknownMaker unknownMakers[] = {{"KNECHT", "B2B-Knecht", &Settings::KnechtPath},
                                      {"REIZE", "B2B-Reize", &Settings::ReizePath},
                                      {"SOLA", "B2B-SOLA", &Settings::SOLAPath}};

}  // namespace

const B2BChannel* b2bChannelOf(const QString& tab) {
  for (const B2BChannel& channel : b2bChannels) {
    if (channel.tabs.contains(tab)) return &channel;
  }
  return nullptr;
}

const FileMaker* fileMakerOf(const QString& tab) {
  for (const FileMaker& maker : fileMakers) {
    if (maker.tab == tab) return &maker;
  }
  return nullptr;
}

const UnknownMaker* unknownMakerOf(const QString& tab) {
  for (const UnknownMaker& maker : unknownMakers) {
    if (tab == maker.tab) return &maker;
  }
  return nullptr;
}

// A setting that is present but blank is returned blank; "ORDER" stands in just for a channel
// without a setting of its own.
QString messageTypeOf(const B2BChannel& channel) {
  return channel.messageType ? oSettings.*channel.messageType : QString("ORDER");
}

// The order-id program goes first, so installing it takes a channel off the exchange. The address
// test asks whether the channel has an address setting at all, not whether that setting is filled.
ChannelWay wayOf(const B2BChannel& channel) {
  if (channel.byOrderIdProgram && !findProgram(orderIdProgram(channel)).isEmpty()) return ChannelWay::OrderIdProgram;
  return channel.address ? ChannelWay::Exchange : ChannelWay::Mail;
}

Program orderIdProgram(const B2BChannel& channel) {
  return {programPath("orderid/yol2orderid.exe"),
          {channel.maker, "SETORDER", resolveFolder(oSettings.*channel.folder)}};
}

std::span<QString Settings::*const> orderMessageTypes() { return messageTypes; }

// " r+h " becomes "R+H" and yields Exchange with the RUPP row. The pointer that belongs to the way
// is set and the others stay null; a tab found in no table gives `None` with all of them null.
TabOrder tabOrder(const QString& supplierTab) {
  const QString tab = supplierTab.trimmed().toUpper();
  if (tab.isEmpty()) return {TabOrder::WinGlobe};
  if (tab == "ESSILOR") return {TabOrder::Essilor};
  if (tab == "MPO") return {TabOrder::Mpo};
  if (tab == "HOYA") return {TabOrder::Hoya};
  if (const FileMaker* maker = fileMakerOf(tab)) return {TabOrder::File, nullptr, maker};
  if (const UnknownMaker* maker = unknownMakerOf(tab)) return {TabOrder::Unknown, nullptr, nullptr, maker};
  if (const B2BChannel* channel = b2bChannelOf(tab)) return {TabOrder::Exchange, channel};
  return {};
}

// Padding comes before cutting: "123" gives "000123", "12345678" gives "345678", and an empty
// value gives "000000".
QString orderId(const QString& value) { return value.trimmed().rightJustified(6, '0').right(6); }

B2BOrderComponent::Properties orderProperties(const Row<LiefGl>& access, qint64 branch, MarkScope scope,
                                              const QString& folder, const QString& maker, const QString& messageType) {
  // `folder` must end with a separator, since the file name is appended as it stands. A password
  // that cannot be unsealed goes on as an empty string instead of stopping the run, and " ja "
  // counts as "JA".
  return {.Manufacturer = maker,
          .ShopNumber = branch,
          .OutputDir = folder,
          .OutputFile = folder + "data.xml",
          .Sf6Dir = catalogueFolder(access),
          .MsgType = messageType,
          .optMark = scope,
          .CustomersOrderId = orderId(access[LiefGl::orderid]),
          .DistributorsOrderId = orderId(access[LiefGl::kdnum]),
          .Password = unseal(access[LiefGl::liefpass]).value_or(QString()),
          .SupplierId = access[LiefGl::supplierid],
          .SendKommText = access[LiefGl::kommtext].trimmed().toUpper() == "JA"};
}

}  // namespace suppliers
