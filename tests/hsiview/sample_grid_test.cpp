// The sample world's variation grid is what its generator makes from our
// geomagnetic model, and reads back as plausible variations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "hsiview/geometry/mag_var_grid.h"
#include "tests/support/test_paths.h"
#include "tools/magdecgen/mag_dec_grid.h"

namespace {

TEST(SampleGridTest, CommittedFileIsTheGeneratorsOutput) {
  std::ifstream in(avtest::SourceDir() / "data" / "scenery" / "magdec.bgl", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<uint8_t> generated = MakeModelMagDecFile();
  ASSERT_EQ(committed.size(), MAG_DEC_FILE_BYTES);
  EXPECT_TRUE(committed == generated) << "regenerate with tools/magdecgen (see data/README.md)";
  MagVarGrid grid;
  ASSERT_TRUE(DecodeMagDec(committed, grid));
  EXPECT_NEAR(LookupMagVar(grid, 47.45, -122.31), 17.8, 0.5) << "easterly near Seattle";
  EXPECT_NEAR(LookupMagVar(grid, 51.47, -0.45), -2.0, 0.8) << "westerly near London";
}

}  // namespace
