/*
 * Turns JSON text into a Value tree and a Value tree back into text. Decode raises the success
 * flag and hands a cursor to the Reader, whose methods share it by reference: they peek with
 * LookAhead, then consume, and nested objects and arrays recurse through ParseValue with a rising
 * depth. A failure clears the flag, and the callers that check it unwind at once. Encode runs the
 * Writer, which appends to one buffer and recurses through SerializeValue; a false result makes
 * Encode drop the partial text.
 */
#include "core/json/json_codec.h"

#include "core/utils/text_encoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ZRCore::Json::Codec {
namespace {

// Units that may occur anywhere in a number. They are gathered without regard to order, so "1-2"
// is taken as one text and then refused by ParseWhole.
constexpr std::string_view NUMBER_UNITS = "0123456789+-.eE";

bool IsWhitespace(char unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
}

// Needs four units from index on, which the callers check first. A stop before the fourth digit
// counts as failure, so "12G4" does not pass as 0x12.
bool ReadHex(std::string_view text, std::size_t index, std::uint32_t& value)
{
    const char* begin = text.data() + index;
    const auto [end, error] = std::from_chars(begin, begin + 4, value, 16);
    return error == std::errc() && end == begin + 4;
}

// from_chars is content with a valid prefix, so the end is compared too: "12e5" as an integer
// stops at the "e" and fails. Empty text, a leading "+" and a value out of the type's range fail
// as well.
template <class Number>
bool ParseWhole(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

/// Whether the text holds an exponent with a sign, as the writer makes for very small and very large numbers.
bool HasSignedExponent(std::string_view text)
{
    // Written as i + 1 < size because size() - 1 would wrap round for an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if ((text[i] == 'e' || text[i] == 'E') && (text[i + 1] == '+' || text[i + 1] == '-')) {
            return true;
        }
    }
    return false;
}

// Recursive descent over a view, so the text must outlive the reader. The methods only ever clear
// the success flag; it has to be true on entry.
class Reader {
public:
    Reader(std::string_view text, Dialect dialect) : m_text(text), m_dialect(dialect) {}

    // Peeks at the next token without moving the cursor, so that the method chosen meets the same
    // token again. Depth counts the containers around the value: a top-level array runs at depth
    // 1, 512 nested arrays pass and the 513th fails.
    Value ParseValue(std::size_t& index, bool& success, int depth)
    {
        switch (LookAhead(index)) {
        case TOKEN_STRING: {
            std::string text = ParseString(index, success);
            return success ? Value(std::move(text)) : Value();
        }
        case TOKEN_NUMBER:
            return ParseNumber(index, success);
        case TOKEN_CURLY_OPEN:
            return ParseObject(index, success, depth + 1);
        case TOKEN_SQUARED_OPEN:
            return ParseArray(index, success, depth + 1);
        case TOKEN_TRUE:
            NextToken(index);
            return true;
        case TOKEN_FALSE:
            NextToken(index);
            return false;
        case TOKEN_NULL:
            NextToken(index);
            return nullptr;
        default:
            // Closing brackets, commas and colons end up here too, so {"a":} fails for want of a
            // value.
            success = false;
            return nullptr;
        }
    }

private:
    // Commas are skipped wherever an entry could start, so leading, doubled, trailing and absent
    // commas are all accepted: {,"a":1 "b":2,} gives two entries.
    Value ParseObject(std::size_t& index, bool& success, int depth)
    {
        if (depth > MAX_DEPTH) {
            success = false;
            return nullptr;
        }
        Table table;
        NextToken(index);
        while (true) {
            switch (LookAhead(index)) {
            // Stands for the end of the text as well as for an unknown unit; without this exit an
            // unclosed object would not be told from one with more entries.
            case TOKEN_NONE:
                success = false;
                return nullptr;
            case TOKEN_COMMA:
                NextToken(index);
                continue;
            case TOKEN_CURLY_CLOSE:
                NextToken(index);
                return table;
            default:
                break;
            }
            std::string name = ParseString(index, success);
            if (!success) {
                return nullptr;
            }
            if (NextToken(index) != TOKEN_COLON) {
                success = false;
                return nullptr;
            }
            Value value = ParseValue(index, success, depth);
            if (!success) {
                return nullptr;
            }
            // A repeated key keeps its first place and takes the last value: {"a":1,"b":2,"a":3}
            // gives a = 3, then b = 2.
            table.Set(name, std::move(value));
        }
    }

