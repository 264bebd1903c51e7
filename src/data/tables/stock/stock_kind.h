#pragma once

/// The shop's eight stocks, with the numbers by which menus, transfers and stock counts store them.
enum class StockKind {
  Frames = 1,
  Sunglasses = 2,
  Merchandise = 3,
  ContactLenses = 4,
  CareProducts = 5,
  HearingAids = 6,
  Jewellery = 11,
  Watches = 12
};
