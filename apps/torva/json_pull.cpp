/*
 * Reads JSON held in memory, value by value as the caller asks, keeping the place, the line number
 * and the start of the line as it goes. Numbers and texts without escapes are given as views into
 * the input, which must therefore outlive them; a text with an escape is decoded into storage of
 * its own. The first failure is kept as a message with line and column, and reading methods return
 * false from then on up through their callers. Skip passes over a whole value by driving the same
 * readers with its own stack of brackets.
 */
#include "json_pull.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/ansi_text.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {


// The bytes that end a plain run of a text: its closing quote, an escape, a control character.
constexpr std::array<bool, 256> kEndsPlainRun = [] {
  std::array<bool, 256> ends{};
  // Bytes from 0x80 up stay false, so the bytes of UTF-8 characters belong to plain runs.
  for (int c = 0; c < 0x20; ++c) ends[static_cast<std::size_t>(c)] = true;
  ends['"'] = ends['\\'] = true;
  return ends;
}();

// Names a byte for a message: a negative value is the end of the input, and bytes outside
// printable ASCII appear in hex, so a line feed reads "byte 0x0a".
std::string Shown(int c) {
  if (c < 0) return "the end of the file";
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[(c >> 4) & 0xF] + kHex[c & 0xF];
}

}  // namespace

// The text may start in the middle of a line of a larger file. With column 7 lineStart_ becomes
// -6, so offset 0 is reported as 0 + 6 + 1 = 7.
JsonPull::JsonPull(std::string_view text, std::uint64_t line, std::uint64_t column)
    : data_(text.data()), end_(text.size()), lineStart_(1 - static_cast<std::int64_t>(column)), line_(line) {}

// The first byte alone decides the kind; whether the rest of the value is well formed shows only
// when it is read.
const std::array<JsonKind, 256> JsonPull::kKinds = [] {
  std::array<JsonKind, 256> kinds{};
  kinds.fill(JsonKind::Bad);
  kinds['{'] = JsonKind::Object;
  kinds['['] = JsonKind::Array;
  kinds['"'] = JsonKind::String;
  kinds['t'] = kinds['f'] = JsonKind::Bool;
  kinds['n'] = JsonKind::Null;
  kinds['-'] = JsonKind::Number;
  for (int c = '0'; c <= '9'; ++c) kinds[static_cast<std::size_t>(c)] = JsonKind::Number;
  return kinds;
}();

// Keeps the line count that messages use. Line ends inside texts need no counting, since Unescape
// refuses them unescaped.
void JsonPull::SkipSpaceRun() {
  // On a copy of the place, which the compiler keeps in a register: the text is read a byte at a
  // time, and bytes may be anything in memory, the place included, for all it knows.
  std::size_t pos = pos_;
  for (; pos < end_; ++pos) {
    const char c = data_[pos];
    if (c == '\n') {
      ++line_;
      lineStart_ = static_cast<std::int64_t>(pos + 1);
    } else if (c != ' ' && c != '\t' && c != '\r') {
      break;
    }
  }
  pos_ = pos;
}

// Returns false in every case, so callers can return its result directly. The first message stays,
// because later failures tend to follow from it; the column counts bytes, not characters.
bool JsonPull::Fail(const std::string& why) {
  if (Failed()) return false;
  const std::int64_t column = static_cast<std::int64_t>(pos_) - lineStart_ + 1;
  error_ = "line " + std::to_string(line_) + ", column " + std::to_string(column) + ": " + why;
  return false;
}

bool JsonPull::Unexpected(const char* what) {
  return Fail(std::string("expected ") + what + ", found " + Shown(PeekChar()));
}

bool JsonPull::EndsInside(char close, bool opening) {
  if (opening) return Fail("the file ends inside a " + std::string(close == ']' ? "list" : "object"));
  return Fail(std::string("expected ',' or '") + close + "', found " + Shown(PeekChar()));
}

// The quote is tested before String does so, to let the message speak of a key.
bool JsonPull::Key(JsonString& key) {
  SkipSpace();
  if (PeekChar() != '"') return Fail("expected a key in quotes, found " + Shown(PeekChar()));
  return String(key) && Expect(':', "':'");
}

bool JsonPull::Hex4(unsigned& code) {
  code = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = GetChar();
    code <<= 4;
    if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
    else return Fail("\\u must be followed by four hexadecimal digits");
  }
  return true;
}