    // Follows the same comma rule as ParseObject: [1,,2 3] gives three elements, and no null is
    // put in for the gap.
    Value ParseArray(std::size_t& index, bool& success, int depth)
    {
        if (depth > MAX_DEPTH) {
            success = false;
            return nullptr;
        }
        List list;
        NextToken(index);
        while (true) {
            switch (LookAhead(index)) {
            case TOKEN_NONE:
                success = false;
                return nullptr;
            case TOKEN_COMMA:
                NextToken(index);
                continue;
            case TOKEN_SQUARED_CLOSE:
                NextToken(index);
                return list;
            default:
                break;
            }
            Value value = ParseValue(index, success, depth);
            if (!success) {
                return nullptr;
            }
            list.push_back(std::move(value));
        }
    }

    /// Skips one unit as the opening quote, unchecked, and reads up to the closing one.
    std::string ParseString(std::size_t& index, bool& success)
    {
        // LookAhead skipped the whitespace on its own copy of the cursor, so it has to be skipped
        // again before the quote.
        EatWhitespace(index);
        ++index;
        std::string text;
        text.reserve(std::min(BUILDER_CAPACITY, m_text.size()));
        while (index < m_text.size()) {
            const char unit = m_text[index++];
            if (unit == '"') {
                return text;
            }
            if (unit != '\\') {
                // Other units are copied as they are, so UTF-8 sequences and raw line breaks pass
                // through unchanged.
                text += unit;
                continue;
            }
            // A backslash as the last unit has nothing to escape; leaving here keeps ParseEscape
            // from reading past the end.
            if (index == m_text.size()) {
                break;
            }
            if (!ParseEscape(index, text)) {
                success = false;
                return {};
            }
        }
        // Reached when the text ends before a closing quote.
        success = false;
        return {};
    }

    // Expects the cursor just after the backslash with at least one unit left. False makes the
    // whole string fail.
    bool ParseEscape(std::size_t& index, std::string& text)
    {
        switch (m_text[index++]) {
        case '"':
            text += '"';
            return true;
        case '\\':
            text += '\\';
            return true;
        case '/':
            text += '/';
            return true;
        case 'b':
            text += '\b';
            return true;
        case 'f':
            text += '\f';
            return true;
        case 'n':
            text += '\n';
            return true;
        case 'r':
            text += '\r';
            return true;
        case 't':
            text += '\t';
            return true;
        case 'u':
            return ParseUnicodeEscape(index, text);
        default:
            return true; // an unknown escape adds nothing
        }
    }

