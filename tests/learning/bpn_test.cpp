/*
 * Exercises the BPN network class through its text loader, file loader, saver, evaluator and
 * trainer, checking each result against worked numbers. Load tests feed weight text to
 * RestoreNetFromString or RestoreNetFromText and compare the layers, activation words and
 * SimulateNet outputs they produce. Refusal tests snapshot the whole net with NetState before and
 * after a failed load, so any partial change shows up. Save tests write a net to a temporary file
 * and read it back, evaluation tests count heap allocations around SimulateNet, and training tests
 * trace one delta-rule step by hand.
 */
#include "learning/bpn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/allocation_count.h"
#include "tests/support/test_paths.h"

namespace {

// Everything a refused load must leave as it was.
struct NetState {
  int num_layers, input_size, output_size;
  std::vector<int> units;
  std::vector<FuncType> types;
  std::vector<REAL> weights;
  bool input_bound, output_bound;

  // Flattens every layer's weight rows, in order, into one vector and reduces the layer pointers
  // to whether they are set. Two snapshots then compare equal only when the counts, activation
  // types and every weight match.
  static NetState Of(const BPN& net) {
    NetState s{net.NUM_LAYERS, net.INPUT_SIZE, net.OUTPUT_SIZE, {}, {}, {},
               net.InputLayer != nullptr, net.OutputLayer != nullptr};
    for (const LAYER& layer : net.Layers) {
      s.units.push_back(layer.units);
      s.types.push_back(layer.functype);
      for (const auto& row : layer.Weight) s.weights.insert(s.weights.end(), row.begin(), row.end());
    }
    return s;
  }
  // The defaulted comparison checks every member in declaration order.
  bool operator==(const NetState&) const = default;
};

std::string TempFile(const char* name) { return testsupport::UniqueTempPath(name); }

// Returns true only when every byte was written and the file closed without error. Binary mode
// stops any newline translation, which keeps the byte count exact for the 1999-byte limit test.
bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The file is closed even when the write fell short, and both results are needed for success.
  return std::fclose(f) == 0 && ok;
}

// A 2-3-1 net whose weights are all different, to load before a refusal.
const char* const kLoaded =
    "3\n2 3 1\n"
    "0.1 0.2 0.3\n0.4 0.5 0.6\n0.7 0.8 0.9\n"
    "-0.1\n-0.2\n-0.3\n-0.4\n"
    "tansig\nlogsig\n";

TEST(BpnLoad, WorkedExamplesEvaluate) {
  struct Case {
    const char* text;
    REAL input, output;
    const char* what;
  };
  // Each text is layer count, unit counts, a bias row, a weight row, then the activation word. For
  // example, purelin gives 0.5 + 0.25 * 2 = 1, and the exponent case gives 0.1 + 2.5 * 2 = 5.1.
  const Case cases[] = {
      {"2\n1 1\n0.5\n0.25\npurelin\n", 2.0, 1.0, "bias 0.5 plus 0.25 times 2"},
      {"2\n1 1\n0.5\n0.25\nlogsig\n", 2.0, 1.0 / (1.0 + std::exp(-1.0)), "logistic of 1"},
      {"2\n1 1\n0\n0\ntansig\n", 2.0, 0.0, "hyperbolic tangent of 0"},
      {"2\n1 1\n0.5\n0.25\ntansig", 2.0, std::tanh(1.0), "tansig, no final line break"},
      {"2 1 1 0.5 0.25 purelin", 2.0, 1.0, "all on one line"},
      {"2\n1 1\n1e-01 \n2.5E+00\npurelin\n", 2.0, 5.1f, "exponent weights"},
      {"2\n1 1\n0.5\n0.25\n7 8 purelin\n", 2.0, 1.0, "stray numbers before the word are skipped"},
  };
  for (const auto& c : cases) {
    BPN net;
    ASSERT_TRUE(net.RestoreNetFromString(c.text)) << c.what;
    EXPECT_EQ(net.NUM_LAYERS, 2) << c.what;
    EXPECT_EQ(net.INPUT_SIZE, 1) << c.what;
    EXPECT_EQ(net.OUTPUT_SIZE, 1) << c.what;
    // The preset -99 makes an output that was never written fail the comparison.
    REAL out = -99.0;
    // A loaded net is expected to return 1 here; the empty-net test expects 0 from the same call.
    EXPECT_EQ(net.SimulateNet(&c.input, &out), 1) << c.what;
    EXPECT_NEAR(out, c.output, 1e-6) << c.what;
  }
}

