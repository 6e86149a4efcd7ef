// Engine, structure and the construction constants at the edges of their tables.
#include <gtest/gtest.h>

#include "catalog/construction_tables.h"

namespace torva {
namespace {

TEST(ConstructionTables, EngineGyroAndCockpit) {
  EXPECT_FLOAT_EQ(EngineWeight(400, false), 52.5f);
  EXPECT_FLOAT_EQ(EngineWeight(400, true), 26.25f);
  EXPECT_EQ(GyroAndCockpit(400), 7);
  EXPECT_FLOAT_EQ(EngineWeight(20, false), 0.5f);
  EXPECT_EQ(GyroAndCockpit(20), 4);
  EXPECT_FLOAT_EQ(EngineWeight(405, false), 0.0f);  // outside the table: no read past its end
  EXPECT_FLOAT_EQ(EngineWeight(5, false), 0.0f);
}

TEST(ConstructionTables, StructureAndHeatSinks) {
  EXPECT_FLOAT_EQ(StructureWeight(55, false), 5.5f);
  EXPECT_FLOAT_EQ(StructureWeight(55, true), 2.75f);
  EXPECT_EQ(EngineHeatSinks(300), 12);
  EXPECT_EQ(EngineHeatSinks(295), 11);
  EXPECT_EQ(StructureValue(100, CenterTorsoColumn), 31);
  EXPECT_EQ(ArmStructure(50, 1), 8);
  EXPECT_EQ(ArmStructure(50, 4), 12);  // front legs of a four-legged type take the leg column
}

TEST(ConstructionTables, MascAndLandAirConversionRounding) {
  EXPECT_EQ(MascTons(55, true), 3);
  EXPECT_EQ(MascTons(50, true), 3);
  EXPECT_EQ(MascTons(60, false), 2);
  EXPECT_FLOAT_EQ(LamConversionTons(55), 5.5f);
  EXPECT_FLOAT_EQ(LamConversionTons(35), 3.5f);
  EXPECT_FLOAT_EQ(LamConversionTons(30), 3.0f);
}

TEST(ConstructionTables, RunningMPIsOneAndAHalfWalkingRoundedUp) {
  EXPECT_EQ(RunningMP(1), 2);
  EXPECT_EQ(RunningMP(4), 6);
  EXPECT_EQ(RunningMP(5), 8);
}

}  // namespace
}  // namespace torva