    // Starts after the "u" and decodes one code point, from one escape or from a surrogate pair.
    // For D83D and DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    bool ParseUnicodeEscape(std::size_t& index, std::string& text)
    {
        std::uint32_t unit = 0;
        if (m_text.size() - index < 4 || !ReadHex(m_text, index, unit)) {
            return false;
        }
        index += 4;
        // A low half with no high half before it is no code point.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The low half must follow as a second escape; its first two units are not looked at.
            std::uint32_t low = 0;
            // Six units make up the second escape: backslash, "u" and four digits, hence the
            // digits at index + 2.
            if (m_text.size() - index < 6 || !ReadHex(m_text, index + 2, low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            index += 6;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        ZRCore::Utils::TextEncoding::AppendUtf8(text, unit);
        return true;
    }

    // Picks the number's type from its spelling. "1.5" and "1E-05" become floats; the latter has
    // no ".", so the signed exponent is what lets the writer's small numbers be read back. Other
    // texts become 32-bit or 64-bit integers.
    Value ParseNumber(std::size_t& index, bool& success)
    {
        EatWhitespace(index);
        const std::size_t last = GetLastIndexOfNumber(index);
        const std::string_view text = m_text.substr(index, last - index + 1);
        // The cursor moves past the number before parsing, so it has advanced even when the parse
        // fails.
        index = last + 1;
        const bool isFloat = text.find('.') != std::string_view::npos || HasSignedExponent(text) ||
                             (m_dialect.lowerCaseExponentIsFloat && text.find('e') != std::string_view::npos);
        if (isFloat) {
            float number = 0;
            // Fails as well when the value is too large for a float, as "1e+39" is.
            if (!ParseWhole(text, number)) {
                success = false;
                return 0.0f;
            }
            return number;
        }
        // Nine units hold at most 999999999, which fits 32 bits, so no range check is needed.
        if (text.size() <= 9) {
            std::int32_t number = 0;
            if (!ParseWhole(text, number)) {
                success = false;
                return std::int32_t{0};
            }
            return number;
        }
        std::int64_t number = 0;
        if (!ParseWhole(text, number)) {
            success = false;
            return std::int64_t{0};
        }
        // Eleven units is the length of "-2147483647". The range is symmetric, so -2147483648
        // stays a 64-bit integer, as does 2147483648.
        if (text.size() <= 11 && number >= -std::numeric_limits<std::int32_t>::max() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
        return number;
    }

    // The unit at index must belong to NUMBER_UNITS, or the result would lie before index.
    // ParseNumber meets this because it is called after a number token, which begins with "-" or a
    // digit.
    std::size_t GetLastIndexOfNumber(std::size_t index) const
    {
        std::size_t last = index;
        while (last < m_text.size() && NUMBER_UNITS.find(m_text[last]) != std::string_view::npos) {
            ++last;
        }
        return last - 1;
    }

    void EatWhitespace(std::size_t& index) const
    {
        while (index < m_text.size() && IsWhitespace(m_text[index])) {
            ++index;
        }
    }

    // Takes the cursor by value; NextToken moves that copy and the caller's cursor stays put.
    Token LookAhead(std::size_t index) const { return NextToken(index); }

    // Moves past the token it returns, but for a string or number that is just its first unit.
    // ParseString and ParseNumber therefore start from the unmoved cursor. When nothing matches,
    // the cursor rests on the unmatched unit, after any whitespace.
    Token NextToken(std::size_t& index) const
    {
        EatWhitespace(index);
        if (index == m_text.size()) {
            return TOKEN_NONE;
        }
        const char unit = m_text[index];
        if (const Token token = SingleUnitToken(unit); token != TOKEN_NONE) {
            ++index;
            return token;
        }
        const std::string_view rest = m_text.substr(index);
        for (const auto& [word, token] : KEYWORDS) {
            if (unit == word[0]) {
                if (rest.starts_with(word)) {
                    index += word.size();
                    return token;
                }
                return TOKEN_NONE;
            }
        }
        return TOKEN_NONE;
    }

    static Token SingleUnitToken(char unit)
    {
        switch (unit) {
        case '{':
            return TOKEN_CURLY_OPEN;
        case '}':
            return TOKEN_CURLY_CLOSE;
        case '[':
            return TOKEN_SQUARED_OPEN;
        case ']':
            return TOKEN_SQUARED_CLOSE;
        case ',':
            return TOKEN_COMMA;
        case '"':
            return TOKEN_STRING;
        case ':':
            return TOKEN_COLON;
        default:
            // "+", "." and "e" may occur inside a number but cannot begin one.
            return unit == '-' || (unit >= '0' && unit <= '9') ? TOKEN_NUMBER : TOKEN_NONE;
        }
    }

    // The first letters must differ, since NextToken gives up as soon as a word with the right
    // first letter does not match.
    static constexpr std::pair<std::string_view, Token> KEYWORDS[] = {
        {"false", TOKEN_FALSE}, {"true", TOKEN_TRUE}, {"null", TOKEN_NULL}};

    std::string_view m_text;
    Dialect m_dialect;
};

/// Orders keys as a reader would: letters without regard to case first, then lower case before upper case.
bool CultureLess(const std::string& x, const std::string& y)
{
    // Folds ASCII letters only; the bytes of other characters keep their value.
    const auto folded = [](char unit) { return unit >= 'A' && unit <= 'Z' ? static_cast<char>(unit + 32) : unit; };
    const auto byFolded = [&](char a, char b) {
        // Compared unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
        return static_cast<unsigned char>(folded(a)) < static_cast<unsigned char>(folded(b));
    };
    if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), byFolded)) {
        return true;
    }
    if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), byFolded)) {
        return false;
    }
    // Reached when the keys differ in case at most. The comparison is reversed because lower case
    // has the larger codes: "ab" comes before "aB", and "aB" before "Ab".
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char a, char b) {
        return static_cast<unsigned char>(a) > static_cast<unsigned char>(b);
    });
}

// Collects the output in one buffer. After a false result the buffer holds a partial text, and
// Take empties it, so a writer serves for one value.
class Writer {
public:
    Writer() { m_out.reserve(BUILDER_CAPACITY); }

    bool SerializeValue(const Value& value, bool isPretty, int level)
    {
        switch (value.GetKind()) {
        case Value::Kind::String:
            SerializeString(*value.As<std::string>());
            return true;
        case Value::Kind::Table:
            return SerializeObject(*value.As<Table>(), isPretty, level);
        case Value::Kind::List:
            return SerializeArray(*value.As<List>());
        case Value::Kind::Null:
            m_out += "null";
            return true;
        case Value::Kind::Bool:
            m_out += *value.As<bool>() ? "true" : "false";
            return true;
        default:
            return SerializeNumber(*value.ToDouble());
        }
    }

