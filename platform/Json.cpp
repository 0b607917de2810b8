#include "Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include <QString>

#include "Exceptions.h"
#include "SysUtils.h"

namespace {

// Numbers reach the DOM as strings that start with this byte. The parser validates its UTF-8 input,
// so no JSON string can hold a 0xFF byte, and the mark cannot be confused with a string's text.
constexpr char kNumberMark = '\xFF';

using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<TJsonAllocator>,
                                            TJsonAllocator>;
using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, TJsonAllocator>;

// Forwards every parse event to the document, except that a number becomes a marked string.
struct MarkingHandler {
    Document& doc;
    std::string scratch;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned u) { return doc.Uint(u); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t u) { return doc.Uint64(u); }
    bool Double(double d) { return doc.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        scratch.assign(1, kNumberMark);
        scratch.append(str, length);
        return doc.String(scratch.data(), static_cast<rapidjson::SizeType>(scratch.size()), true);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) { return doc.String(str, length, copy); }
    bool StartObject() { return doc.StartObject(); }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return doc.Key(str, length, copy); }
    bool EndObject(rapidjson::SizeType count) { return doc.EndObject(count); }
    bool StartArray() { return doc.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return doc.EndArray(count); }
};

// Iterative: nesting costs the parser heap, not stack, so no depth of a hostile text can overflow it.
constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseIterativeFlag;

// RapidJSON's own sizes: the pool's chunk and the first room of the document's stack.
constexpr size_t kPoolChunk = 64 * 1024;
constexpr size_t kDocumentStack = 1024;

// Raised by the allocator when a block would pass the budget; caught by Parse alone.
struct TreeTooLarge {};

// Every block starts with the budget it was counted against and its size, so that Free, which
// RapidJSON calls without an allocator, can give the bytes back. 16 bytes keep malloc's alignment.
struct alignas(16) BlockHeader {
    TJsonBudget* budget;
    size_t size;
};
constexpr size_t kHeader = sizeof(BlockHeader);

BlockHeader* headerOf(void* Block) { return static_cast<BlockHeader*>(Block) - 1; }

void charge(TJsonBudget* Budget, size_t Bytes) {
    if (!Budget) return;
    if (Bytes > Budget->limit - Budget->used) throw TreeTooLarge{};
    Budget->used += Bytes;
}

void refund(TJsonBudget* Budget, size_t Bytes) {
    if (Budget) Budget->used -= Bytes;
}

}  // namespace

void* TJsonAllocator::Malloc(size_t Size) {
    if (Size == 0) return nullptr;
    if (Size > SIZE_MAX - kHeader) throw std::bad_alloc();
    charge(budget_, Size + kHeader);
    auto* header = static_cast<BlockHeader*>(std::malloc(Size + kHeader));
    if (!header) {
        refund(budget_, Size + kHeader);
        throw std::bad_alloc();
    }
    *header = {budget_, Size};
    return header + 1;
}

void* TJsonAllocator::Realloc(void* Block, size_t, size_t NewSize) {
    if (!Block) return Malloc(NewSize);
    if (NewSize == 0) {
        Free(Block);
        return nullptr;
    }
    if (NewSize > SIZE_MAX - kHeader) throw std::bad_alloc();
    BlockHeader* header = headerOf(Block);
    TJsonBudget* budget = header->budget;
    const size_t oldSize = header->size;
    if (NewSize > oldSize) charge(budget, NewSize - oldSize);
    // On failure the old block stays as it was, still counted and still RapidJSON's.
    auto* grown = static_cast<BlockHeader*>(std::realloc(header, NewSize + kHeader));
    if (!grown) {
        if (NewSize > oldSize) refund(budget, NewSize - oldSize);
        throw std::bad_alloc();
    }
    if (NewSize < oldSize) refund(budget, oldSize - NewSize);
    grown->size = NewSize;
    return grown + 1;
}

void TJsonAllocator::Free(void* Block) {
    if (!Block) return;
    BlockHeader* header = headerOf(Block);
    refund(header->budget, header->size + kHeader);
    std::free(header);
}