TEST(BpnLoad, WeightsTakeTheirFileRowsAndSinglePrecision) {
  BPN net;
  ASSERT_TRUE(net.RestoreNetFromString(kLoaded));
  ASSERT_EQ(net.NUM_LAYERS, 3);
  const LAYER& hidden = net.Layers[1];
  // Row 0 of the text is the bias row; row r the weights from input r.
  EXPECT_EQ(hidden.Weight[1], (std::vector<REAL>{0.1f, 0.4f, 0.7f}));
  // A layer's Weight row j is column j-1 of the text, holding the bias first and then one weight
  // per source unit. Hidden unit 3 therefore reads 0.3, 0.6, 0.9.
  EXPECT_EQ(hidden.Weight[3], (std::vector<REAL>{0.3f, 0.6f, 0.9f}));
  // The output unit takes the four numbers written one per line: its bias, then one weight per
  // hidden unit.
  EXPECT_EQ(net.Layers[2].Weight[1], (std::vector<REAL>{-0.1f, -0.2f, -0.3f, -0.4f}));
  EXPECT_EQ(hidden.functype, tansig);
  EXPECT_EQ(net.Layers[2].functype, logsig);
  EXPECT_EQ(net.InputLayer, &net.Layers.front());
  EXPECT_EQ(net.OutputLayer, &net.Layers.back());

  const REAL in[2] = {1.0, -2.0};
  REAL out = 0.0;
  ASSERT_EQ(net.SimulateNet(in, &out), 1);
  REAL h[3];
  // Each weight is rounded through float, as the loader stores it. Hidden unit 0, for example,
  // gets tanh(0.1 + 0.4 * 1 + 0.7 * -2) = tanh(-0.9).
  for (int i = 0; i < 3; ++i) h[i] = std::tanh(REAL(float(0.1 + 0.1 * i)) + REAL(float(0.4 + 0.1 * i)) * 1.0 + REAL(float(0.7 + 0.1 * i)) * -2.0);
  const REAL s = REAL(-0.1f) + REAL(-0.2f) * h[0] + REAL(-0.3f) * h[1] + REAL(-0.4f) * h[2];
  // A 1e-12 tolerance holds only if the net uses exactly these float-rounded weights.
  EXPECT_NEAR(out, 1.0 / (1.0 + std::exp(-s)), 1e-12);
}

