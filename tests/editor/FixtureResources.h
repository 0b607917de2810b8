// Small resource packs and window artwork made by the tests themselves, registered under the
// embedded names wherever the program's own resources are not linked in, plus a scoped
// replacement of one resource (a broken pack, to make a reload fail).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Registers every resource the editor reads that is not registered yet. Returns the names it
// registered (empty when the real resources are linked in).
std::vector<std::string> RegisterMissingResources();

// The tests' own face pack Pack (1 or 2) with Accessories glasses and as many decorations.
std::vector<uint8_t> FixtureFacePack(int Pack, int Accessories);

// Where a damaged entry fails: its picture is no picture, its stored bytes are no whole cipher
// blocks, or its bytes in the archive fail the archive's check.
enum class TDamage { Picture, Entry, Archive };
// The tests' own face pack Pack (1 or 2) with entry Entry ("Eye/item_eye_03_t_thumb.png") damaged.
std::vector<uint8_t> DamagedFacePack(int Pack, const std::string& Entry, TDamage Damage);
// The tests' own hand pack (four hands), with entry Entry ("Hand/item_hand_02_thumb.png") damaged
// when one is named.
std::vector<uint8_t> HandPack(const std::string& Entry = "", TDamage Damage = TDamage::Picture);
// The tests' own hand pack with one hand whose thumbnail runs on for Padding bytes of noise past
// its picture's end: an entry as large as wanted that still decodes as a small picture.
std::vector<uint8_t> PaddedHandPack(size_t Padding);

// Replaces resource Name with Bytes for the life of the object, then puts the old one back.
class ScopedResource {
public:
    ScopedResource(std::string Name, std::vector<uint8_t> Bytes);
    ~ScopedResource();
    ScopedResource(const ScopedResource&) = delete;
    ScopedResource& operator=(const ScopedResource&) = delete;

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
    std::span<const uint8_t> previous_;
    bool hadPrevious_ = false;
};
