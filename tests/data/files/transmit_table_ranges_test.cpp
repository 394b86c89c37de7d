// Every simulated model's range written to a transmittance table file and read back into a
// record that knows no end, as the page's record after start-up does.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "data/files/transmit_table_file.h"
#include "instrument/sim/sim_model_profiles.h"

namespace orva {
namespace {

std::vector<std::string> Models() {
  std::vector<std::string> names;
  for (const SimModelProfile& model : SimModelProfiles()) names.emplace_back(model.name);
  return names;
}

class TransmitTableRange : public testing::TestWithParam<std::string> {};

TEST_P(TransmitTableRange, IsWrittenAndReadBackWhole) {
  const SimModelProfile model = *SimFindModelProfile(GetParam());
  const int start = static_cast<int>(model.identity.startWavelength);
  const int end = static_cast<int>(model.identity.endWavelength);
  std::vector<float> reference, sample, ratio;
  for (int nm = start; nm <= end; ++nm) {
    // The largest value at the last point: a row read short of its end would miss it.
    reference.push_back(1.0f + static_cast<float>(nm - start) / 64.0f);
    sample.push_back(0.5f + static_cast<float>((nm * 7) % 13) / 16.0f);
    ratio.push_back(sample.back() / reference.back());
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.xls"));
  ASSERT_TRUE(SaveTransmitFile(path, reference, sample, ratio, u"memo", start, end, {',', '.'}));

  const auto table = std::make_unique<TransmitTable>();
  ASSERT_TRUE(LoadTransmitFile(path, *table));
  EXPECT_EQ(table->start, start);
  EXPECT_EQ(table->end, end);
  EXPECT_FLOAT_EQ(table->referencePeak, reference.back());
  float samplePeak = 0.0f;
  for (const float value : sample) samplePeak = std::max(samplePeak, value);
  EXPECT_FLOAT_EQ(table->samplePeak, samplePeak);
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_FLOAT_EQ(table->reference[i] * table->referencePeak, reference[i]) << start + static_cast<int>(i);
    ASSERT_FLOAT_EQ(table->sample[i] * table->samplePeak, sample[i]) << start + static_cast<int>(i);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, TransmitTableRange, testing::ValuesIn(Models()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (const char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace orva
