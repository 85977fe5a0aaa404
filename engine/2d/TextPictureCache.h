#pragma once
#include <cstddef>
#include <string>

namespace cocos2d {

class Texture2D;

// Texts drawn into pictures, kept by what decides their pixels (text, font, size, box, alignment;
// colour is applied when drawn), so that labels showing the same text share one texture instead
// of each drawing it again: a table shows the same chip value on dozens of chips.  The least
// recently used pictures go first once more than kMostPictures are kept, or once their pixels
// take more than kMostBytes (long texts make big pictures: a count alone does not bound memory).
namespace textpictures {

constexpr size_t kMostPictures = 512;
constexpr size_t kMostBytes = 16u << 20;

// The kept picture for the key (retained for the caller), or null.
Texture2D* take(const std::string& key);
// Keeps the texture for the key (the cache retains it).
void keep(const std::string& key, Texture2D* texture);
// Lets every kept picture go: the director does this before its renderer ends.
void purge();
size_t size();
// The pixels of the kept pictures, four bytes each.
size_t bytes();

} // namespace textpictures
} // namespace cocos2d