// Each malformed text is tried twice, once on an empty net and once on a net already holding
// kLoaded. A failed load must leave the snapshot identical in both runs.
TEST(BpnLoad, RefusalLeavesTheNetAsItWas) {
  // The valid two-layer text plus 2000 blanks fails only because of its length.
  const std::string longText = "2\n1 1\n0.5\n0.25\npurelin" + std::string(2000, ' ');
  struct Case {
    std::string text;
    const char* what;
  };
  // Each case breaks one rule of the format. Tabs and punctuation between fields are refused, as
  // are inf, nan, values beyond single precision and counts too large for the text to hold.
  const Case cases[] = {
      {"", "empty text"},
      {"1\n1\n0.5\npurelin\n", "layer count 1"},
      {"0\n", "layer count 0"},
      {"-2\n1 1\n0.5\n0.25\npurelin\n", "negative layer count"},
      {"layers\n", "layer count in letters"},
      {"3\n2 3", "ends inside the unit counts"},
      {"2\n1 1\n0.5\n", "ends inside the weights"},
      {"2\n1 1\n0.5\nquarter\npurelin\n", "a weight in letters"},
      {"2\n1 1\n0.5\tpurelin\n", "a weight followed by a tab runs into the word"},
      {"2\n1 2\n0.5\t0.25\n0.1 0.2\npurelin\n", "a tab between weights swallows one"},
      {"2\n1 2\n0.5,0.25\n0.1 0.2\npurelin\n", "a comma between weights"},
      {"2\n1 2\n0.5)0.25\n0.1 0.2\npurelin\n", "a parenthesis between weights"},
      {"2\n1 0\npurelin\n", "unit count 0"},
      {"2\n1 -1\n0.5\npurelin\n", "negative unit count"},
      {"2\n1 99999999999\n0.5\n0.25\npurelin\n", "unit count beyond any int"},
      {"2\n900 900\n0.5\n", "unit counts whose weights cannot fit the text"},
      {"99999\n1 1\n0.5\n0.25\npurelin\n", "more layers than the text can count"},
      {"2\n1 1\ninf\n0.25\npurelin\n", "inf is no number"},
      {"2\n1 1\nnan\n0.25\npurelin\n", "nan is no number"},
      {"2\n1 1\n1e39\n0.25\npurelin\n", "beyond single precision"},
      {"2\n1 1\n.\n0.25\npurelin\n", "a lone point"},
      {longText, "longer than 1999 bytes"},
  };
  for (bool startEmpty : {true, false}) {
    for (const auto& c : cases) {
      BPN net;
      if (!startEmpty) {
        ASSERT_TRUE(net.RestoreNetFromString(kLoaded));
      }
      const NetState before = NetState::Of(net);
      // The text is passed as a pointer and a length, so the empty case loads zero bytes.
      EXPECT_FALSE(net.RestoreNetFromText(c.text.data(), c.text.size())) << c.what;
      EXPECT_TRUE(NetState::Of(net) == before) << c.what << (startEmpty ? " (empty net)" : " (loaded net)");
    }
  }
}

TEST(BpnLoad, ExponentsAndOddNumberFormsReadAtTheirValue) {
  struct Case {
    const char* weight;
    REAL value;
  };
  // Here 1e-400 underflows to 0, while "1e" and "3x" yield their leading number.
  const Case cases[] = {
      {"1e-05", 1e-05f}, {"-2.5E+2", -250.0}, {".5", 0.5}, {"5.", 5.0},
      {"+0.75", 0.75},   {"1e-400", 0.0},     {"1e", 1.0}, {"3x", 3.0},
  };
  for (const auto& c : cases) {
    BPN net;
    // The weight under test becomes the output unit's bias, Weight[1][0]; its input weight is 0.
    const std::string text = std::string("2\n1 1\n") + c.weight + " \n0\npurelin\n";
    ASSERT_TRUE(net.RestoreNetFromString(text.c_str())) << c.weight;
    EXPECT_EQ(net.Layers[1].Weight[1][0], c.value) << c.weight;
  }
}

// Words that differ in case or carry a trailing comma are treated like unknown words and fall back
// to purelin. With bias 0.5 and weight 0.25, input 2 then gives exactly 1.0.
TEST(BpnLoad, MissingOrUnknownActivationIsPurelin) {
  const char* const texts[] = {
      "2\n1 1\n0.5\n0.25\n",
      "2\n1 1\n0.5\n0.25\nsigmoid\n",
      "2\n1 1\n0.5\n0.25\nLogsig\n",
      "2\n1 1\n0.5\n0.25\nlogsig,\n",
  };
  for (const char* text : texts) {
    BPN net;
    ASSERT_TRUE(net.RestoreNetFromString(text)) << text;
    EXPECT_EQ(net.Layers[1].functype, purelin) << text;
    const REAL in = 2.0;
    REAL out = 0.0;
    net.SimulateNet(&in, &out);
    EXPECT_DOUBLE_EQ(out, 1.0) << text;
  }
  // With three layers, the word that is there still goes to the first.
  BPN net;
  ASSERT_TRUE(net.RestoreNetFromString("3\n1 1 1\n0 1\n0 1\ntansig\n"));
  EXPECT_EQ(net.Layers[1].functype, tansig);
  // A missing second word leaves the output layer at purelin instead of refusing the load.
  EXPECT_EQ(net.Layers[2].functype, purelin);
}

