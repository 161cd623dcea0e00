/*
 * Checks the FIS fuzzy inference system: reading a sectioned text description ([System], one
 * section per input and output, then [Rules]), running it with FISRun, the membership shapes, the
 * integrators behind centroid defuzzification, and refusal of malformed text. kTriangle is a
 * one-rule Mamdani system that most cases start from; Edited derives a variant by one replacement,
 * so each refused text differs from a valid one in a single place. A refusal after the [System]
 * label leaves an empty system, while text refused before that label leaves the system already
 * loaded.
 */
#include "learning/fis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/test_paths.h"

namespace {

// One input, one output, a triangle on each and one rule.
const char* const kTriangle =
    "[System]\n"
    "Name='tri'\n"
    "Type='mamdani'\n"
    "Version=2.0\n"
    "NumInputs=1\n"
    "NumOutputs=1\n"
    "NumRules=1\n"
    "AndMethod='min'\n"
    "OrMethod='max'\n"
    "ImpMethod='min'\n"
    "AggMethod='max'\n"
    "DefuzzMethod='centroid'\n"
    "\n"
    "[Input1]\n"
    "Name='in'\n"
    "Range=[0 1]\n"
    "NumMFs=1\n"
    "MF1='mid':'trimf',[0 0.5 1]\n"
    "\n"
    "[Output1]\n"
    "Name='out'\n"
    "Range=[0 1]\n"
    "NumMFs=1\n"
    "MF1='mid':'trimf',[0 0.5 1]\n"
    "\n"
    "[Rules]\n"
    "1, 1 (1) : 1\n";

// RestoreFISFromText takes a pointer and a length, so the reader is bounded by the length given
// rather than by a terminator.
bool Load(FIS& fis, const std::string& text) { return fis.RestoreFISFromText(text.data(), text.size()); }

// kTriangle with one piece of text replaced.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = kTriangle;
  // Only the first occurrence is replaced; a piece that is not found is reported as a test failure
  // and the text comes back unchanged.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FisRestore, TriangleExampleEvaluates) {
  FIS fis;
  ASSERT_TRUE(Load(fis, kTriangle));
  EXPECT_EQ(fis.name, "tri");
  EXPECT_EQ(fis.systype, MAMDANI);
  EXPECT_EQ(fis.numinputs, 1);
  EXPECT_EQ(fis.numoutputs, 1);
  EXPECT_EQ(fis.numrules, 1);
  ASSERT_EQ(fis.fuzzyinputs.size(), 1u);
  EXPECT_EQ(fis.fuzzyinputs[0].name, "in");
  EXPECT_EQ(fis.fuzzyinputs[0].mfs[0].name, "mid");
  EXPECT_EQ(fis.fuzzyinputs[0].mfs[0].mftype, TRIMF);
  EXPECT_EQ(fis.rules[0].inputmfidx[0], 1);
  EXPECT_EQ(fis.rules[0].rc_type, ANDRULE);

  // Input 0.5 sits on the input triangle's peak, so the rule fires fully and the centroid of the
  // whole output triangle is its middle, 0.5.
  const float in = 0.5f;
  float out = -7.0f;
  EXPECT_EQ(fis.FISRun(&in, &out), 1);
  EXPECT_FLOAT_EQ(fis.rules[0].firestrength, 1.0f);
  EXPECT_NEAR(out, 0.5f, 1e-6f);

  // A weaker firing cuts the triangle flat; the centroid stays in the middle.
  const float low = 0.2f;
  // At 0.2 the rising edge of [0 0.5 1] gives 0.2 / 0.5 = 0.4, which is the firing strength
  // checked next.
  fis.FISRun(&low, &out);
  EXPECT_NEAR(fis.rules[0].firestrength, 0.4f, 1e-6f);
  EXPECT_NEAR(out, 0.5f, 1e-5f);
}

