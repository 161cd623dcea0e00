/*
 * Checks the BPNII net through its public calls: construction from its own seeded generator,
 * refusal of impossible layer shapes, reading and writing its text form, three ways of training on
 * exclusive-or, one adapting step traced number by number, and evaluation without heap allocation.
 * AllNumbers flattens a net's weights and thresholds so whole nets can be compared, either two
 * nets or one net before and after a call. Loading replaces the layer shape as well as the
 * numbers, so tests that need a known net build any net and then load a short text into it.
 */
#include "learning/bpnii.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "learning/bpn.h"
#include "tests/support/allocation_count.h"
#include "tests/support/test_paths.h"

namespace {

// Walks the layers in order, appending every weight row and then the threshold vector, slot 0
// included, so equal vectors mean equal shapes and equal numbers.
std::vector<REAL> AllNumbers(const BPNII& net) {
  std::vector<REAL> all;
  for (const LAYERII& layer : net.Layers) {
    for (const auto& row : layer.Weight) all.insert(all.end(), row.begin(), row.end());
    all.insert(all.end(), layer.cta.begin(), layer.cta.end());
  }
  return all;
}

TEST(BpniiConstruct, SeedsItsOwnGeneratorSoNetsBuiltAlikeAreEqual) {
  BPNII first(3, nullptr, nullptr, true);
  std::srand(12345);  // another user of the standard generator changes nothing
  BPNII second(3, nullptr, nullptr, true);
  // Equal vectors mean the second construction drew exactly the same sequence as the first.
  EXPECT_EQ(AllNumbers(first), AllNumbers(second));

  // The player's net: three layers of one unit, two weights, two thresholds.
  ASSERT_EQ(first.NUM_LAYERS, 3);
  EXPECT_EQ(first.INPUT_SIZE, 1);
  EXPECT_EQ(first.OUTPUT_SIZE, 1);
  for (int l = 1; l < 3; ++l) {
    const LAYERII& layer = first.Layers[l];
    ASSERT_EQ(layer.Weight.size(), 2u);
    // Units are counted from 1, so in a one-unit layer the weight from lower unit 1 and the
    // threshold of unit 1 are the live numbers; both must be drawn in [-1, 1].
    for (REAL v : {layer.Weight[1][1], layer.cta[1]}) {
      EXPECT_GE(v, -1.0);
      EXPECT_LE(v, 1.0);
    }
    EXPECT_EQ(layer.functype, logsig);
    EXPECT_DOUBLE_EQ(layer.Eta, 2.6);
  }
  // Different first weights in layers 1 and 2 show that the generator runs on between layers
  // instead of restarting for each.
  EXPECT_NE(first.Layers[1].Weight[1][1], first.Layers[2].Weight[1][1]);
  EXPECT_DOUBLE_EQ(first.InputLayer->Output[0], 1.0) << "bias unit holds BIAS";
}

TEST(BpniiConstruct, RefusesFewerThanTwoLayers) {
  const int zero[] = {1, 0, 1};
  struct Case {
    int layers;
    const int* units;
    const char* what;
  };
  const Case cases[] = {{1, nullptr, "one layer"}, {0, nullptr, "none"}, {-3, nullptr, "negative"},
                        {3, zero, "a unit count of 0"}};
  // A refused shape leaves no layers and no input layer; SimulateNet then returns 0 and does not
  // touch the output, which keeps its marker value -7.
  for (const auto& c : cases) {
    BPNII net(c.layers, c.units, nullptr, true);
    EXPECT_EQ(net.NUM_LAYERS, 0) << c.what;
    EXPECT_TRUE(net.Layers.empty()) << c.what;
    EXPECT_EQ(net.InputLayer, nullptr) << c.what;
    REAL in = 1.0, out = -7.0;
    EXPECT_EQ(net.SimulateNet(&in, &out), 0) << c.what;
    EXPECT_EQ(out, -7.0) << c.what;
  }
}

TEST(BpniiLoad, ThresholdRowFollowsTheWeights) {
  BPNII net(3, nullptr, nullptr, true);
  // The text holds the layer count, the unit counts, then for each upper layer its weight rows and
  // one threshold row, and last the transfer function name. Here weight 0.5 and threshold 0.25
  // with purelin turn input 2 into 0.5 * 2 + 0.25 = 1.25.
  ASSERT_TRUE(net.RestoreNetFromString("2\n1 1\n0.5\n0.25\npurelin\n"));
  const REAL in = 2.0;
  REAL out = 0.0;
  EXPECT_EQ(net.SimulateNet(&in, &out), 1);
  EXPECT_DOUBLE_EQ(out, 1.25);

  ASSERT_TRUE(net.RestoreNetFromString("2\n2 2\n1 2\n3 4\n0.5 -0.5\ntansig\n"));
  ASSERT_EQ(net.NUM_LAYERS, 2);
  EXPECT_EQ(net.INPUT_SIZE, 2);
  EXPECT_EQ(net.OUTPUT_SIZE, 2);
  const LAYERII& layer = net.Layers[1];
  // Each text row belongs to one lower unit and lists its weights to every upper unit, so rows "1
  // 2" and "3 4" are stored transposed: upper unit 1 gets {1, 3} and unit 2 gets {2, 4}, after the
  // unused slot 0.
  EXPECT_EQ(layer.Weight[1], (std::vector<REAL>{0.0, 1.0, 3.0})) << "unit 1 from lower units 1 and 2";
  EXPECT_EQ(layer.Weight[2], (std::vector<REAL>{0.0, 2.0, 4.0}));
  EXPECT_EQ(layer.cta, (std::vector<REAL>{0.0, 0.5, -0.5}));
  const REAL two[2] = {1.0, -1.0};
  REAL outs[2];
  EXPECT_EQ(net.SimulateNet(two, outs), 2);
  // Inputs 1 and -1 give unit 1 the sum 1 - 3 and unit 2 the sum 2 - 4; the threshold is added,
  // not subtracted, before tansig.
  EXPECT_NEAR(outs[0], std::tanh(1.0 - 3.0 + 0.5), 1e-12);
  EXPECT_NEAR(outs[1], std::tanh(2.0 - 4.0 - 0.5), 1e-12);
}

TEST(BpniiLoad, IntegerRunsToTheNextSeparator) {
  // After an integer this reader moves on to the next blank, so a stray
  // letter glued to a count is passed over; the feed-forward reader stops.
  const char* text = "2\n1x 1\n0.5\n0.25\npurelin\n";
  // A net built with zero layers can still load a full description.
  BPNII net(0);
  EXPECT_TRUE(net.RestoreNetFromString(text));
  EXPECT_EQ(net.INPUT_SIZE, 1);
  BPN other;
  EXPECT_FALSE(other.RestoreNetFromString(text));
}

TEST(BpniiLoad, RefusalLeavesTheNetAsItWas) {
  // The texts are refused for, in order: a single layer, no function name, a word for a weight, a
  // tab between two weights, a unit count of 0, and text that ends after the counts.
  const char* const texts[] = {
      "1\n1\n0.5\npurelin\n",           "2\n1 1\n0.5\n",
      "2\n1 1\nhalf\n0.25\npurelin\n", "2\n1 2\n0.5\t0.25\n0.1 0.2\npurelin\n",
      "2\n1 0\npurelin\n",              "3\n1 1",
  };
  for (const char* text : texts) {
    BPNII net(3, nullptr, nullptr, true);
    const std::vector<REAL> before = AllNumbers(net);
    // After each refusal the layer count, input size and every weight and threshold must equal
    // their values before the call.
    EXPECT_FALSE(net.RestoreNetFromString(text)) << text;
    EXPECT_EQ(net.NUM_LAYERS, 3) << text;
    EXPECT_EQ(net.INPUT_SIZE, 1) << text;
    EXPECT_EQ(AllNumbers(net), before) << text;
  }
}

TEST(BpniiSave, RestoresToTheSameNet) {
  const int units[] = {2, 3, 1};
  const FuncType types[] = {tansig, purelin};
  BPNII saved(3, units, types, true);
  std::string text;
  ASSERT_TRUE(saved.SaveNetToString(text));
  // The header is the layer count on its own line, then each unit count followed by a space.
  EXPECT_EQ(text.substr(0, 9), "3\n2 3 1 \n");
  const std::string path = testsupport::UniqueTempPath("bpnii_roundtrip");
  ASSERT_TRUE(saved.SaveNet(path.c_str()));
  BPNII restored(0);
  // The file is removed before the result is checked, so a failed read still leaves no file
  // behind.
  const bool read = restored.RestoreNet(path.c_str(), 0);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
  ASSERT_EQ(restored.NUM_LAYERS, 3);
  EXPECT_EQ(restored.Layers[1].functype, tansig);
  EXPECT_EQ(restored.Layers[2].functype, purelin);
  const std::vector<REAL> a = AllNumbers(saved), b = AllNumbers(restored);
  ASSERT_EQ(a.size(), b.size());
  // Numbers are compared within 1e-6 rather than exactly after their trip through text.
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-6) << k;
  // A net built with one layer is refused and left empty, and saving it fails.
  EXPECT_FALSE(BPNII(1).SaveNetToString(text)) << "empty net";
}

