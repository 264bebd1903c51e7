#include "core/settings.h"
#include "devices/hub/rules/readers.h"
#include "shop/test_shop.h"

namespace devices {
namespace {

using CombinedUnits = ShopTest;

TEST_F(CombinedUnits, ACombinedUnitWithoutReaderReadsNothingAndEmptiesTheValues) {
  for (const char* model : {"Visionix", "GERAET 9", ""}) {
    oSettings.KombiSystem = model;
    Measurement values;
    values.nr_sph = 2, values.r_druck = "17";
    DeviceRead read{values, session};
    EXPECT_FALSE((*readerFor("KOMBISYSTEM"))(read)) << model;
    EXPECT_EQ(values.nr_sph, 0);
    EXPECT_EQ(values.r_druck, "");
    EXPECT_FALSE(read.message.isEmpty());
  }
}

}  // namespace
}  // namespace devices
