// Named read-only resources linked into the program, and the stream that reads one in place.
//
// The build embeds the resource packs, logos and window artwork as byte blocks and registers each
// under its name before main() runs (see resources/). Tests register their own fixtures the same
// way. The registry never copies: a registered block must outlive every stream opened over it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Classes.h"

// Registers (or replaces) the resource Name. REQUIRES: Data stays valid while it is registered.
// The caller may change the bytes meanwhile: every reader sees them as they are.
void RegisterResource(const std::string& Name, std::span<const uint8_t> Data);
// Registers (or replaces) one of the program's own embedded resources: read-only data linked into
// the program. REQUIRES: Data neither moves nor changes while it is registered, so what is derived
// from it (a parsed archive directory) may be kept for as long as this registration lasts.
void RegisterEmbeddedResource(const std::string& Name, std::span<const uint8_t> Data);
void UnregisterResource(const std::string& Name);
// The bytes of resource Name, or an empty span with found = false.
std::span<const uint8_t> FindResource(const std::string& Name, bool* found = nullptr);

// A read-only stream over a registered resource, positioned at 0.
// Raises EResNotFound "Resource <Name> not found" when no resource has that name.
class TResourceStream : public TCustomMemoryStream {
public:
    explicit TResourceStream(const std::string& Name);

    // For an embedded resource: a number that identifies this one registration of it, never given
    // to another (a replacement under the same name gets a new one). 0 for any other resource.
    uint64_t EmbeddedKey() const { return embeddedKey_; }

private:
    uint64_t embeddedKey_ = 0;
};