TEST(BpniiTrain, LearnsExclusiveOr) {
  const REAL in[] = {0, 0, 0, 1, 1, 0, 1, 1};
  const REAL target[] = {0, 1, 1, 0};
  const int units[] = {2, 3, 1};
  enum Way { kInOrder, kRandom, kBatch };
  for (Way way : {kInOrder, kRandom, kBatch}) {
    BPNII net(3, units, nullptr, true);
    const REAL before = net.TestNet(4, in, target);
    net.SetEpoch(500);
    if (way == kInOrder) {
      // 500 epochs over the 4 samples make the 2000 returned steps.
      EXPECT_EQ(net.Adapt(4, in, target), 2000);
      EXPECT_EQ(net.GetTimes(), 2000);
    } else if (way == kRandom) {
      EXPECT_EQ(net.AdaptRandom(4, in, target), 2000);
      EXPECT_EQ(net.GetTimes(), 2000);
    } else {
      net.SetTraintype(batch);
      EXPECT_EQ(net.TrainNet(4, in, target), 2000);
      EXPECT_EQ(net.GetTimes(), 0) << "batch training does not count adapting steps";
    }
    // Training has to bring the summed test error below two thirds of its value before training.
    EXPECT_LT(net.TestNet(4, in, target), before / 1.5) << "way " << way;
  }

  // Adapting on the recorded sample pulls its output toward the target.
  BPNII net(3, units, nullptr, true);
  // RecordInput stores the sample (1, 1), whose target is 0; the one-argument SimulateNet and
  // Adapt then work on that stored input.
  net.RecordInput(in + 6);
  REAL first = 0.0;
  net.SimulateNet(&first);
  net.SetEpoch(50);
  EXPECT_EQ(net.Adapt(target + 3), 50);
  // The single-sample Adapt runs 50 epochs yet leaves learntimes at 1.
  EXPECT_EQ(net.learntimes, 1);
  REAL out = 1.0;
  EXPECT_EQ(net.SimulateNet(&out), 1);
  EXPECT_LT(out, first);
  EXPECT_LT(out, 0.1);
}