// One parse's memory, declared in the order it is made: the document frees its stack into the
// pool's allocator, the pool its chunks, and every block gives its bytes back to the budget last.
struct TJsonDocument::Tree {
    explicit Tree(size_t Limit) { budget.limit = Limit; }
    TJsonBudget budget;
    TJsonAllocator allocator{&budget};
    rapidjson::MemoryPoolAllocator<TJsonAllocator> pool{kPoolChunk, &allocator};
    Document doc{&pool, kDocumentStack, &allocator};
};

TJsonDocument::TJsonDocument(size_t MaxTreeSize) : maxTreeSize_(MaxTreeSize) {}

TJsonDocument::~TJsonDocument() = default;

const TJsonValue& TJsonDocument::Root() const {
    static const TJsonValue null;
    return tree_ ? tree_->doc : null;
}

bool TJsonDocument::Parse(std::string_view Utf8) {
    tree_.reset();
    error_.clear();
    errorOffset_ = 0;
    tooLarge_ = false;
    // The parser takes a NUL byte for the end of the text; JSON allows none outside escapes.
    if (const size_t nul = Utf8.find('\0'); nul != std::string_view::npos) {
        error_ = "Invalid character NUL in the text.";
        errorOffset_ = nul;
        return false;
    }
    // A plain byte stream: RapidJSON's UTF-8 input adapter would skip a byte-order mark, and one
    // left after the text loading's own is not white space.
    rapidjson::MemoryStream memory(Utf8.data(), Utf8.size());
    rapidjson::ParseResult result;
    try {
        tree_ = std::make_unique<Tree>(maxTreeSize_);
        auto generator = [&](Document& doc) {
            MarkingHandler handler{doc, {}};
            // The parser's own stack is counted too: it holds the states of open arrays and objects
            // and the text of each string or number while it is read.
            Reader reader(&tree_->allocator);
            result = reader.Parse<kParseFlags>(memory, handler);
            return !result.IsError();
        };
        tree_->doc.Populate(generator);
    } catch (const TreeTooLarge&) {
        tree_.reset();
        tooLarge_ = true;
        error_ = "Parsing the text takes more than " + std::to_string(maxTreeSize_) + " bytes.";
        errorOffset_ = memory.Tell();
        return false;
    } catch (...) {
        tree_.reset();
        throw;
    }
    if (result.IsError()) {
        tree_.reset();
        error_ = rapidjson::GetParseError_En(result.Code());
        errorOffset_ = result.Offset();
        return false;
    }
    return true;
}