TEST(BpnLoad, FileLimitIs1999Bytes) {
  const std::string base = "2\n1 1\n0.5\n0.25\npurelin";
  // Blanks between the counts keep the text valid at any length.
  std::string exact = "2";
  // base is 22 bytes, so 1977 blanks, the leading "2" and the remaining 21 bytes of base make
  // exactly 1999.
  exact.append(1999 - base.size(), ' ');
  exact.append(base, 1);
  ASSERT_EQ(exact.size(), 1999u);
  const std::string over = exact + "\n";
  const std::string exactPath = TempFile("bpn_exact");
  const std::string overPath = TempFile("bpn_over");
  ASSERT_TRUE(WriteText(exactPath, exact));
  ASSERT_TRUE(WriteText(overPath, over));

  BPN net;
  EXPECT_TRUE(net.RestoreNet(exactPath.c_str(), 0));
  EXPECT_EQ(net.OUTPUT_SIZE, 1);
  BPN other;
  EXPECT_FALSE(other.RestoreNet(overPath.c_str(), 0));
  // After a refused load the net stays empty. A missing path and a directory are refused the same
  // way.
  EXPECT_TRUE(other.Empty());
  EXPECT_FALSE(other.RestoreNet(TempFile("bpn_no_such_file").c_str(), 0));
  EXPECT_FALSE(other.RestoreNet(testing::TempDir().c_str(), 0)) << "a directory is no weight file";
  EXPECT_TRUE(other.Empty());
  std::remove(exactPath.c_str());
  std::remove(overPath.c_str());
}

// A 3-4-2 net with random weights in [-3, 3] goes through SaveNet and RestoreNet. The weights are
// compared within 1e-6 to allow for rounding in the text.
TEST(BpnSave, RestoresToTheSameNet) {
  const int units[] = {3, 4, 2};
  const FuncType types[] = {tansig, purelin};
  BPN saved(3, units, types, true);
  saved.RandomWeights(-3.0, 3.0);
  const std::string path = TempFile("bpn_roundtrip");
  ASSERT_TRUE(saved.SaveNet(path.c_str()));

  BPN restored;
  const bool read = restored.RestoreNet(path.c_str(), 0);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
  ASSERT_EQ(restored.NUM_LAYERS, 3);
  EXPECT_EQ(restored.INPUT_SIZE, 3);
  EXPECT_EQ(restored.OUTPUT_SIZE, 2);
  for (int l = 0; l < 3; ++l) {
    const LAYER& a = saved.Layers[l];
    const LAYER& b = restored.Layers[l];
    EXPECT_EQ(a.units, b.units);
    // Layer 0 has no activation word in the text, so its type is not compared.
    if (l > 0) {
      EXPECT_EQ(a.functype, b.functype);
    }
    ASSERT_EQ(a.Weight.size(), b.Weight.size());
    for (std::size_t i = 0; i < a.Weight.size(); ++i) {
      ASSERT_EQ(a.Weight[i].size(), b.Weight[i].size());
      for (std::size_t j = 0; j < a.Weight[i].size(); ++j) EXPECT_NEAR(a.Weight[i][j], b.Weight[i][j], 1e-6);
    }
  }
  std::string text;
  ASSERT_TRUE(saved.SaveNetToString(text));
  // The header is the layer count line, then each unit count followed by a blank.
  EXPECT_EQ(text.substr(0, 9), "3\n3 4 2 \n");
  EXPECT_NE(text.find("\ntansig\npurelin\n"), std::string::npos);
}

TEST(BpnSave, RefusesWhatTheLoaderWouldRefuse) {
  std::string text;
  EXPECT_FALSE(BPN().SaveNetToString(text)) << "empty net";

  // A 10-20-10 net has 11 * 20 + 21 * 10 = 430 numbers, too many to fit in 1999 bytes.
  const int units[] = {10, 20, 10};
  BPN big(3, units, nullptr, true);
  big.RandomWeights(-1.0, 1.0);
  const std::string path = TempFile("bpn_too_big");
  // The path is removed first, so the later fopen shows that SaveNet created no file.
  std::remove(path.c_str());
  EXPECT_FALSE(big.SaveNet(path.c_str())) << "text over 1999 bytes";
  EXPECT_EQ(std::fopen(path.c_str(), "r"), nullptr) << "no file written";

  // Even with null unit counts this constructor builds layers; one weight is then pushed past
  // float range.
  BPN huge(2, nullptr, nullptr, true);
  huge.Layers[1].Weight[1][0] = 1e300;
  EXPECT_FALSE(huge.SaveNetToString(text)) << "weight beyond single precision";
}

