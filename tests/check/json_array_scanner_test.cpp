// Finding the members of an array of designs: read from a file in pieces of any size, or from text
// in memory, the scanner gives each member whole, where it starts, and keeps the members of one
// call where they are through the next; brackets and quotes inside strings, escapes and line ends
// anywhere change nothing of that.
#include "json_array_scanner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace torva::testing {
namespace {

struct Expected {
  std::string Text;
  std::uint64_t Line = 1, Column = 1;
};

// A member of random shape: objects and arrays nested a few deep, holding strings with brackets,
// quotes, backslashes and escapes, numbers and words, with line ends and blanks between them; now
// and then a member that is a bare string or number. Long strings cross the 64-byte blocks the
// scanner looks at.
class MemberMaker {
 public:
  explicit MemberMaker(unsigned seed) : random_(seed) {}

  std::string Member() {
    if (Chance(10)) return Chance(2) ? String() : std::to_string(random_() % 100000);
    return Value(0);
  }
  std::string Space() {
    static const char* const kSpaces[] = {"", " ", "\n", "\n  ", "\t", "\r\n", "    "};
    return kSpaces[random_() % std::size(kSpaces)];
  }

 private:
  bool Chance(unsigned oneIn) { return random_() % oneIn == 0; }

  std::string String() {
    static const char* const kPieces[] = {"a", "Medium Laser", "[", "]", "{", "}", "\\\"", "\\\\", "\\n",
                                          "\\u00e9", ",", ":", " ", "\\\\\\\"", "x\\\\"};
    std::string text = "\"";
    const int pieces = Chance(5) ? 40 + static_cast<int>(random_() % 60) : static_cast<int>(random_() % 8);
    for (int i = 0; i < pieces; ++i) text += kPieces[random_() % std::size(kPieces)];
    return text + "\"";
  }

  std::string Value(int depth) {
    const unsigned kind = depth >= 4 ? 2 + random_() % 2 : random_() % 4;
    if (kind == 0 || depth == 0) {
      std::string text = "{";
      const int members = static_cast<int>(random_() % 6);
      for (int i = 0; i < members; ++i)
        text += (i > 0 ? "," : "") + Space() + String() + ":" + Space() + Value(depth + 1);
      return text + Space() + "}";
    }
    if (kind == 1) {
      std::string text = "[";
      const int members = static_cast<int>(random_() % 5);
      for (int i = 0; i < members; ++i) text += (i > 0 ? ", " : "") + Space() + Value(depth + 1);
      return text + Space() + "]";
    }
    if (kind == 2) return String();
    return Chance(2) ? "true" : std::to_string(random_() % 1000);
  }

