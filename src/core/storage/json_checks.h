#pragma once

#include <cstddef>
#include <string_view>

namespace velmoria {

// Deeper nesting of arrays and objects than any record needs. Both JSON readers refuse it, so
// stored or received text cannot exhaust the stack in the recursive parts of the JSON library
// (copy, compare, dump). Records are three levels deep.
inline constexpr std::size_t maxJsonDepth = 512;
// Values (objects, lists and scalars, the record itself included) one record may hold. A full
// record with every emotion, custom ones and a long note holds a few hundred; without a bound a
// few megabytes of "{}" in one record cost hundreds of megabytes in memory at every listing.
inline constexpr std::size_t maxRecordValues = 10000;
// Bytes of one record's compact JSON text. A real diary day with every emotion and a long note
// stays below 8 KiB; far longer notes cost the interface seconds and the report minutes and
// hundreds of megabytes. A record over this is refused on the way in and skipped when stored.
inline constexpr std::size_t maxRecordTextBytes = 64 * 1024;

// The length of the well-formed UTF-8 sequence that `bytes` starts with (1 to 4), or 0 when it
// does not start with one: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t utf8SequenceLength(std::string_view bytes);

// True for well-formed UTF-8 only, in the sense of utf8SequenceLength.
bool isStrictUtf8(std::string_view bytes);

// Whether the nesting of arrays and objects in JSON text, counted outside string literals,
// stays within maxJsonDepth. Malformed text is left for the parser to report.
bool nestingWithinLimit(std::string_view text);

}  // namespace velmoria
