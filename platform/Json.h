// JSON reading for the catalogs, over RapidJSON's DOM.
//
// Numbers are kept as the text they were written with, so a value can be reported as written and
// converted by the rules of the reader, not of a binary double. RapidJSON keeps duplicate members in
// order; Member() returns the first, which is the one that counts.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The memory one parse has taken, and the most it may take.
struct TJsonBudget {
    size_t limit = SIZE_MAX;
    size_t used = 0;
};

// RapidJSON's allocator over malloc, counting every block it holds against a budget. It never
// returns NULL for a block asked for: RapidJSON does not check, and would write through it. A
// block beyond the budget raises an exception that TJsonDocument::Parse turns into a failed parse;
// memory that runs out raises std::bad_alloc. A size of 0 gets NULL, as with RapidJSON's own.
class TJsonAllocator {
public:
    static const bool kNeedFree = true;
    TJsonAllocator() = default;  // counts against no budget
    explicit TJsonAllocator(TJsonBudget* Budget) : budget_(Budget) {}
    void* Malloc(size_t Size);
    void* Realloc(void* Block, size_t OldSize, size_t NewSize);
    // REQUIRES: the budget Block was counted against still lives.
    static void Free(void* Block);

private:
    TJsonBudget* budget_ = nullptr;
};

using TJsonValue = rapidjson::GenericValue<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<TJsonAllocator>>;

class TJsonDocument {
public:
    // MaxTreeSize bounds the memory of each Parse: the parser's stacks and the tree it builds,
    // counted together while the parse runs.
    explicit TJsonDocument(size_t MaxTreeSize = SIZE_MAX);
    ~TJsonDocument();
    TJsonDocument(const TJsonDocument&) = delete;
    TJsonDocument& operator=(const TJsonDocument&) = delete;

    // Parses exactly one JSON value, white space around it allowed, from UTF-8 text, nested to any
    // depth that the budget allows. Returns false (with ErrorText() and ErrorOffset() set) when the
    // text is not one JSON value, or when parsing it would take more than MaxTreeSize (TooLarge()).
    // The tree of an earlier Parse is released first. Raises std::bad_alloc when memory runs out.
    bool Parse(std::string_view Utf8);
    // The parsed value; null when the last Parse failed or there was none.
    const TJsonValue& Root() const;
    const std::string& ErrorText() const { return error_; }
    size_t ErrorOffset() const { return errorOffset_; }
    bool TooLarge() const { return tooLarge_; }
    size_t MaxTreeSize() const { return maxTreeSize_; }

private:
    struct Tree;
    size_t maxTreeSize_;
    std::unique_ptr<Tree> tree_;
    std::string error_;
    size_t errorOffset_ = 0;
    bool tooLarge_ = false;
};

namespace Json {

// The first member of Object named exactly Name, or nullptr. REQUIRES: Object.IsObject().
// A scan of the members: for a few look-ups in a small object.
const TJsonValue* Member(const TJsonValue& Object, std::string_view Name);

}  // namespace Json

// The members of one object sorted by name once, so that each look-up costs a binary search
// instead of a scan: an object looked up by every number from 0 to N-1 is read in O(N log N), not
// O(N^2). Finds what Json::Member finds: the first member of a name. Holds references into the
// object, which must outlive it and stay unchanged.
class TJsonMembers {
public:
    // REQUIRES: Object.IsObject().
    explicit TJsonMembers(const TJsonValue& Object);
    const TJsonValue* Find(std::string_view Name) const;

private:
    std::vector<std::pair<std::string_view, const TJsonValue*>> byName_;
};

namespace Json {

// A JSON number (kept as its text by TJsonDocument).
bool IsNumber(const TJsonValue& Value);
// A value that has a text: a string or a number.
bool HasText(const TJsonValue& Value);
// A string's characters or a number's text as written. REQUIRES: HasText(Value).
std::string Text(const TJsonValue& Value);

// The text of any value: a string's characters, a number's text as written, "true", "false",
// "null", or an array or object written as compact JSON. An array or object is written up to a
// little past MaxBytes bytes and no further, however large it is.
std::string ValueText(const TJsonValue& Value, size_t MaxBytes = SIZE_MAX);

// A whole number in the signed 32-bit range: a string as StrToInt reads it; a number whose value is
// whole (8 and 8.0 and 0.8e1 all give 8). Raises EConvertError "'<text>' is not a valid integer value"
// otherwise, with the value's text (ValueText) for <text>, for every other kind of value too, quoted
// as QuotedValue does.
int32_t ToInt(const TJsonValue& Value);

// The same conversion for the text of a JSON number; false when it is not whole or not in range.
bool NumberTextToInt(std::string_view Text, int32_t& Value);

}  // namespace Json
