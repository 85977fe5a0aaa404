#include "renderer/MissingArt.h"

#include "base/ccLog.h"
#include "renderer/FontCache.h"
#include "renderer/ImagePainter.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

namespace cocos2d {
namespace missingart {

namespace {

std::mutex& loggedMutex()
{
    static std::mutex m;
    return m;
}

std::set<std::string>& logged()
{
    static std::set<std::string> names;
    return names;
}

std::unordered_map<std::string, Texture2D*>& shared()
{
    // Kept for the whole run (never destroyed), so textures still shared at exit stay reachable.
    static auto* textures = new std::unordered_map<std::string, Texture2D*>();
    return *textures;
}

std::set<const Texture2D*>& placeholders()
{
    static std::set<const Texture2D*> all;
    return all;
}

// A stable colour per name, so the same missing image always looks the same.
ImagePainter::Colour tintFor(const std::string& name)
{
    unsigned h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return ImagePainter::Colour{static_cast<unsigned char>(80 + h % 120), static_cast<unsigned char>(80 + (h >> 8) % 120),
                                static_cast<unsigned char>(80 + (h >> 16) % 120), 200};
}

} // namespace

std::string shortName(const std::string& name)
{
    std::string s = name;
    const size_t slash = s.find_last_of("/\\");
    if (slash != std::string::npos)
        s = s.substr(slash + 1);
    const size_t dot = s.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        s = s.substr(0, dot);
    return s.empty() ? std::string("?") : s;
}

void reportMissing(const std::string& name)
{
    std::lock_guard<std::mutex> lock(loggedMutex());
    if (logged().insert(name).second)
        log("missing image: %s", name.empty() ? "(empty name)" : name.c_str());
}

Image drawPlaceholder(const std::string& name, int width, int height)
{
    width = std::clamp(width, 4, 2048);
    height = std::clamp(height, 4, 2048);
    const ImagePainter::Colour tint = tintFor(name);
    Image image = ImagePainter::blank(width, height, tint);
    ImagePainter painter(image);
    const ImagePainter::Colour border{static_cast<unsigned char>(tint.r / 3), static_cast<unsigned char>(tint.g / 3),
                                      static_cast<unsigned char>(tint.b / 3), 255};
    painter.strokeRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, 2, border);
    const std::string label = shortName(name);
    // Shrink the label until it fits; long names wrap over several lines.
    // The name goes along the top, leaving the middle free for a button's title.
    for (float size = std::clamp(height / 4.0f, 8.0f, 14.0f); size >= 7; size -= 1) {
        std::vector<std::string> lines = text::layoutLines(label, "", size, static_cast<float>(width - 6));
        const int lh = text::lineHeight("", size);
        if (lines.empty() || lh <= 0)
            break;
        if (static_cast<int>(lines.size()) * lh <= height / 3 || size <= 7) {
            int y = 2;
            for (const auto& line : lines) {
                const Size s = text::measure(line, "", size);
                // Dark ink, so a white button title over it stays the thing that reads.
                text::drawInto(image, line, "", size, std::max(3, (width - static_cast<int>(s.width)) / 2), y,
                               border.r, border.g, border.b);
                y += lh;
            }
            break;
        }
    }
    return image;
}

Texture2D* placeholderTexture(const std::string& name)
{
    return placeholderTexture(name, kDefaultSize, kDefaultSize);
}

Texture2D* placeholderTexture(const std::string& name, int width, int height)
{
    reportMissing(name);
    width = std::clamp(width, 4, 2048);
    height = std::clamp(height, 4, 2048);
    const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = shared().find(key);
    if (it != shared().end())
        return it->second;
    auto* texture = new Texture2D();
    texture->initWithImage(drawPlaceholder(name, width, height));
    texture->setPath(name);
    shared()[key] = texture;
    placeholders().insert(texture);
    return texture;
}

bool isPlaceholder(const Texture2D* texture)
{
    return texture && placeholders().count(texture) > 0;
}

void reset()
{
    for (auto& entry : shared()) {
        placeholders().erase(entry.second);
        entry.second->release();
    }
    shared().clear();
    std::lock_guard<std::mutex> lock(loggedMutex());
    logged().clear();
}

} // namespace missingart
} // namespace cocos2d