  std::mt19937 random_;
};

// The text of an array of members, with where each member starts.
std::string ArrayOf(MemberMaker& maker, int count, std::vector<Expected>& expected) {
  std::string text = " \n[";
  for (int i = 0; i < count; ++i) {
    text += (i > 0 ? "," : "") + maker.Space();
    const std::size_t lineStart = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    Expected member;
    member.Text = maker.Member();
    member.Line = 1 + static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    member.Column = text.size() - lineStart + 1;
    expected.push_back(member);
    text += member.Text;
  }
  return text + maker.Space() + "]\n";
}

// Every member of the scan, checked against the expected ones; each call's members are checked
// again after the next call, which must have left them where they were.
void ExpectMembers(cli::JsonArrayScanner& scanner, const std::vector<Expected>& expected, const std::string& how) {
  std::vector<cli::JsonArrayScanner::Member> members, before;
  std::size_t next = 0, beforeFrom = 0;
  while (scanner.Next(members)) {
    for (std::size_t i = 0; i < before.size(); ++i)
      ASSERT_EQ(before[i].Text, expected[beforeFrom + i].Text) << how << ": member " << beforeFrom + i << " moved";
    for (const cli::JsonArrayScanner::Member& member : members) {
      ASSERT_LT(next, expected.size()) << how;
      EXPECT_EQ(member.Text, expected[next].Text) << how << ": member " << next;
      EXPECT_EQ(member.Line, expected[next].Line) << how << ": member " << next;
      EXPECT_EQ(member.Column, expected[next].Column) << how << ": member " << next;
      ++next;
    }
    before = members;
    beforeFrom = next - members.size();
  }
  EXPECT_FALSE(scanner.Failed()) << how << ": " << scanner.Error();
  EXPECT_EQ(next, expected.size()) << how;
}

TEST(JsonArrayScanner, FindsEveryMemberWhateverThePiecesTheFileIsReadIn) {
  TempFolder folder;
  for (const unsigned seed : {1u, 2u, 3u}) {
    MemberMaker maker(seed);
    std::vector<Expected> expected;
    const std::string text = ArrayOf(maker, 400, expected);
    cli::JsonArrayScanner inMemory(text);
    ExpectMembers(inMemory, expected, "in memory");
    const auto path = folder / "members.json";
    std::ofstream(path, std::ios::binary) << text;
    // Pieces smaller than a member make the buffers grow; pieces of a few members hand them out a
    // few at a time.
    for (const std::size_t piece : {1ul, 7ul, 64ul, 100ul, 1000ul, 4096ul, cli::JsonArrayScanner::kPieceSize}) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      cli::JsonArrayScanner scanner(fd, piece);
      ExpectMembers(scanner, expected, "seed " + std::to_string(seed) + ", pieces of " + std::to_string(piece));
      ::close(fd);
    }
  }
}

// The scanner looks at a member 64 bytes at a time from its start: an escape that ends one such
// step, and strings and brackets that run over one, are followed all the same.
TEST(JsonArrayScanner, EscapesAndStringsAcrossItsStepsOfSixtyFourBytes) {
  const std::string a61(61, 'a'), b70(70, 'b');
  for (const std::string& member : {
           "[\"" + a61 + "\\\"" + b70 + "]\"]",        // the escaped quote opens the second step
           "[\"" + a61 + "\\\\\", \"" + b70 + "\"]",  // an escaped backslash ends the first one
           "{\"k\": [\"" + std::string(56, '[') + "\", {}, [" + b70 + "\"]\"]]}",
       }) {
    const std::string text = "[" + member + ", 1]";
    cli::JsonArrayScanner scanner(text);
    std::vector<cli::JsonArrayScanner::Member> members;
    ASSERT_TRUE(scanner.Next(members)) << member << "\n" << scanner.Error();
    ASSERT_EQ(members.size(), 2u) << member;
    EXPECT_EQ(members[0].Text, member);
    EXPECT_EQ(members[1].Text, "1");
  }
}

TEST(JsonArrayScanner, RefusesWhatMakesTheArrayNoJson) {
  struct Case {
    std::string Text;
    std::string Error;
  };
  const std::string deep = "[" + std::string(40, ' ') + "\n  " + std::string(80, '[');
  // A line end inside the member, in the same block of 64 bytes as the bracket too many.
  const std::string deepOverALine = "[" + std::string(64, '[') + "\n" + std::string(70, '[');
  for (const Case& c : {
           Case{"[{} {}]", "line 1, column 5: expected ',' or ']' between designs, found '{'"},
           Case{"[{}] x", "line 1, column 6: more follows the array of designs"},
           Case{"[{\"a\": \"]\"", "the file ends inside a design"},
           Case{deep, "line 2, column 67: the values nest deeper than 64 levels"},
           Case{deepOverALine, "line 2, column 1: the values nest deeper than 64 levels"},
       }) {
    cli::JsonArrayScanner scanner(c.Text);
    std::vector<cli::JsonArrayScanner::Member> members;
    while (scanner.Next(members)) {
    }
    EXPECT_NE(scanner.Error().find(c.Error), std::string::npos) << c.Text << "\n" << scanner.Error();
  }
}

}  // namespace
}  // namespace torva::testing
