#pragma once

#include "data/tables/orders/order_charges.h"
#include "data/tables/orders/position_type.h"

/// The fields of one of the price lines that orders of all kinds have.
struct ChargeFields {
  PositionType type;
  Field<OrderCharges, QString> shortName, text;
  Field<OrderCharges, Decimal> amount;
  /// How the amount counts in what the customer owes. A "+" in the deposit's short name turns its sign round.
  int sign;
  /// The `zeiggruppe` of the goods groups that are offered for the line.
  char groupLetter;
};

inline constexpr std::array<ChargeFields, 8> allChargeFields{{
    {PositionType::Service, OrderCharges::refkurz, OrderCharges::refbez, OrderCharges::refrak, 1, 'D'},
    {PositionType::Work, OrderCharges::arbkurz, OrderCharges::arbbez, OrderCharges::arbeit, 1, 'A'},
    {PositionType::TradeGoods, OrderCharges::hankurz, OrderCharges::hanbez, OrderCharges::handel, 1, 'H'},
    {PositionType::Other, OrderCharges::sonkurz, OrderCharges::sonbez, OrderCharges::sonsti, 1, 'S'},
    {PositionType::InsurerShare, OrderCharges::kkkurz, OrderCharges::kkbez, OrderCharges::kk_za, -1, 'K'},
    {PositionType::Deductible, OrderCharges::sbkurz, OrderCharges::sbbez, OrderCharges::kk_sb, 1, 'K'},
    {PositionType::Discount, OrderCharges::nlkurz, OrderCharges::nlbez, OrderCharges::nachl, -1, 'N'},
    {PositionType::Deposit, OrderCharges::anzkurz, OrderCharges::anzbez, OrderCharges::anzhlg, -1, 'Z'},
}};

/// Null for a type that is no such line.
constexpr const ChargeFields* chargeFields(PositionType type) {
  for (const ChargeFields& fields : allChargeFields) {
    if (fields.type == type) return &fields;
  }
  return nullptr;
}
