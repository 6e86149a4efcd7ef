#pragma once
// A small pull reader of JSON text held in memory (one member of an array of designs at a time):
// the caller asks for the value it expects next (an object's keys, an array's members, a string, a
// number). It builds no tree and never recurses: values it is asked to skip are skipped with a
// counter, and nesting deeper than any design is refused.
// After the first syntax error every call fails and Error() says where and why.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace torva::cli {

// Designs nest four deep (array, design, list, item); anything much deeper is no design.
inline constexpr int kDeepestJson = 64;

enum class JsonKind { Object, Array, String, Number, Bool, Null, End, Bad };

// Strings and numbers are handed out as views of the reader's text, valid as long as that text
// is: a design is read where it stands, and nothing is copied but the texts that hold escapes.
struct JsonNumber {
  std::string_view Text;  // as written
  bool Integer = false;   // no fraction and no exponent
  bool Fits = false;      // an integer within 64-bit signed range
  std::int64_t Value = 0;
};

// A string's content: the bytes of the text where it holds no escape, else its decoded copy.
class JsonString {
 public:
  std::string_view View() const { return escaped_ ? std::string_view(decoded_) : plain_; }

 private:
  friend class JsonPull;
  std::string_view plain_;
  std::string decoded_;
  bool escaped_ = false;
};

class JsonPull {
 public:
  // Over text held in memory, which starts at that line and column of its file.
  explicit JsonPull(std::string_view text, std::uint64_t line = 1, std::uint64_t column = 1);

  // The kind of the next value (after white space): End when the input is over, Bad otherwise.
  JsonKind Peek() {
    if (Failed()) return JsonKind::Bad;
    SkipSpace();
    if (pos_ == end_) return JsonKind::End;
    return kKinds[static_cast<unsigned char>(data_[pos_])];
  }
  // Takes the '[' or '{' that opens the next value.
  bool Enter(char open) {
    justEntered_ = true;
    return !Failed() && Expect(open, open == '[' ? "'['" : "'{'");
  }
  // Inside an array or object: true when a member follows (its comma taken), false when the
  // closing bracket was taken or on an error.
  bool More(char close) {
    if (Failed()) return false;
    // Just after the opening bracket a member follows unless the bracket closes at once.
    const bool opening = justEntered_;
    justEntered_ = false;
    SkipSpace();
    if (pos_ == end_) return EndsInside(close, opening);
    const char c = data_[pos_];
    if (c == close) {
      ++pos_;
      return false;
    }
    if (opening) return true;
    if (c != ',') return EndsInside(close, opening);
    ++pos_;
    return true;
  }
  // An object's key and its colon.
  bool Key(JsonString& key);
  // Takes the next key and its colon when the key is `word` written without escapes, else takes
  // nothing, so that Key reads it. False also on a fault after the key (Failed tells).
  bool KeyIs(std::string_view word) {
    if (Failed()) return false;
    SkipSpace();
    const std::size_t close = pos_ + 1 + word.size();
    if (close >= end_ || data_[pos_] != '"' || data_[close] != '"' ||
        std::memcmp(data_ + pos_ + 1, word.data(), word.size()) != 0)
      return false;
    pos_ = close + 1;
    return Expect(':', "':'");
  }
  bool String(JsonString& text);
  bool Number(JsonNumber& number);
  bool Bool(bool& value);
  // Skips one value of any kind; `shown` (if given) gets a short form of it for messages: a
  // string or number as written, "{...}" and "[...]" for objects and arrays.
  bool Skip(std::string* shown = nullptr);
  // True when nothing but white space is left.
  bool AtEnd();

  bool Failed() const { return !error_.empty(); }
  // "line 3, column 7: ..." for a syntax error.
  const std::string& Error() const { return error_; }

 private:
  int PeekChar() {
    if (pos_ == end_) return -1;
    return static_cast<unsigned char>(data_[pos_]);
  }
  int GetChar() {
    const int c = PeekChar();
    if (c >= 0) ++pos_;
    return c;
  }
  // The kinds of value by their first byte.
  static const std::array<JsonKind, 256> kKinds;

  // Most values follow their comma or colon at once, or after one blank; the rest goes through
  // the loop.
  void SkipSpace() {
    if (pos_ < end_ && data_[pos_] == ' ') ++pos_;
    if (pos_ < end_ && static_cast<unsigned char>(data_[pos_]) > ' ') return;
    SkipSpaceRun();
  }
  void SkipSpaceRun();
  bool Expect(char c, const char* what) {
    SkipSpace();
    if (pos_ < end_ && data_[pos_] == c) {
      ++pos_;
      return true;
    }
    return Unexpected(what);
  }
  bool Unexpected(const char* what);
  // The fault of an array or object that neither closes nor goes on with a comma.
  bool EndsInside(char close, bool opening);
  bool Literal(std::string_view word);
  bool Fail(const std::string& why);
  bool Hex4(unsigned& code);
  // The plain bytes from the current place up to the next quote, backslash or control character.
  std::size_t PlainRunEnd() const;
  // The rest of a string from its first escape on, decoded into `text`.
  bool Unescape(std::string& text);

  const char* data_ = nullptr;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t lineStart_ = 0;   // offset of the current line's first byte (before data_ on the first line)
  std::uint64_t line_ = 1;
  bool justEntered_ = false;  // Enter took a bracket that no More has looked behind yet
  std::string error_;
};

}  // namespace torva::cli