TEST(BpnEvaluate, EmptyNetWritesNothing) {
  BPN net;
  REAL in[4] = {1, 2, 3, 4};
  REAL out[2] = {-7.0, -7.0};
  // Every form of SimulateNet returns 0 on an empty net and leaves the outputs at -7.
  EXPECT_EQ(net.SimulateNet(in, out), 0);
  EXPECT_EQ(net.SimulateNet(3, in, out), 0);
  EXPECT_EQ(net.SimulateNet(in, 4, out, 2), 0);
  EXPECT_EQ(out[0], -7.0);
  EXPECT_EQ(out[1], -7.0);
  EXPECT_EQ(net.InputLayer, nullptr);

  // A unit count below 1, or a single layer, makes the constructor build no layers.
  const int zero[] = {2, 0, 1};
  BPN refused(3, zero, nullptr, true);
  EXPECT_TRUE(refused.Empty()) << "a unit count below 1 builds no layer";
  BPN single(1, nullptr, nullptr, true);
  EXPECT_TRUE(single.Empty());
}

TEST(BpnEvaluate, CheckedFormRefusesOtherCounts) {
  BPN net;
  ASSERT_TRUE(net.RestoreNetFromString(kLoaded));
  const REAL in[2] = {0.5, 0.5};
  REAL out[1] = {-7.0};
  // The checked form compares the given counts with the net's 2 inputs and 1 output and writes
  // nothing on a mismatch.
  EXPECT_EQ(net.SimulateNet(in, 4, out, 2), 0) << "a file for other counts";
  EXPECT_EQ(net.SimulateNet(in, 2, out, 2), 0);
  EXPECT_EQ(out[0], -7.0);
  EXPECT_EQ(net.SimulateNet(in, 2, out, 1), 1);
  EXPECT_NE(out[0], -7.0);
}

TEST(BpnEvaluate, AllocatesNothing) {
  const int units[] = {4, 20, 2};
  BPN net(3, units, nullptr, true);
  net.RandomWeights(-1.0, 1.0);
  const REAL in[4] = {0.1, 0.2, 0.3, 0.4};
  REAL out[2];
  // No allocation may happen across 20 evaluations. The final new and delete prove the counter
  // sees one.
  const long before = AllocationCount();
  for (int k = 0; k < 10; ++k) {
    net.SimulateNet(in, out);
    net.SimulateNet(in, 4, out, 2);
  }
  EXPECT_EQ(AllocationCount(), before);
  // The counter does see an allocation.
  ::operator delete(::operator new(8));
  EXPECT_EQ(AllocationCount(), before + 1);
}

TEST(BpnTrain, LearnsExclusiveOr) {
  const REAL in[] = {0, 0, 0, 1, 1, 0, 1, 1};
  const REAL target[] = {0, 1, 1, 0};
  // Both training types must cut the exclusive-or test error below a quarter and bring each output
  // within 0.3 of its target.
  for (TrainType type : {adapt, batch}) {
    const int units[] = {2, 4, 1};
    BPN net(3, units, nullptr, true);
    net.RandomWeights(-1.0, 1.0);
    net.SetTraintype(type);
    net.SetEpoch(3000);
    // Batch training gets a period of 2 samples, adapt training a period of 1.
    net.SetBatchPeriod(type == batch ? 2 : 1);
    const REAL before = net.TestNet(4, in, target);
    EXPECT_GT(net.TrainNet(4, in, target), 0);
    const REAL after = net.TestNet(4, in, target);
    EXPECT_LT(after, before / 4) << "train type " << type;
    for (int s = 0; s < 4; ++s) {
      REAL out = 0.0;
      net.SimulateNet(in + 2 * s, &out);
      EXPECT_NEAR(out, target[s], 0.3) << "sample " << s << " train type " << type;
    }
  }
}