TEST(FisRestore, WtsumDefuzzificationYieldsZero) {
  FIS fis;
  // Only the defuzzification method changes; with wtsum this Mamdani system still reports one
  // output, and that output is 0.
  ASSERT_TRUE(Load(fis, Edited("'centroid'", "'wtsum'")));
  EXPECT_EQ(fis.defzytype, WEIGHTSUM);
  const float in = 0.5f;
  float out = -7.0f;
  EXPECT_EQ(fis.FISRun(&in, &out), 1);
  EXPECT_EQ(out, 0.0f);
}

TEST(FisRestore, CommentsBlankLinesAndLineEndsAreSkipped) {
  // A comment line and a CRLF blank line come first, then "  % note\r" goes before every newline,
  // so each line of kTriangle ends in a trailing comment and a carriage return.
  std::string text = "% a description\r\n\r\n";
  for (char c : std::string(kTriangle)) {
    if (c == '\n') text += "  % note\r";
    text += c;
  }
  FIS fis;
  ASSERT_TRUE(Load(fis, text));
  EXPECT_EQ(fis.name, "tri");
  const float in = 0.5f;
  float out = 0.0f;
  fis.FISRun(&in, &out);
  EXPECT_NEAR(out, 0.5f, 1e-6f);
}

TEST(FisRestore, TwoInputsWithComplementAndOrRules) {
  // Rule lines hold input indices, a comma, output indices, the weight in parentheses, a colon and
  // the connection, 1 for AND and 2 for OR; a negative index takes the complement of that
  // function. The first rule reads "a is hi and b is not b" with weight 0.5 into output right, the
  // second "a is lo or b is b" into output left.
  const char* text =
      "[System]\nName='two'\nNumInputs=2\nNumOutputs=1\nNumRules=2\n"
      "AndMethod='prod'\nOrMethod='probor'\nImpMethod='prod'\nAggMethod='probor'\n"
      "[Input1]\nName='a'\nRange=[0 1]\nNumMFs=2\nMF1='lo':'zmf',[0 1]\nMF2='hi':'smf',[0 1]\n"
      "[Input2]\nName='b'\nRange=[0 1]\nNumMFs=1\nMF1='b':'trimf',[0 0.5 1]\n"
      "[Output1]\nName='y'\nRange=[0 1]\nNumMFs=2\nMF1='left':'trimf',[0 0.25 0.5]\n"
      "MF2='right':'trimf',[0.5 0.75 1]\n"
      "[Rules]\n2 -1, 2 (0.5) : 1\n1 1, 1 (1) : 2\n";
  FIS fis;
  ASSERT_TRUE(Load(fis, text));
  EXPECT_EQ(fis.andtype, PRODAND);
  EXPECT_EQ(fis.ortype, PROBOR);
  EXPECT_EQ(fis.systype, MAMDANI) << "no Type line";
  EXPECT_EQ(fis.rules[0].inputmfidx[1], -1);
  EXPECT_FLOAT_EQ(fis.rules[0].weight, 0.5f);
  EXPECT_EQ(fis.rules[1].rc_type, ORRULE);

  const float in[2] = {1.0f, 0.25f};  // a is fully "hi", b half
  float out = 0.0f;
  EXPECT_EQ(fis.FISRun(in, &out), 1);
  // smf [0 1] at 1 is 1, trimf at 0.25 is 0.5 so its complement is 0.5, and the product is 0.5;
  // the stored firing strength does not include the rule weight.
  EXPECT_NEAR(fis.rules[0].firestrength, 1.0f * (1.0f - 0.5f), 1e-6f) << "hi and not b, by product";
  // zmf [0 1] at 1 is 0, so the probabilistic or of 0 and 0.5 is 0.5.
  EXPECT_NEAR(fis.rules[1].firestrength, 0.0f + 0.5f - 0.0f, 1e-6f) << "lo or b, probabilistic";
  // Both rules fire 0.5 on mirrored triangles: the centroid is the middle.
  EXPECT_NEAR(out, 0.5f, 1e-3f);

  // With b = 0 the triangle gives 0 and its complement 1, so the first rule fires fully while the
  // second sees 0 or 0; only the right triangle remains, centred at 0.75.
  const float right[2] = {1.0f, 0.0f};  // only the first rule fires
  fis.FISRun(right, &out);
  EXPECT_NEAR(out, 0.75f, 0.01f);
}

