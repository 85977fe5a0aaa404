#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// Decoded picture in RGBA, 8 bits per channel, row 0 = the top row of the picture.
// Plain value type: safe to fill on a loader thread and hand to the main thread.
class Image {
public:
    Image() = default;

    // Finds the file through the search paths and decodes it (PNG, JPEG, ...).
    bool initWithImageFile(const std::string& filename);
    // The file at an already resolved full path, read without FileUtils (for loader threads).
    bool initWithImageFileAt(const std::string& fullPath);
    bool initWithImageData(const unsigned char* data, size_t size);
    // Takes tightly packed RGBA pixels of the given size.
    bool initWithRGBA(const unsigned char* rgba, int width, int height);

    bool saveToFile(const std::string& path) const; // PNG

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width <= 0 || _height <= 0; }
    const unsigned char* getData() const { return _pixels.data(); }
    unsigned char* getData() { return _pixels.data(); }
    size_t getDataLen() const { return _pixels.size(); }
    const std::string& getFilePath() const { return _path; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _pixels;
    std::string _path;
};

} // namespace cocos2d