TEST(BpniiTrain, OneStepMovesWeightsAndThresholdsThenAdaptsTheRates) {
  // One input, one purelin output: weight 0.25, threshold 0.5, input 2.
  BPNII net(0);
  ASSERT_TRUE(net.RestoreNetFromString("2\n1 1\n0.25\n0.5\npurelin\n"));
  net.SetEpoch(1);
  const REAL in = 2.0, target = 2.0;
  // Output 1, error 1, rate 2.6: the weight moves by 2.6 * 2, the threshold
  // by 2.6. The error grew from 0, so the rates drop to 0.6 and 0.5.
  EXPECT_EQ(net.Adapt(1, &in, &target), 1);
  EXPECT_DOUBLE_EQ(net.Layers[1].Weight[1][1], 0.25 + 5.2);
  EXPECT_DOUBLE_EQ(net.Layers[1].cta[1], 0.5 + 2.6);
  EXPECT_DOUBLE_EQ(net.Layers[1].Eta, 0.6);
  EXPECT_DOUBLE_EQ(net.Layers[1].Alpha, 0.5);
  // Output 14, error -12: changes 0.6 * -12 times the input (weight) or 1
  // (threshold), plus half of the last ones.
  EXPECT_EQ(net.Adapt(1, &in, &target), 1);
  // Error is half the squared output error: 0.5 * 1 * 1 = 0.5 after the first step, kept as
  // last_Error, and 0.5 * 12 * 12 = 72 after the second.
  EXPECT_DOUBLE_EQ(net.last_Error, 0.5);
  EXPECT_DOUBLE_EQ(net.Error, 72.0);
  EXPECT_NEAR(net.Layers[1].Weight[1][1], 5.45 - 14.4 + 2.6, 1e-12);
  EXPECT_NEAR(net.Layers[1].cta[1], 3.1 - 7.2 + 1.3, 1e-12);
  EXPECT_EQ(net.GetTimes(), 2);
  // A smaller error than the last raises the rates: the output is now
  // -6.35 * 2 - 2.8, so that target is met exactly.
  const REAL met = -15.5;
  // TestNet at this exact target records the error 0 against the last 72, which AdjustParam then
  // compares.
  EXPECT_NEAR(net.TestNet(&in, &met), 0.0, 1e-12);
  net.AdjustParam();
  EXPECT_DOUBLE_EQ(net.Layers[1].Eta, 3.6);
  EXPECT_DOUBLE_EQ(net.Layers[1].Alpha, 2.0);
}

TEST(BpniiEvaluate, AllocatesNothing) {
  const int units[] = {3, 30, 1};
  BPNII net(3, units, nullptr, true);
  const REAL in[3] = {0.1, 0.2, 0.3};
  REAL out = 0.0;
  const long before = AllocationCount();
  // Ten evaluations of a 3-30-1 net must leave the global allocation count unchanged.
  for (int k = 0; k < 10; ++k) net.SimulateNet(in, &out);
  EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