TEST(FisMembership, FunctionsFollowTheirDefinitions) {
  struct Case {
    MEMFUNC type;
    // Each case has room for five parameters; those not written are zero, and all five are copied
    // into the function.
    float p[5];
    float x, expected;
    const char* what;
  };
  const float e = std::exp(-0.5f);
  // Traced values: gaussmf takes sigma then centre, so {2, 1} at 3 gives exp(-(2 * 2) / (2 * 4));
  // gauss2mf {1, 0, 2, 1} is 1 between its centres 0 and 1 and uses sigma 2 on the right; gbellmf
  // {2, 3, 1} at 3 gives 1 / (1 + 1) = 0.5; zmf and smf {0, 1} give 1 - 2 * 0.25^2 = 0.875 at 0.25
  // and 0.75; linear {1, 2} at 3 gives 1 * 3 + 2.
  const Case cases[] = {
      {TRIMF, {0, 0.5f, 1}, 0.0f, 0.0f, "triangle at its left foot"},
      {TRIMF, {0, 0.5f, 1}, 1.0f, 0.0f, "triangle at its right foot"},
      {TRIMF, {0, 0.5f, 1}, 0.5f, 1.0f, "triangle at its peak"},
      {TRIMF, {0, 0.5f, 1}, 0.25f, 0.5f, "triangle rising"},
      {TRAPMF, {0, 1, 2, 4}, 1.5f, 1.0f, "trapezoid top"},
      {TRAPMF, {0, 1, 2, 4}, 3.0f, 0.5f, "trapezoid falling"},
      {GAUSSMF, {2, 1}, 3.0f, e, "gaussian one sigma out"},
      {GAUSS2MF, {1, 0, 2, 1}, 0.5f, 1.0f, "two-sided gaussian plateau"},
      {GAUSS2MF, {1, 0, 2, 1}, 3.0f, e, "two-sided gaussian right"},
      {GBELLMF, {2, 3, 1}, 3.0f, 0.5f, "bell at c + a"},
      {SIGMF, {4, 1}, 1.0f, 0.5f, "sigmoid at its centre"},
      {DSIGMF, {5, 1, 5, 1}, 0.3f, 0.0f, "difference of equal sigmoids"},
      {PSIGMF, {5, 1, 5, 1}, 1.0f, 0.25f, "product of sigmoids at centre"},
      {ZMF, {0, 1}, 0.5f, 0.5f, "z at its middle"},
      {ZMF, {0, 1}, 0.25f, 0.875f, "z upper half"},
      {ZMF, {1, 0}, 0.4f, 1.0f, "z with a >= b: a step"},
      {SMF, {0, 1}, 0.75f, 0.875f, "s lower half"},
      {SMF, {0, 1}, 2.0f, 1.0f, "s beyond b"},
      {PIMF, {0, 1, 2, 3}, 1.5f, 1.0f, "pi plateau"},
      {CONSTANT, {0.3f}, 9.0f, 0.3f, "constant"},
      {LINEAR, {1, 2}, 3.0f, 7.0f, "linear"},
      {ATRIMF, {}, 0.5f, 0.0f, "no function"},
  };
  for (const auto& c : cases) {
    MemFunc mf;
    mf.SetMFType(c.type);
    std::copy(c.p, c.p + 5, mf.params);
    EXPECT_NEAR(mf.GetMembership(c.x), c.expected, 1e-6f) << c.what;
    // GetMembership also records its argument in input.
    EXPECT_EQ(mf.input, c.x) << c.what;
  }
  MemFunc unset;  // a triangle without its parameters computes nothing
  unset.params[1] = 0.5f;
  unset.params[2] = 1.0f;
  EXPECT_EQ(unset.GetMembership(0.5f), 0.0f);
}

