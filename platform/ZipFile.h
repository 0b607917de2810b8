// Reading ZIP archives, over libzip.
//
// The reader works on the bytes of the stream it is opened over, where they are: a memory stream
// (an embedded resource included) is not copied. Entry offsets count from the stream's position
// when it is opened. The directory parsed from an embedded resource (RegisterEmbeddedResource) is
// kept for the next open of the same registration, together with its name index (IndexOf); every
// other stream is parsed on every open.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "Exceptions.h"

// Failures of the ZIP reader. The message says what went wrong.
class EZipException : public Exception {
public:
    using Exception::Exception;
};

enum class TZipMode { zmClosed, zmRead };

class TZipFile {
public:
    TZipFile();
    ~TZipFile();
    TZipFile(const TZipFile&) = delete;
    TZipFile& operator=(const TZipFile&) = delete;

    // Opens the archive that starts at Stream's position. Only zmRead is supported.
    // REQUIRES: Stream outlives the open archive and its bytes do not change meanwhile.
    // Raises EStreamError "Stream read error" when nothing follows the position, and
    // EZipException when the bytes are not a readable archive, or when more than two end records
    // that could each be the archive's lie in its last 64 KiB (each would cost a directory read).
    void Open(TStream& Stream, TZipMode Mode);
    void Close();

    // Entries in central-directory order.
    int FileCount() const;
    // The name as stored, decoded as the archive's flags say (UTF-8 or code page 437).
    QString FileName(int Index) const;
    // The name's stored bytes, unconverted; valid while the archive is open.
    std::string_view RawFileName(int Index) const;
    // The first entry in directory order whose name, as FileName gives it, equals Name once "a" to
    // "z" fold onto "A" to "Z" on both sides: the same length in UTF-16 code units, no other letter
    // folded. -1 when there is none, or when nothing is open. The first call indexes every name;
    // later ones search the index, which lasts as long as the parsed directory (across opens, for
    // an embedded resource).
    int IndexOf(const QString& Name) const;
    // Names read from directories so far, by every reader in the process (one per FileName or
    // RawFileName, one per entry when an index is built): how tests see that look-ups do not rescan.
    static uint64_t NamesRead();

    // A new stream of the entry's uncompressed bytes, at position 0, as many as the directory declares.
    // Only stored and deflated entries are read. Raises EArgumentOutOfRangeException for a bad index,
    // and EZipException, before any data are read, for an entry of another compression method or one
    // that declares more than MaxSize bytes; EZipException too when the entry cannot be read or its
    // data run shorter or longer than declared.
    std::unique_ptr<TMemoryStream> Read(int Index, int64_t MaxSize);

private:
    struct Archive;
    std::unique_ptr<Archive> archive_;
};
