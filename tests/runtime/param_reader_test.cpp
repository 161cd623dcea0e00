/*
 * Tests ParamReader against the fixture's own table, which SetUp registers with AddItem and binds
 * to int, float, char buffer and bool fields. Each case feeds text to ParseOptions, a
 * parenthesised list, or to ParseItem, one name and its value, then checks the bound fields.
 * Unknown names are skipped, and a duplicated name reaches only its first row. Refused or
 * unparsable values leave a field as it was, and strings are read as one word cut to the buffer.
 */
#include "runtime/param_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A small table of its own, so the cases do not depend on the parameter
// classes.
class Reader : public ::testing::Test {
 protected:
  void SetUp() override {
    reader_.AddItem(MakeOption("count", &count_, V_INT));
    reader_.AddItem(MakeOption("rate", &rate_, V_FLOAT));
    // sizeof name_ is 8, so a value keeps at most 7 characters plus the terminator: "abcdefghijkl"
    // becomes "abcdefg".
    reader_.AddItem(MakeOption("name", name_, V_STRING, sizeof name_));
    reader_.AddItem(MakeOption("flag", &flag_, V_ONOFF));
    // The same name again: the first row is the one found.
    reader_.AddItem(MakeOption("flag", &other_, V_BOOL));
    // The check gets the value as a double, so -2 fails v > 0 and positive_ keeps 3.
    reader_.AddItem(MakeOption("positive", &positive_, V_INT, 0, [](double v) { return v > 0; }));
  }

  ParamReader reader_;
  int count_ = 1;
  float rate_ = 0.5f;
  char name_[8] = "start";
  bool flag_ = false;
  bool other_ = false;
  int positive_ = 3;
};

TEST_F(Reader, ParenthesisedItemsAsTheServerSendsThem) {
  reader_.ParseOptions(
      "(server_param (count 12)(unknown 4)(rate 0.25)(name \"./x\")(flag 1)(positive -2))");
  EXPECT_EQ(count_, 12);
  EXPECT_FLOAT_EQ(rate_, 0.25f);
  EXPECT_STREQ(name_, "./x");
  EXPECT_TRUE(flag_);
  EXPECT_FALSE(other_) << "the second row of a name is never reached";
  EXPECT_EQ(positive_, 3) << "a refused value keeps the previous one";
  EXPECT_STREQ(reader_.FirstRefusal(), "") << "the server's values are no options to name";
}

TEST_F(Reader, ValuesThatAreNoNumberLeaveTheTarget) {
  struct Case {
    const char* item;
    const char* what;
  };
  const Case cases[] = {
      {"count abc", "a word"},
      {"count", "nothing"},
      {"count 99999999999", "past the int range"},
      {"rate nan", "not a number"},
      {"rate inf", "infinite"},
      {"rate 1e999", "out of range"},
  };
  // All six items go to the same fixture, so count_ and rate_ must still hold their SetUp values
  // afterwards.
  for (const Case& c : cases) reader_.ParseItem(c.item);
  EXPECT_EQ(count_, 1);
  EXPECT_FLOAT_EQ(rate_, 0.5f);
}

TEST_F(Reader, WordsAndNames) {
  reader_.ParseItem("name \"a long name indeed\"");
  EXPECT_STREQ(name_, "a") << "a word ends at a blank";
  reader_.ParseItem("name abcdefghijkl)");
  EXPECT_STREQ(name_, "abcdefg") << "cut to the capacity";
  reader_.ParseItem("name \"\")");
  EXPECT_STREQ(name_, "") << "an empty quoted string";
  reader_.ParseItem("flag no");
  EXPECT_FALSE(flag_);
  reader_.ParseItem("flag yes");
  EXPECT_TRUE(flag_);
}

TEST_F(Reader, ReadStringStopsWhereTheWordEnds) {
  const char* text = "  \"word\")rest";
  const char* cursor = text;
  char word[16];
  ParamReader::ReadString(&cursor, word, sizeof word);
  EXPECT_STREQ(word, "word");
  // The closing quote is left under the cursor, not consumed.
  EXPECT_EQ(*cursor, '"');
}

}  // namespace