TEST(BpnTrain, OneUpdateIsTheDeltaRuleWithMomentum) {
  // One input, one purelin output: bias 0.5, weight 0.25, input 2, target 2.
  BPN net;
  ASSERT_TRUE(net.RestoreNetFromString("2\n1 1\n0.5\n0.25\npurelin\n"));
  net.SetEpoch(1);
  const REAL in = 2.0, target = 2.0;
  // Output 1, error 1: the bias moves by 1 * 1, the weight by 1 * 2.
  EXPECT_EQ(net.TrainNet(1, &in, &target), 1);
  EXPECT_DOUBLE_EQ(net.GetError(), 0.5);
  REAL inputError = 0.0;
  EXPECT_EQ(net.GetInputError(&inputError), 1);
  EXPECT_DOUBLE_EQ(inputError, 0.25) << "the error reaches the input through the old weight";
  EXPECT_EQ(net.Layers[1].Weight[1], (std::vector<REAL>{1.5, 2.25}));
  EXPECT_EQ(net.Layers[1].last_dWeight[1], (std::vector<REAL>{1.0, 2.0}));
  // dWeight is cleared once the change is applied, and last_dWeight keeps that change for the
  // momentum term.
  EXPECT_EQ(net.Layers[1].dWeight[1], (std::vector<REAL>{0.0, 0.0}));
  // Output 6, error -4: changes -4 and -8, plus half of the last ones.
  EXPECT_EQ(net.TrainNet(1, &in, &target), 1);
  // Output 1.5 + 2.25 * 2 = 6, so the error is -4 and GetError is 16 / 2 = 8. Adding half the last
  // changes gives 1.5 - 4 + 0.5 = -2 and 2.25 - 8 + 1 = -4.75.
  EXPECT_DOUBLE_EQ(net.GetError(), 8.0);
  EXPECT_EQ(net.Layers[1].Weight[1], (std::vector<REAL>{-2.0, -4.75}));

  // A logistic output scales the error by Gain * o * (1 - o).
  BPN logistic;
  ASSERT_TRUE(logistic.RestoreNetFromString("2\n1 1\n0\n0\nlogsig\n"));
  logistic.SetEpoch(1);
  const REAL one = 1.0;
  logistic.TrainNet(1, &in, &one);
  // Output 0.5 and error 0.5, scaled by 0.5 * 0.5, give a bias change of 0.125 and a weight change
  // of 0.125 * 2 = 0.25.
  EXPECT_EQ(logistic.Layers[1].Weight[1], (std::vector<REAL>{0.125, 0.25}));
}

TEST(BpnTrain, NormalisationRoundTrips) {
  BPN net(2, nullptr, nullptr, true);
  EXPECT_FALSE(net.SetInputRange(5.0, 5.0)) << "an empty range divides by zero";
  EXPECT_FALSE(net.SetTargetRange(2.0, 1.0));
  // The second range is empty, so the call is refused just like an empty input range.
  EXPECT_FALSE(net.SetInsideRange(0.0, 1.0, 1.0, 1.0));
  ASSERT_TRUE(net.SetInputRange(0.0, 10.0));
  ASSERT_TRUE(net.SetTargetRange(-4.0, 4.0));
  ASSERT_TRUE(net.SetInsideRange(0.0, 1.0, 0.0, 1.0));
  REAL in[2] = {0.0, 5.0};
  REAL target[2] = {-4.0, 2.0};
  net.Normalize(2, in, target);
  EXPECT_DOUBLE_EQ(in[1], 0.5);
  EXPECT_DOUBLE_EQ(target[0], 0.0);
  // Mapping -4..4 onto 0..1 sends 2 to (2 + 4) / 8 = 0.75.
  EXPECT_DOUBLE_EQ(target[1], 0.75);
  net.DeNormalize(2, target);
  EXPECT_DOUBLE_EQ(target[1], 2.0);
  EXPECT_DOUBLE_EQ(net.DeNormalize_Input(in[1]), 5.0);
  // A two-layer net only accepts an activation type for layer 1.
  EXPECT_FALSE(net.SetFunctype(tansig, 2));
  EXPECT_TRUE(net.SetFunctype(tansig, 1));
}

}  // namespace
