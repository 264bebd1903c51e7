#pragma once

#include <span>

#include "core/settings.h"
#include "platform/programs.h"
#include "suppliers/desk/rules/b2b_exchange.h"

// The ways by which the desk orders a maker's lenses electronically, found by the supplier tab, and the properties
// that every run gives the order component.

namespace suppliers {

/// A maker whose orders go through the B2B exchange.
struct B2BChannel {
  QStringList tabs;
  QString maker;
  QString caption;
  QString Settings::*folder;
  /// Null where the order goes by mail.
  QString Settings::*address;
  /// The setting that holds the order message type; null where it is "ORDER".
  QString Settings::*messageType = nullptr;
  /// The maker's order-id program may send the order in place of the exchange; the distributor's id then goes whole.
  bool byOrderIdProgram = false;
};

/// A maker whose order file is only written; its own sender takes it from the folder.
struct FileMaker {
  QString tab;
  QString caption;
  QString maker;
  QString Settings::*folder;
  const char* messageTypeKey;
  const char* countMessage;
};

/// A tab with an order button whose maker has no exchange yet.
struct UnknownMaker {
  const char* tab;
  const char* caption;
  QString Settings::*folder;
};

/// Null for a tab that none serves.
const B2BChannel* b2bChannelOf(const QString& tab);
const FileMaker* fileMakerOf(const QString& tab);
const UnknownMaker* unknownMakerOf(const QString& tab);
QString messageTypeOf(const B2BChannel& channel);
/// How a channel's order goes: by the maker's exchange, by the maker's order-id program where it is installed (Zeiss
/// and Synchrony), or by mail.
enum class ChannelWay { Exchange, OrderIdProgram, Mail };
ChannelWay wayOf(const B2BChannel& channel);
/// The order-id program, which sends the order file of the maker's folder and leaves the answer there.
Program orderIdProgram(const B2BChannel& channel);

/// The main settings file's order message types, which the desk gives their default when it opens.
std::span<QString Settings::*const> orderMessageTypes();

/// How the desk orders the lenses of a supplier tab (any letter case, blanks around it): the tab "Alle" (empty) by
/// WinGlobe, Essilor, MPO and Hoya each by a run of their own, the others by their channel or maker.
struct TabOrder {
  enum Way { None, WinGlobe, Essilor, Mpo, Hoya, File, Unknown, Exchange };
  Way way = None;
  const B2BChannel* channel = nullptr;
  const FileMaker* fileMaker = nullptr;
  const UnknownMaker* unknownMaker = nullptr;
};
TabOrder tabOrder(const QString& supplierTab);

/// The last six characters, filled with zeros in front.
QString orderId(const QString& value);

/// What every run tells the component: the maker, the branch and scope of the lines, the folder with the order file,
/// and the access of the maker's row.
B2BOrderComponent::Properties orderProperties(const Row<LiefGl>& access, qint64 branch, MarkScope scope,
                                              const QString& folder, const QString& maker, const QString& messageType);

}  // namespace suppliers