    std::string Take() { return std::move(m_out); }

private:
    bool SerializeObject(const Table& table, bool isPretty, int level)
    {
        // The compact form keeps the table's own order and gives for example {"b":1, "a":2}.
        if (!isPretty) {
            m_out += '{';
            bool first = true;
            for (const auto& [key, value] : table) {
                if (!first) {
                    m_out += ", ";
                }
                first = false;
                SerializeString(key);
                m_out += ':';
                if (!SerializeValue(value, false, level)) {
                    return false;
                }
            }
            m_out += '}';
            return true;
        }
        // Sorts pointers, so the entries are not copied and the table keeps its order.
        std::vector<const Table::Entry*> entries;
        for (const Table::Entry& entry : table) {
            entries.push_back(&entry);
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Table::Entry* x, const Table::Entry* y) { return CultureLess(x->first, y->first); });
        m_out += "{\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i > 0) {
                m_out += ",\n";
            }
            // Three spaces for each level: the keys of the outermost object stand at column 3 and
            // its closing brace at column 0.
            m_out.append(3 * static_cast<std::size_t>(level + 1), ' ');
            SerializeString(entries[i]->first);
            m_out += ": ";
            if (!SerializeValue(entries[i]->second, true, level + 1)) {
                return false;
            }
        }
        m_out += '\n';
        m_out.append(3 * static_cast<std::size_t>(level), ' ');
        m_out += '}';
        return true;
    }

    /// Elements are written compact, also inside a pretty document.
    bool SerializeArray(const List& list)
    {
        m_out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                m_out += ", ";
            }
            if (!SerializeValue(list[i], false, 0)) {
                return false;
            }
        }
        m_out += ']';
        return true;
    }

    // Writes pure ASCII whatever the text holds. Each pass relies on NextCodePoint to move index
    // forward.
    void SerializeString(std::string_view text)
    {
        m_out += '"';
        std::size_t index = 0;
        while (index < text.size()) {
            const std::uint32_t codePoint = Utils::TextEncoding::NextCodePoint(text, index);
            switch (codePoint) {
            case '"':
                m_out += "\\\"";
                continue;
            case '\\':
                m_out += "\\\\";
                continue;
            case '\b':
                m_out += "\\b";
                continue;
            case '\t':
                m_out += "\\t";
                continue;
            case '\n':
                m_out += "\\n";
                continue;
            case '\f':
                m_out += "\\f";
                continue;
            case '\r':
                m_out += "\\r";
                continue;
            default:
                break;
            }
            if (codePoint >= 32 && codePoint <= 126) {
                m_out += static_cast<char>(codePoint);
            } else if (codePoint < 0x10000) {
                m_out += fmt::format("\\u{:04x}", codePoint);
            } else {
                // Splits the code point into a surrogate pair: 0x1F600 leaves 0xF600, whose upper
                // bits 0x3D give d83d and lower ten bits 0x200 give de00.
                const std::uint32_t offset = codePoint - 0x10000;
                m_out += fmt::format("\\u{:04x}\\u{:04x}", 0xD800 + (offset >> 10), 0xDC00 + (offset & 0x3FF));
            }
        }
        m_out += '"';
    }

    bool SerializeNumber(double number)
    {
        // JSON has no spelling for infinity or NaN; false travels up through the containers and
        // Encode returns no text.
        if (!std::isfinite(number)) {
            return false;
        }
        m_out += FormatNumber(number);
        return true;
    }

    std::string m_out;
};

} // namespace

Value Decode(std::string_view text, Dialect dialect, bool& success)
{
    success = true;
    std::size_t index = 0;
    return Reader(text, dialect).ParseValue(index, success, 0);
}

std::string AsciiText(std::span<const std::uint8_t> bytes)
{
    std::string text(bytes.size(), '?');
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](std::uint8_t byte) { return byte > 127 ? '?' : static_cast<char>(byte); });
    return text;
}

std::optional<std::string> Encode(const Value& value, bool isPretty)
{
    Writer writer;
    if (!writer.SerializeValue(value, isPretty, 0)) {
        return std::nullopt;
    }
    return writer.Take();
}

// Trailing zeros are dropped and fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3",
// 0.0001 stays "0.0001" and 0.00001 becomes "1E-05".
std::string FormatNumber(double number)
{
    return fmt::format("{:.15G}", number);
}

} // namespace ZRCore::Json::Codec
