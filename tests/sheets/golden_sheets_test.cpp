// Whole sheets of a handful of designs, compared cell by cell with checked-in text grids: biped and
// four-legged, Inner Sphere and Clan, land-air, XL engine, MASC, double heat sinks, Endo Steel and
// special armour, TSM, split and rear placements, ammunition of 50 and of more than 50 shots, and an
// equipment list long enough to wrap.
#include "sample_designs.h"
#include "sheet_test_designs.h"

namespace torva {
namespace {

using namespace sheet_test;

struct GoldenCase {
  const char* Name;
  std::unique_ptr<MechEditSession> (*Make)();
  bool Legal;
};

TEST(GoldenSheets, EachSheetMatchesItsTextGrid) {
  for (const GoldenCase& c : {GoldenCase{"warden_is_biped_xl_split_rear", Warden, true},
                              GoldenCase{"skirmisher_clan_masc_dhs_endo_ferro", Skirmisher, true},
                              GoldenCase{"strider_is_four_legged_tsm", Strider, true},
                              GoldenCase{"kestrel_clan_lam_xl", Kestrel, true},
                              GoldenCase{"bastion_is_long_equipment_list", Bastion, true}}) {
    SCOPED_TRACE(c.Name);
    auto session = c.Make();
    ASSERT_GE(session->Totals.CritsLeft, 0) << "the design breaks the slot rule";
    ASSERT_FALSE(session->FreeCrits.AnyOverfull());
    ASSERT_TRUE(TonnageAllowsPrinting(*session));
    auto sheet = Draw(*session);
    EXPECT_EQ(sheet->Legal, c.Legal);
    ExpectMatchesGolden(sheet->Device, c.Name);
  }
}

}  // namespace
}  // namespace torva
