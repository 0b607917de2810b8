#include "Resources.h"

#include <map>
#include <mutex>

#include "Exceptions.h"

namespace {

struct Registry {
    std::mutex lock;  // registration may run from static initialisers of several objects
    std::map<std::string, std::span<const uint8_t>> blocks;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void RegisterResource(const std::string& Name, std::span<const uint8_t> Data) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.blocks[Name] = Data;
}

void UnregisterResource(const std::string& Name) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.blocks.erase(Name);
}

std::span<const uint8_t> FindResource(const std::string& Name, bool* found) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.blocks.find(Name);
    if (found) *found = it != r.blocks.end();
    return it == r.blocks.end() ? std::span<const uint8_t>{} : it->second;
}

TResourceStream::TResourceStream(const std::string& Name) {
    bool found = false;
    std::span<const uint8_t> block = FindResource(Name, &found);
    if (!found) throw EResNotFound("Resource " + Name + " not found");
    SetPointer(block.data(), static_cast<int64_t>(block.size()));
}
