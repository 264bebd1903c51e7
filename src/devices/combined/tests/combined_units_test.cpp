/*
 * Checks how the configured model leads to a reader, and what happens when none is found. The
 * first test runs the whole "KOMBISYSTEM" reader; the second asks `modelReaderFor` directly and
 * looks just at whether a pointer comes back.
 */
#include "core/settings.h"
#include "devices/hub/rules/readers.h"
#include "shop/test_shop.h"

namespace devices {
namespace {

using CombinedUnits = ShopTest;

TEST_F(CombinedUnits, ACombinedUnitWithoutReaderReadsNothingAndEmptiesTheValues) {
  // "Visionix" finds nothing because the check for "VISIONIX" minds the letter case. The values
  // are emptied before the model is looked up, so they are gone even then.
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

TEST_F(CombinedUnits, ModelsAreChosenAsWrittenExceptForMeasuringSystems) {
  struct Case {
    const char* kind;
    const char* setting;
    Qt::CaseSensitivity sensitivity;
    bool chosen;
  };
  // Blanks around the model and the letter case of the kind do not hinder a match.
  const Case cases[] = {{"KOMBISYSTEM", " TOPCON KR-1 ", Qt::CaseSensitive, true},
                        {"KOMBISYSTEM", "CNXT 2", Qt::CaseSensitive, true},
                        {"kombisystem", "CNXT", Qt::CaseSensitive, true},
                        {"KOMBISYSTEM", "Topcon KR-1", Qt::CaseSensitive, false},
                        {"TONOMETER", "Nidek Tonoref NT-530P", Qt::CaseSensitive, false},
                        {"AUTOREFRAK", "eye suite", Qt::CaseSensitive, false},
                        {"MESSYSTEM", "visuReal", Qt::CaseInsensitive, true}};
  for (const Case& item : cases)
    EXPECT_EQ(modelReaderFor(item.kind, item.setting, item.sensitivity) != nullptr, item.chosen) << item.setting;
}

}  // namespace
}  // namespace devices
