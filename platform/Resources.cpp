/*
 * Keeps a process-wide map from names to byte spans, guarded by one mutex, and opens streams over
 * them. Registration stores the span without copying the bytes. Embedded registrations also take a
 * fresh key from a counter, so a reader can tell one registration from its replacement.
 */
#include "Resources.h"

#include <map>
#include <mutex>

#include "Exceptions.h"

namespace {

struct Block {
    std::span<const uint8_t> data;
    uint64_t embeddedKey = 0;  // 0: the caller's memory, which may change
};

struct Registry {
    std::mutex lock;  // registration may run from static initialisers of several objects
    std::map<std::string, Block> blocks;
    uint64_t lastKey = 0;
};

Registry& registry() {
    // A function-local static is built on first call, so registrations from other objects' static
    // initialisers find it ready whatever their order.
    static Registry r;
    return r;
}

Block find(const std::string& Name, bool* found) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.blocks.find(Name);
    if (found) *found = it != r.blocks.end();
    // An unknown name yields an empty Block; found is what tells it apart from a registered empty
    // span.
    return it == r.blocks.end() ? Block{} : it->second;
}

}  // namespace

void RegisterResource(const std::string& Name, std::span<const uint8_t> Data) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.blocks[Name] = Block{Data, 0};
}

void RegisterEmbeddedResource(const std::string& Name, std::span<const uint8_t> Data) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // Pre-increment makes the first key 1, keeping 0 free to mean "not embedded".
    r.blocks[Name] = Block{Data, ++r.lastKey};
}

void UnregisterResource(const std::string& Name) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.blocks.erase(Name);
}

std::span<const uint8_t> FindResource(const std::string& Name, bool* found) { return find(Name, found).data; }

TResourceStream::TResourceStream(const std::string& Name) {
    bool found = false;
    const Block block = find(Name, &found);
    if (!found) throw EResNotFound("Resource " + Name + " not found");
    SetPointer(block.data.data(), static_cast<int64_t>(block.data.size()));
    embeddedKey_ = block.embeddedKey;
}
