#include "json_pull.h"

#include <array>

#include "text/ansi_text.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {


// The bytes that end a plain run of a text: its closing quote, an escape, a control character.
constexpr std::array<bool, 256> kEndsPlainRun = [] {
  std::array<bool, 256> ends{};
  for (int c = 0; c < 0x20; ++c) ends[static_cast<std::size_t>(c)] = true;
  ends['"'] = ends['\\'] = true;
  return ends;
}();

std::string Shown(int c) {
  if (c < 0) return "the end of the file";
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[(c >> 4) & 0xF] + kHex[c & 0xF];
}

}  // namespace

JsonPull::JsonPull(std::string_view text, std::uint64_t line, std::uint64_t column)
    : data_(text.data()), end_(text.size()), lineStart_(1 - static_cast<std::int64_t>(column)), line_(line) {}

void JsonPull::SkipSpace() {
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

bool JsonPull::Fail(const std::string& why) {
  if (Failed()) return false;
  const std::int64_t column = static_cast<std::int64_t>(pos_) - lineStart_ + 1;
  error_ = "line " + std::to_string(line_) + ", column " + std::to_string(column) + ": " + why;
  return false;
}

bool JsonPull::Expect(char c, const char* what) {
  SkipSpace();
  const int got = PeekChar();
  if (got != static_cast<unsigned char>(c)) return Fail(std::string("expected ") + what + ", found " + Shown(got));
  ++pos_;
  return true;
}

JsonKind JsonPull::Peek() {
  if (Failed()) return JsonKind::Bad;
  SkipSpace();
  switch (PeekChar()) {
    case -1: return Failed() ? JsonKind::Bad : JsonKind::End;
    case '{': return JsonKind::Object;
    case '[': return JsonKind::Array;
    case '"': return JsonKind::String;
    case 't':
    case 'f': return JsonKind::Bool;
    case 'n': return JsonKind::Null;
    case '-':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      return JsonKind::Number;
    default: return JsonKind::Bad;
  }
}

bool JsonPull::Enter(char open) {
  justEntered_ = true;
  return !Failed() && Expect(open, open == '[' ? "'['" : "'{'");
}

bool JsonPull::More(char close) {
  if (Failed()) return false;
  // Just after the opening bracket a member follows unless the bracket closes at once.
  const bool opening = justEntered_;
  justEntered_ = false;
  SkipSpace();
  const int c = PeekChar();
  if (c == static_cast<unsigned char>(close)) {
    ++pos_;
    return false;
  }
  if (opening) return c >= 0 || Fail("the file ends inside a " + std::string(close == ']' ? "list" : "object"));
  if (c == ',') {
    ++pos_;
    return true;
  }
  return Fail(std::string("expected ',' or '") + close + "', found " + Shown(c));
}

bool JsonPull::Key(std::string& key) {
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

bool JsonPull::String(std::string& text) {
  text.clear();
  if (!Expect('"', "'\"'")) return false;
  for (;;) {
    if (pos_ == end_) return Fail("the file ends inside a text");
    // The plain run up to the next quote, backslash or control character, copied at once.
    std::size_t run = pos_;
    while (run < end_ && !kEndsPlainRun[static_cast<unsigned char>(data_[run])]) ++run;
    text.append(data_ + pos_, run - pos_);
    pos_ = run;
    if (pos_ == end_) continue;
    const int c = GetChar();
    if (c == '"') return true;
    if (c < 0x20) {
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

bool JsonPull::Number(JsonNumber& number) {
  number = JsonNumber{};
  SkipSpace();
  const auto take = [&] { number.Text += static_cast<char>(GetChar()); };
  const auto digit = [&] { const int c = PeekChar(); return c >= '0' && c <= '9'; };
  if (PeekChar() == '-') take();
  if (!digit()) return Fail("expected a digit, found " + Shown(PeekChar()));
  if (PeekChar() == '0') take();
  else while (digit()) take();
  number.Integer = true;
  if (PeekChar() == '.') {
    number.Integer = false;
    take();
    if (!digit()) return Fail("expected a digit after '.', found " + Shown(PeekChar()));
    while (digit()) take();
  }
  if (PeekChar() == 'e' || PeekChar() == 'E') {
    number.Integer = false;
    take();
    if (PeekChar() == '+' || PeekChar() == '-') take();
    if (!digit()) return Fail("expected a digit in the exponent, found " + Shown(PeekChar()));
    while (digit()) take();
  }
  if (!number.Integer) return true;
  // Whole numbers are read with their overflow seen, never wrapped.
  const bool negative = number.Text[0] == '-';
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (std::size_t i = negative ? 1 : 0; i < number.Text.size(); ++i) {
    const auto d = static_cast<std::uint64_t>(number.Text[i] - '0');
    if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
    magnitude = magnitude * 10 + d;
  }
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
  value = PeekChar() == 't';
  return Literal(value ? "true" : "false");
}

bool JsonPull::Skip(std::string* shown) {
  std::string text;
  JsonNumber number;
  bool firstValue = true;
  // The brackets still open stand on a stack, never on the call stack; a member's value is read
  // where the loop finds it.
  std::vector<char> closers;
  for (;;) {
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
        if (static_cast<int>(closers.size()) >= kDeepestJson)
          return Fail("the values nest deeper than " + std::to_string(kDeepestJson) + " levels");
        if (firstValue && shown) *shown = kind == JsonKind::Object ? "{...}" : "[...]";
        closers.push_back(kind == JsonKind::Object ? '}' : ']');
        if (!Enter(kind == JsonKind::Object ? '{' : '[')) return false;
        break;
      case JsonKind::String:
        if (!String(text)) return false;
        if (firstValue && shown) *shown = "\"" + PrintableUtf8(text) + "\"";
        break;
      case JsonKind::Number:
        if (!Number(number)) return false;
        if (firstValue && shown) *shown = number.Text;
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

bool JsonPull::AtEnd() {
  if (Failed()) return false;
  SkipSpace();
  return PeekChar() < 0 && !Failed();
}

}  // namespace torva::cli