// Returns the offset of the first byte that ends the run, or end_ if none does, and leaves pos_
// where it is.
std::size_t JsonPull::PlainRunEnd() const {
  std::size_t run = pos_;
#if defined(__SSE2__)
  // Sixteen bytes at a time while they are there: most texts of a design end within the first.
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), lastControl = _mm_set1_epi8(0x1F);
  // The condition keeps each load within the text; the last bytes, fewer than 16, are left to the
  // table loop below.
  for (; end_ - run >= 16; run += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data_ + run));
    // A byte is a control character where its unsigned minimum with 0x1F is itself.
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                      _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes));
    // Bit i of the mask stands for byte i, so the lowest set bit is the first ending byte: a mask
    // of binary 101000 gives run + 3.
    if (const int mask = _mm_movemask_epi8(ends); mask != 0)
      return run + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  while (run < end_ && !kEndsPlainRun[static_cast<unsigned char>(data_[run])]) ++run;
  return run;
}

bool JsonPull::String(JsonString& text) {
  text.escaped_ = false;
  if (!Expect('"', "'\"'")) return false;
  const std::size_t start = pos_;
  pos_ = PlainRunEnd();
  if (pos_ < end_ && data_[pos_] == '"') {
    text.plain_ = std::string_view(data_ + start, pos_ - start);
    ++pos_;
    return true;
  }
  // An escape (or a fault) follows: the text is decoded from here on into a copy of its own.
  text.escaped_ = true;
  // Replaces what an earlier text left in decoded_, so one JsonString can serve many reads.
  text.decoded_.assign(data_ + start, pos_ - start);
  return Unescape(text.decoded_);
}

// Expects pos_ inside the text and appends to what is already there, taking a plain run and then
// one escape in turn until the closing quote.
bool JsonPull::Unescape(std::string& text) {
  for (;;) {
    if (pos_ == end_) return Fail("the file ends inside a text");
    const std::size_t run = PlainRunEnd();
    text.append(data_ + pos_, run - pos_);
    pos_ = run;
    // No quote was found before the input ran out; the check at the top of the loop reports it.
    if (pos_ == end_) continue;
    const int c = GetChar();
    if (c == '"') return true;
    if (c < 0x20) {
      // Steps back so that the column names the control character itself. Past this check c can
      // only be a backslash, as nothing else ends a plain run.
      --pos_;
      return Fail("a control character inside a text must be written as an escape");
    }
    const int e = GetChar();
    switch (e) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case '/': text += '/'; break;
      case 'b': text += '\b'; break;
      case 'f': text += '\f'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'u': {
        unsigned code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xD800 && code < 0xDC00) {
          unsigned low = 0;
          // The tests run left to right, each consuming input. If Hex4 fails, its own message
          // stands, since Fail keeps the first.
          if (GetChar() != '\\' || GetChar() != 'u' || !Hex4(low) || low < 0xDC00 || low >= 0xE000)
            return Fail("a \\u escape of a high surrogate must be followed by one of a low surrogate");
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
          return Fail("a \\u escape of a low surrogate stands alone");
        }
        AppendUtf8(text, code);
        break;
      }
      default: return Fail("unknown escape \\" + (e < 0 ? std::string() : std::string(1, static_cast<char>(e))));
    }
  }
}

