/*
 * Turns JSON text into a Json value in one forward pass, and gives nothing at the first fault
 * instead of throwing or returning a partial result. A single cursor moves through the text while
 * value() picks a method by the next character; objects and arrays call value() again for what
 * they contain. The methods share that cursor and two budgets, for nesting and for the number of
 * values, so hostile or broken input stops early. A false result is passed straight up and ends
 * the whole read, which is why failing paths restore nothing.
 */
#include "core/storage/stored_json.h"

#include <charconv>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/storage/json_checks.h"

namespace velmoria {

namespace {

// Serves one text: the cursor and the budgets are used up by document(), so a second text needs a
// new Reader. It points into the caller's text without copying it, so that text must outlive the
// reading; strings in the result are copies.
class Reader {
  public:
    Reader(std::string_view text, std::size_t maxDepth, std::size_t maxValues)
        : p(text.data()),
          end(text.data() + text.size()),
          depthLeft(maxDepth),
          valuesLeft(maxValues) {}

    // Expects one value with optional white space around it. Empty text fails in value(), and
    // anything left over fails at the end check, so "1 2" is refused. The text "null" gives an
    // optional holding a JSON null, which callers must tell apart from the empty optional.
    std::optional<Json> document() {
        // The library skips a leading byte order mark too.
        if (end - p >= 3 && std::string_view(p, 3) == "\xEF\xBB\xBF") {
            p += 3;
        }
        Json result;
        skipSpace();
        if (!value(result)) {
            return std::nullopt;
        }
        skipSpace();
        if (p != end) {
            return std::nullopt;
        }
        return result;
    }

  private:
    const char* p;
    const char* end;
    // Objects and arrays that may still be opened inside the current one. Closing one gives its
    // level back, so this limits nesting and with it the recursion: with a maximum of 2, [[1]]
    // reads and [[[1]]] is refused. A maximum of 0 leaves just plain values.
    std::size_t depthLeft;
    // Values that may still be read in the whole text; unlike the depth it is not given back.
    // Containers count as well as their contents, member names do not: [1,2] uses 3.
    std::size_t valuesLeft;
    // Members of the objects being read, one list per nesting level, reused between objects:
    // an object is then built with one allocation instead of growing member by member.
    std::deque<std::vector<std::pair<std::string, Json>>> pendingMembers;
    // Index of the next free list in pendingMembers. It counts open objects that have members, not
    // arrays, so it can be lower than the nesting depth.
    std::size_t objectLevel = 0;

    void skipSpace() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
            ++p;
        }
    }

