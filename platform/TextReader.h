// Loading a whole stream as text.
#pragma once

#include <QString>

#include "Classes.h"

// Reads Stream from its position to its end as text. A byte-order mark at the start picks the
// encoding and is dropped: EF BB BF UTF-8, FF FE UTF-16 little-endian, FE FF UTF-16 big-endian,
// tried in that order; without one the bytes are UTF-8. Malformed sequences become U+FFFD.
QString LoadTextFromStream(TStream& Stream);

// The same rule applied to bytes in memory.
QString DecodeText(const char* Data, qsizetype Size);