// Text holds the number as written. A fraction or exponent clears Integer even for 1.0 or 1e3, and
// Value is then not set; a whole number too large for 64 signed bits still succeeds, with Fits
// false.
bool JsonPull::Number(JsonNumber& number) {
  number = JsonNumber{};
  SkipSpace();
  const std::size_t start = pos_;
  const auto digit = [&] { const int c = PeekChar(); return c >= '0' && c <= '9'; };
  // Whole numbers are read with their overflow seen, never wrapped.
  std::uint64_t magnitude = 0;
  bool overflow = false;
  const auto digits = [&] {
    for (; digit(); ++pos_) {
      const auto d = static_cast<std::uint64_t>(data_[pos_] - '0');
      // Tested before multiplying: after 1844674407370955161 a digit 5 still fits, while a 6
      // overflows. The flag stays set, so a wrapped magnitude is not used.
      if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
      magnitude = magnitude * 10 + d;
    }
  };
  const bool negative = PeekChar() == '-';
  if (negative) ++pos_;
  if (!digit()) return Fail("expected a digit, found " + Shown(PeekChar()));
  // A leading zero stands alone: of 01 only the 0 is taken, and the 1 is left for the next read.
  if (PeekChar() == '0') ++pos_;
  else digits();
  number.Integer = true;
  if (PeekChar() == '.') {
    number.Integer = false;
    ++pos_;
    if (!digit()) return Fail("expected a digit after '.', found " + Shown(PeekChar()));
    while (digit()) ++pos_;
  }
  if (PeekChar() == 'e' || PeekChar() == 'E') {
    number.Integer = false;
    ++pos_;
    if (PeekChar() == '+' || PeekChar() == '-') ++pos_;
    if (!digit()) return Fail("expected a digit in the exponent, found " + Shown(PeekChar()));
    while (digit()) ++pos_;
  }
  number.Text = std::string_view(data_ + start, pos_ - start);
  if (!number.Integer) return true;
  // The negative range reaches one further: -9223372036854775808 fits, 9223372036854775808 does
  // not. Negating while still unsigned keeps that lowest value free of signed overflow.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  number.Fits = !overflow && magnitude <= limit;
  if (number.Fits)
    number.Value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool JsonPull::Literal(std::string_view word) {
  for (const char c : word)
    if (GetChar() != static_cast<unsigned char>(c)) return Fail("expected true, false or null");
  return true;
}

bool JsonPull::Bool(bool& value) {
  SkipSpace();
  // Any start other than t is compared with "false", so a wrong word fails in Literal.
  value = PeekChar() == 't';
  return Literal(value ? "true" : "false");
}

// Each round of the loop reads one value or closes one bracket. For {"a":[1]} the stack grows to }
// and ], then empties again, which ends the value. If shown is given, it receives a short form of
// the outermost value only, brackets as {...} or [...].
bool JsonPull::Skip(std::string* shown) {
  JsonString text;
  JsonNumber number;
  bool firstValue = true;
  // The brackets still open stand on a stack, never on the call stack; a member's value is read
  // where the loop finds it.
  std::vector<char> closers;
  for (;;) {
    // More returns false both at the closing bracket and on a failure; Failed tells them apart.
    if (!closers.empty() && !More(closers.back())) {
      if (Failed()) return false;
      closers.pop_back();
      if (closers.empty()) return true;
      continue;
    }
    if (!closers.empty() && closers.back() == '}' && !Key(text)) return false;
    const JsonKind kind = Peek();
    switch (kind) {
      case JsonKind::Object:
      case JsonKind::Array:
        // Tested before the push, so exactly kDeepestJson open brackets are still accepted.
        if (static_cast<int>(closers.size()) >= kDeepestJson)
          return Fail("the values nest deeper than " + std::to_string(kDeepestJson) + " levels");
        if (firstValue && shown) *shown = kind == JsonKind::Object ? "{...}" : "[...]";
        closers.push_back(kind == JsonKind::Object ? '}' : ']');
        if (!Enter(kind == JsonKind::Object ? '{' : '[')) return false;
        break;
      case JsonKind::String:
        if (!String(text)) return false;
        if (firstValue && shown) *shown = "\"" + PrintableUtf8(text.View()) + "\"";
        break;
      case JsonKind::Number:
        if (!Number(number)) return false;
        if (firstValue && shown) *shown = std::string(number.Text);
        break;
      case JsonKind::Bool: {
        bool value = false;
        if (!Bool(value)) return false;
        if (firstValue && shown) *shown = value ? "true" : "false";
        break;
      }
      case JsonKind::Null:
        if (!Literal("null")) return false;
        if (firstValue && shown) *shown = "null";
        break;
      case JsonKind::End: return Fail("the file ends where a value was expected");
      case JsonKind::Bad: return Failed() ? false : Fail("expected a value, found " + Shown(PeekChar()));
    }
    firstValue = false;
    if (closers.empty()) return true;
  }
}

// False after a failure too, so true means that only white space was left and nothing went wrong.
bool JsonPull::AtEnd() {
  if (Failed()) return false;
  SkipSpace();
  return PeekChar() < 0 && !Failed();
}

}  // namespace torva::cli