TJsonMembers::TJsonMembers(const TJsonValue& Object) {
    byName_.reserve(Object.MemberCount());
    for (auto it = Object.MemberBegin(); it != Object.MemberEnd(); ++it)
        byName_.emplace_back(std::string_view(it->name.GetString(), it->name.GetStringLength()), &it->value);
    // Stable: members of one name keep their order, so the first of them is found first.
    std::stable_sort(byName_.begin(), byName_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const TJsonValue* TJsonMembers::Find(std::string_view Name) const {
    const auto it = std::lower_bound(byName_.begin(), byName_.end(), Name,
                                     [](const auto& member, std::string_view name) { return member.first < name; });
    return it != byName_.end() && it->first == Name ? it->second : nullptr;
}

namespace Json {

const TJsonValue* Member(const TJsonValue& Object, std::string_view Name) {
    // Lengths are compared too, so a name holding an escaped NUL matches only itself.
    for (auto it = Object.MemberBegin(); it != Object.MemberEnd(); ++it) {
        if (it->name.GetStringLength() == Name.size() &&
            std::char_traits<char>::compare(it->name.GetString(), Name.data(), Name.size()) == 0)
            return &it->value;
    }
    return nullptr;
}

bool IsNumber(const TJsonValue& Value) {
    return Value.IsString() && Value.GetStringLength() > 0 && Value.GetString()[0] == kNumberMark;
}

bool HasText(const TJsonValue& Value) { return Value.IsString(); }

std::string Text(const TJsonValue& Value) {
    std::string_view s(Value.GetString(), Value.GetStringLength());
    if (IsNumber(Value)) s.remove_prefix(1);
    return std::string(s);
}

std::string ValueText(const TJsonValue& Value, size_t MaxBytes) {
    if (HasText(Value)) return Text(Value);
    if (Value.IsNull()) return "null";
    if (Value.IsBool()) return Value.GetBool() ? "true" : "false";
    // An array or an object, written compactly. With an explicit stack, not by recursion: a value
    // may be nested as deep as the parser allows.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    struct Open {
        const TJsonValue* container;
        rapidjson::SizeType next;
    };
    std::vector<Open> open;
    auto write = [&](const TJsonValue& v) {
        if (v.IsArray()) {
            writer.StartArray();
            open.push_back({&v, 0});
        } else if (v.IsObject()) {
            writer.StartObject();
            open.push_back({&v, 0});
        } else if (IsNumber(v)) {
            writer.RawValue(v.GetString() + 1, v.GetStringLength() - 1, rapidjson::kNumberType);
        } else if (v.IsString()) {
            writer.String(v.GetString(), v.GetStringLength());
        } else if (v.IsBool()) {
            writer.Bool(v.GetBool());
        } else {
            writer.Null();
        }
    };
    write(Value);
    while (!open.empty() && buffer.GetSize() <= MaxBytes) {
        const TJsonValue& container = *open.back().container;
        const rapidjson::SizeType at = open.back().next++;
        if (container.IsArray()) {
            if (at == container.Size()) {
                open.pop_back();
                writer.EndArray();
            } else {
                write(container[at]);
            }
        } else if (at == container.MemberCount()) {
            open.pop_back();
            writer.EndObject();
        } else {
            const auto member = container.MemberBegin() + at;
            writer.Key(member->name.GetString(), member->name.GetStringLength());
            write(member->value);
        }
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool NumberTextToInt(std::string_view Text, int32_t& Value) {
    // JSON number grammar: -? int frac? exp?; the parser has already checked it.
    size_t i = 0;
    const bool negative = i < Text.size() && Text[i] == '-';
    if (negative) ++i;
    std::string digits;  // significant digits, integer and fraction part together
    int64_t exponent = 0;  // value = digits * 10^exponent
    for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i) digits += Text[i];
    if (i < Text.size() && Text[i] == '.') {
        for (++i; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i) {
            digits += Text[i];
            --exponent;
        }
    }
    if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) expNegative = Text[i++] == '-';
        int64_t e = 0;
        for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i)
            e = std::min<int64_t>(e * 10 + (Text[i] - '0'), 1'000'000'000);  // saturate: only its size matters
        exponent += expNegative ? -e : e;
    }
    if (i != Text.size() || digits.empty()) return false;
    // Drop leading zeros, and trailing zeros into the exponent.
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        Value = 0;
        return true;
    }
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0) return false;  // a nonzero digit after the decimal point
    if (static_cast<int64_t>(digits.size()) + exponent > 10) return false;  // beyond any 32-bit value
    int64_t magnitude = 0;
    for (char c : digits) magnitude = magnitude * 10 + (c - '0');
    for (int64_t k = 0; k < exponent; ++k) magnitude *= 10;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    Value = static_cast<int32_t>(value);
    return true;
}

int32_t ToInt(const TJsonValue& Value) {
    if (!HasText(Value)) {
        // Enough bytes for one character more than a message quotes, at four bytes a character.
        const std::string text = ValueText(Value, 4 * (kMaxQuotedChars + 1));
        throw EConvertError("'" + QuotedValue(text) + "' is not a valid integer value");
    }
    const std::string text = Text(Value);
    if (IsNumber(Value)) {
        int32_t result = 0;
        if (!NumberTextToInt(text, result))
            throw EConvertError("'" + QuotedValue(text) + "' is not a valid integer value");
        return result;
    }
    return StrToInt(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace Json