    // Checks the remaining length before comparing, so a text cut off as "tru" is refused without
    // reading past the end. What follows the word is left to the caller: "truex" matches here and
    // fails at the x.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end - p) < word.size() ||
            std::string_view(p, word.size()) != word) {
            return false;
        }
        p += word.size();
        return true;
    }

    // Reads the value at the cursor, with white space already skipped by the caller. On false,
    // `out` may hold a half-built value, as the literal cases assign before they check the word;
    // document() then discards it.
    bool value(Json& out) {
        if (p == end || valuesLeft == 0) {
            return false;
        }
        --valuesLeft;
        switch (*p) {
            case '{':
                return object(out);
            case '[':
                return array(out);
            case '"': {
                std::string text;
                if (!string(text)) {
                    return false;
                }
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return literal("true");
            case 'f':
                out = false;
                return literal("false");
            case 'n':
                out = nullptr;
                return literal("null");
            default:
                return number(out);
        }
    }

    // The largest member count handled by searching the members directly: 16 members take that
    // path, 17 use the look-up table.
    static constexpr std::size_t indexFrom = 16;

    // Collects the members in a pending list first, so that their number is known before the
    // object reserves its room. After a comma the loop demands another name, which refuses
    // {"a":1,}.
    bool object(Json& out) {
        if (depthLeft-- == 0) {
            return false;
        }
        ++p;
        out = Json::object();
        skipSpace();
        if (p < end && *p == '}') {
            ++p;
            ++depthLeft;
            return true;
        }
        if (pendingMembers.size() == objectLevel) {
            pendingMembers.emplace_back();
        }
        // This reference stays in use while value() reads nested objects, which may append further
        // lists. A deque keeps references to its elements valid when it grows at the end; a vector
        // would not.
        auto& pending = pendingMembers[objectLevel++];
        pending.clear();
        while (true) {
            std::string key;
            if (p == end || *p != '"' || !string(key)) {
                return false;
            }
            skipSpace();
            if (p == end || *p++ != ':') {
                return false;
            }
            skipSpace();
            Json member;
            if (!value(member)) {
                return false;
            }
            pending.emplace_back(std::move(key), std::move(member));
            skipSpace();
            if (p == end) {
                return false;
            }
            char c = *p++;
            if (c == '}') {
                auto& members = out.get_ref<Json::object_t&>();
                members.reserve(pending.size());
                if (pending.size() <= indexFrom) {
                    for (auto& [name, content] : pending) {
                        // The last of repeated keys wins.
                        members.emplace(name, nullptr).first->second = std::move(content);
                    }
                } else {
                    // Past a few members a look-up table keeps this linear. The names it holds
                    // stay in place: the members were reserved whole.
                    std::unordered_map<std::string_view, std::size_t> at;
                    // A repeated name keeps its first position and takes the last value: a=1, b=2,
                    // a=3 gives a=3, b=2. The table must view the name inside `members`, since the
                    // one in `pending` has been moved from. Growing `members` here would break
                    // those views, above all for short names stored within the string object
                    // itself.
                    for (auto& [name, content] : pending) {
                        if (auto it = at.find(name); it != at.end()) {
                            members.begin()[static_cast<std::ptrdiff_t>(it->second)].second =
                                std::move(content);
                        } else {
                            members.emplace_back(std::move(name), std::move(content));
                            at.emplace(members.back().first, members.size() - 1);
                        }
                    }
                }
                pending.clear();
                --objectLevel;
                ++depthLeft;
                return true;
            }
            if (c != ',') {
                return false;
            }
            skipSpace();
        }
    }

    // A trailing comma as in [1,] is refused because value() then meets the bracket, which starts
    // no value.
    bool array(Json& out) {
        if (depthLeft-- == 0) {
            return false;
        }
        ++p;
        out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        skipSpace();
        if (p < end && *p == ']') {
            ++p;
            ++depthLeft;
            return true;
        }
        while (true) {
            // The element is read in place. The reference stays good because nested arrays grow
            // their own storage, and this one grows again only after value() has returned.
            elements.emplace_back();
            if (!value(elements.back())) {
                return false;
            }
            skipSpace();
            if (p == end) {
                return false;
            }
            char c = *p++;
            if (c == ']') {
                ++depthLeft;
                return true;
            }
            if (c != ',') {
                return false;
            }
            skipSpace();
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // Four hex digits after "\u".
    bool hex4(unsigned& out) {
        if (end - p < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = hexDigit(*p++);
            if (digit < 0) {
                return false;
            }
            out = out * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Writes the lead byte with the highest bits, then six bits per following byte: 0xE9 becomes
    // C3 A9, and 0x20AC becomes E2 82 AC. The caller has already excluded lone surrogates.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool escape(std::string& out) {
        if (p == end) {
            return false;
        }
        switch (*p++) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        unsigned code;
        if (!hex4(code)) {
            return false;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;  // a low surrogate without its high half
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low;
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u') {
                return false;
            }
            p += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // One UTF-8 sequence starting with a byte of 0x80 or more, well-formed.
    bool utf8(std::string& out) {
        const std::size_t length =
            utf8SequenceLength(std::string_view(p, static_cast<std::size_t>(end - p)));
        if (length == 0) {
            return false;
        }
        out.append(p, length);
        p += length;
        return true;
    }

    // The cursor must be on the opening quote, which both callers have checked. Plain ASCII is
    // appended in whole runs; the loop stops for the closing quote, an escape, a control character
    // or a multi-byte sequence.
    bool string(std::string& out) {
        ++p;  // the opening quote
        while (true) {
            const char* run = p;
            while (p < end) {
                auto c = static_cast<unsigned char>(*p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                    break;
                }
                ++p;
            }
            out.append(run, static_cast<std::size_t>(p - run));
            if (p == end) {
                return false;
            }
            auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c == '\\') {
                ++p;
                if (!escape(out)) {
                    return false;
                }
            } else if (c < 0x20 || !utf8(out)) {
                return false;  // raw control characters and broken UTF-8 are not JSON
            }
        }
    }

    static bool isDigit(const char* at, const char* end) {
        return at < end && *at >= '0' && *at <= '9';
    }

    // Checks the JSON grammar by hand before converting, because from_chars alone would also take
    // forms such as "1." or "inf".
    bool number(Json& out) {
        const char* start = p;
        bool negative = false;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        if (!isDigit(p, end)) {
            return false;
        }
        const char* integerStart = p;
        // A leading zero ends the integer part, so in "012" the number is 0 and the caller refuses
        // the 1 that follows.
        if (*p == '0') {
            ++p;
        } else {
            while (isDigit(p, end)) {
                ++p;
            }
        }
        const char* integerEnd = p;
        bool whole = true;
        if (p < end && *p == '.') {
            whole = false;
            ++p;
            if (!isDigit(p, end)) {
                return false;
            }
            while (isDigit(p, end)) {
                ++p;
            }
        }
        long long exponent = 0;
        if (p < end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            bool negativeExponent = false;
            if (p < end && (*p == '+' || *p == '-')) {
                negativeExponent = *p == '-';
                ++p;
            }
            if (!isDigit(p, end)) {
                return false;
            }
            while (isDigit(p, end)) {
                // Stops growing at 100000 or more, so it stays at or below 999999 and cannot
                // overflow, while the loop still consumes the remaining digits. It serves just the
                // range decision below; from_chars reads the exponent from the text itself.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (*p - '0');
                }
                ++p;
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
        }
        // Without a point or exponent the number stays an integer, signed if it has a minus and
        // unsigned otherwise. One that does not fit goes on to become a double:
        // 18446744073709551615 is kept exactly, 18446744073709551616 is not an integer any more.
        if (whole) {
            if (negative) {
                long long signedValue;
                if (std::from_chars(start, p, signedValue).ec == std::errc()) {
                    out = signedValue;
                    return true;
                }
            } else {
                unsigned long long unsignedValue;
                if (std::from_chars(start, p, unsignedValue).ec == std::errc()) {
                    out = unsignedValue;
                    return true;
                }
            }
        }
        double floatValue;
        auto result = std::from_chars(start, p, floatValue);
        if (result.ec == std::errc::result_out_of_range) {
            // Past the range of a double. Too large is refused, as the library does; too
            // small is zero, as strtod makes it. The size is the exponent plus the digits
            // before the point, less the zeros after it.
            long long magnitude = exponent;
            // 1e400 gives 400 + 1 = 401 and is refused; 1e-400 gives -399 and becomes zero. With a
            // zero before the point, 0.0005e312 gives 312 - 3 = 309, also refused.
            if (*integerStart != '0') {
                magnitude += integerEnd - integerStart;
            } else {
                for (const char* f = integerEnd + 1; f < p && *f == '0'; ++f) {
                    --magnitude;
                }
            }
            if (magnitude > 0) {
                return false;
            }
            // The sign survives, so -1e-400 becomes -0.0.
            floatValue = negative ? -0.0 : 0.0;
        } else if (result.ec != std::errc()) {
            return false;
        }
        out = floatValue;
        return true;
    }
};

}  // namespace

// Builds a fresh Reader for each call, so both limits apply to this text alone.
std::optional<Json> readJson(std::string_view text, std::size_t maxDepth, std::size_t maxValues) {
    return Reader(text, maxDepth, maxValues).document();
}

}  // namespace velmoria