TEST(FisIntegration, RulesAreExactForLowPolynomials) {
  // A linear output function x under a full firing makes the aggregate x.
  FIS fis;
  // The output triangle is replaced by a linear function, and the integrals below show that the
  // aggregate then equals x on [0, 1].
  ASSERT_TRUE(Load(fis, Edited("MF1='mid':'trimf',[0 0.5 1]\n\n[Rules]", "MF1='x':'linear',[0 1]\n\n[Rules]")));
  const float in = 0.5f;
  // The inference steps are taken by hand and output 0 is chosen, so the integrators can be called
  // on it directly.
  fis.SetInput(&in);
  fis.Fuzzify();
  fis.ApplyRule(0);
  fis.outputidx = 0;
  // WeightFunc integrates the aggregate, giving 1/2, and MomentFunc integrates x times it, giving
  // 1/3; Simpson with 10 intervals, Gauss with 3 points and Romberg with 4 levels all reach these
  // values within 1e-6.
  EXPECT_NEAR(fis.Simpson(10, 0, 1, &FIS::WeightFunc), 0.5f, 1e-6f);
  EXPECT_NEAR(fis.Simpson(10, 0, 1, &FIS::MomentFunc), 1.0f / 3, 1e-6f);
  EXPECT_NEAR(fis.Gauss(3, 0, 1, &FIS::MomentFunc), 1.0f / 3, 1e-6f);
  EXPECT_NEAR(fis.Romberg(4, 0, 1, &FIS::MomentFunc), 1.0f / 3, 1e-6f);
  // The centroid is the moment over the weight: (1/3) / (1/2) = 2/3.
  EXPECT_NEAR(fis.CentroidDefzy(0), 2.0f / 3, 1e-6f);
  EXPECT_EQ(fis.Simpson(0, 0, 1, &FIS::WeightFunc), 0.0f);
}

