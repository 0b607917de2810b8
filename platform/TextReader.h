// Loading a whole stream as text.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>

#include "Classes.h"

// Reads Stream from its position to its end as text. A byte-order mark at the start picks the
// encoding and is dropped: EF BB BF UTF-8, FF FE UTF-16 little-endian, FE FF UTF-16 big-endian,
// tried in that order; without one the bytes are UTF-8. Malformed sequences become U+FFFD.
QString LoadTextFromStream(TStream& Stream);

// The same rule applied to bytes in memory.
QString DecodeText(const char* Data, qsizetype Size);

// The same rule, giving UTF-8 for a parser. Where the bytes already are that text (UTF-8, with or
// without its mark, well formed: every real catalog), the result views Bytes themselves and
// Converted is left null, so a text of tens of megabytes costs no copy. Otherwise Converted receives
// the decoded text as UTF-8 (never null then) and the result views it. The conversion goes piece
// by piece, never holding the whole text as UTF-16, and stops once Converted holds more than
// MaxConverted bytes: a Converted larger than that holds only the start of the text.
// REQUIRES: Bytes outlive the result when Converted is null.
std::string_view DecodeTextUtf8(std::string_view Bytes, QByteArray& Converted, size_t MaxConverted = SIZE_MAX);