TEST(FisRestore, MalformedDescriptionsAreRefused) {
  struct Case {
    std::string text;
    const char* what;
  };
  // A comment line of 1030 characters, longer than the 1023 a line may hold.
  const std::string longLine = "% " + std::string(1030, 'x') + "\n";
  // The refused cases include zero rules, negative, spelled or missing counts, counts that outrun
  // the text, rule indices beyond an input's functions, connection 3, a missing weight or comma,
  // text after a rule, wrong parameter counts, commas inside brackets, an unclosed bracket, NumMFs
  // out of step with its functions, a reversed or one-number range, and a text cut at 200
  // characters.
  const Case cases[] = {
      {Edited("NumRules=1", "NumRules=0"), "no rules"},
      {Edited("NumInputs=1", "NumInputs=-1"), "negative count"},
      {Edited("NumInputs=1", "NumInputs=one"), "count in letters"},
      {Edited("NumInputs=1\n", ""), "count missing"},
      {Edited("NumInputs=1", "NumInputs=100000"), "more inputs than the text has lines"},
      {Edited("NumRules=1", "NumRules=2"), "a rule line missing"},
      {Edited("1, 1 (1) : 1", "[More]\n1, 1 (1) : 1"), "a label among the rules"},
      {Edited("1, 1 (1) : 1", "2, 1 (1) : 1"), "index of a function the input lacks"},
      {Edited("1, 1 (1) : 1", "1, 1 (1) : 3"), "unknown connection"},
      {Edited("1, 1 (1) : 1", "1, 1 : 1"), "weight missing"},
      {Edited("1, 1 (1) : 1", "1 1 (1) : 1"), "comma missing"},
      {Edited("1, 1 (1) : 1", "1, 1 (1) : 1 x"), "trailing text"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'trimf',[0 0.5]\n\n[Output1]"), "trimf with two parameters"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'tri',[0 0.5 1]\n\n[Output1]"), "unknown type"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'constant',[0.5]\n\n[Output1]"), "constant on an input"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'trimf',[0 0.5 1 2 3 4]\n\n[Output1]"), "six parameters"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'trimf',[0,0.5,1]\n\n[Output1]"), "commas between parameters"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'trimf',[0 0.5 1\n\n[Output1]"), "bracket not closed"},
      {Edited("'trimf',[0 0.5 1]\n\n[Output1]", "'trimf',[0 0.5 1]\nMF2='x':'trimf',[0 0.5 1]\n\n[Output1]"),
       "more functions than NumMFs"},
      {Edited("NumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]", "NumMFs=2\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]"),
       "fewer functions than NumMFs"},
      {Edited("NumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]", "MF1='mid':'trimf',[0 0.5 1]\nNumMFs=1\n\n[Output1]"),
       "a function before NumMFs"},
      {Edited("NumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]", "NumMFs=1\nNumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]"),
       "NumMFs twice"},
      {Edited("NumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]", "\n[Output1]"), "a section without functions"},
      {Edited("Range=[0 1]\nNumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]", "Range=[1 0]\nNumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]"),
       "range upside down"},
      {Edited("Range=[0 1]\nNumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]", "Range=[0]\nNumMFs=1\nMF1='mid':'trimf',[0 0.5 1]\n\n[Output1]"),
       "range of one number"},
      {Edited("\n[Rules]\n1, 1 (1) : 1\n", "\n"), "no rule section"},
      {std::string(kTriangle).substr(0, 200), "text cut short"},
      {Edited("Version=2.0\n", longLine), "a line over 1023 characters"},
  };
  const float in = 0.5f;
  for (const auto& c : cases) {
    FIS fis;
    // Each case starts from a loaded system, so the test sees whether a refusal clears what was
    // there.
    ASSERT_TRUE(Load(fis, kTriangle));
    EXPECT_FALSE(Load(fis, c.text)) << c.what;
    // A refusal after the first label leaves an empty system.
    EXPECT_TRUE(fis.fuzzyinputs.empty() && fis.fuzzyoutputs.empty() && fis.rules.empty()) << c.what;
    float out = -7.0f;
    // FISRun on the emptied system returns 0 and leaves the output at its marker.
    EXPECT_EQ(fis.FISRun(&in, &out), 0) << c.what;
    EXPECT_EQ(out, -7.0f) << c.what;
  }
}

TEST(FisRestore, TextWithoutLeadingLabelLeavesTheSystem) {
  FIS fis;
  ASSERT_TRUE(Load(fis, kTriangle));
  // Text that lacks the first label, empty text and a lone comment are refused with the earlier
  // system kept, its name and rule count unchanged.
  for (const std::string& text : {std::string("Name='x'\n") + kTriangle, std::string(), std::string("% only\n")}) {
    EXPECT_FALSE(Load(fis, text));
    EXPECT_EQ(fis.numrules, 1);
    EXPECT_EQ(fis.name, "tri");
  }
  // A path that names no file is refused the same way.
  EXPECT_FALSE(fis.RestoreFIS(testsupport::UniqueTempPath("no_such_fis").c_str()));
  EXPECT_EQ(fis.numrules, 1);
}

TEST(FisRestore, ReadsAFile) {
  const std::string path = testsupport::UniqueTempPath("triangle") + ".fis";
  // The file is opened in binary mode so the text is written byte for byte, with no line-end
  // translation.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(kTriangle, f);
  std::fclose(f);
  FIS fis;
  EXPECT_TRUE(fis.RestoreFIS(path.c_str()));
  EXPECT_EQ(fis.numoutputs, 1);
  std::remove(path.c_str());
}

}  // namespace
