/*
 * Draws smoothed shapes into an Image on the CPU. Most shapes give fillSpans a function that
 * returns the x span a sample row crosses; blendRow counts how many of a pixel's four samples lie
 * in the span and outside the hole, and blendPixel turns that count into coverage. Triangles go
 * through fillShape and an inside test instead. Rows and columns are cut to the image before
 * blendPixel runs, since it checks no bounds itself.
 */
#include "renderer/ImagePainter.h"

#include <vector>

namespace cocos2d {

namespace {

using Span = ImagePainter::Span;

// The middles of a pixel's upper and lower halves; blendRow uses the same offsets for columns.
constexpr float kSampleRows[2] = {0.25f, 0.75f};

// The x span of a rounded rectangle on the sample row py (the corner radius cut to half the
// shorter side).
Span roundedSpan(float py, float x, float y, float w, float h, float r)
{
    Span span;
    // A negative size gives an empty span. strokeRoundedRect relies on this when its border is too
    // thick to leave a hole.
    if (py < y || py > y + h || w < 0 || h < 0)
        return span;
    r = std::max(0.0f, std::min(r, std::min(w, h) / 2));
    // The nearest row holding corner centres. Between the corners dy is 0 and the span is the full
    // width. With y 0, h 20, r 5 and py 2, cy is 5, dy -3 and half 4, so the span starts at x + 1.
    const float cy = std::clamp(py, y + r, y + h - r);
    const float dy = py - cy;
    const float reach = r * r - dy * dy;
    if (reach < 0)
        return span;
    const float half = std::sqrt(reach);
    span.from = std::max(x, x + r - half);
    span.to = std::min(x + w, x + w - r + half);
    return span;
}

// Twice the signed area of the triangle a, b, p: the sign tells the side of the line p lies on,
// and 0 means on it.
float edge(float ax, float ay, float bx, float by, float px, float py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

inline bool inSpan(const Span& span, float sx) { return span.from <= sx && sx <= span.to; }

} // namespace

Image ImagePainter::blank(int width, int height, Colour fill)
{
    Image image;
    if (width <= 0 || height <= 0)
        return image;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
    image.initWithRGBA(pixels.data(), width, height);
    return image;
}

bool ImagePainter::clip(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const
{
    // Written as negated comparisons so that a NaN bound is refused too.
    if (!(minX <= maxX) || !(minY <= maxY) || _image.getWidth() <= 0 || _image.getHeight() <= 0)
        return false;
    const float w = static_cast<float>(_image.getWidth() - 1), h = static_cast<float>(_image.getHeight() - 1);
    x0 = static_cast<int>(std::max(0.0f, std::floor(minX)));
    y0 = static_cast<int>(std::max(0.0f, std::floor(minY)));
    // The far bounds are inclusive and rounded up, so the last row or column may hold no covered
    // sample; the sample counts settle that.
    x1 = static_cast<int>(std::min(w, std::ceil(maxX)));
    y1 = static_cast<int>(std::min(h, std::ceil(maxY)));
    return x0 <= x1 && y0 <= y1;
}

void ImagePainter::blendPixel(int x, int y, Colour c, int hits)
{
    unsigned char* d = _image.getData() + (static_cast<size_t>(y) * _image.getWidth() + x) * 4;
    // Coverage scales the alpha: alpha 200 with 2 of 4 samples gives 100.
    const int a = c.a * std::min(hits, 4) / 4;
    // An opaque source hides the old colour and a fully transparent pixel has none to keep, so the
    // colour is stored unmixed.
    if (a == 255 || d[3] == 0) {
        d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = static_cast<unsigned char>(a);
        return;
    }
    if (d[3] == 255) {
        // Over an opaque pixel the result stays opaque: whole numbers, rounded.
        const int keep = 255 - a;
        // Adding 127 rounds to the nearest value: 200 over 100 with a = 127 gives (25400 + 12800 +
        // 127) / 255 = 150.
        d[0] = static_cast<unsigned char>((c.r * a + d[0] * keep + 127) / 255);
        d[1] = static_cast<unsigned char>((c.g * a + d[1] * keep + 127) / 255);
        d[2] = static_cast<unsigned char>((c.b * a + d[2] * keep + 127) / 255);
        return;
    }
    // Over a partly transparent pixel, each colour is weighted by its alpha and divided by the
    // resulting alpha, because the image stores colours not multiplied by alpha.
    const float sa = c.a / 255.0f * std::min(hits, 4) / 4.0f;
    const float da = d[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0)
        return;
    auto mix = [&](unsigned char s, unsigned char dc) {
        return static_cast<unsigned char>(std::lround((s * sa + dc * da * (1 - sa)) / oa));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = static_cast<unsigned char>(std::lround(oa * 255));
}

void ImagePainter::blendRow(int y, const Span (&outer)[2], const Span (&hole)[2], Colour c)
{
    if (outer[0].empty() && outer[1].empty())
        return;
    const float width = static_cast<float>(_image.getWidth() - 1);
    // An empty span must stay out of the minimum: its default `from` of 1 would pull the start
    // towards the left edge.
    auto lowest = [](const Span& a, const Span& b) {
        return a.empty() ? b.from : b.empty() ? a.from : std::min(a.from, b.from);
    };
    auto highest = [](const Span& a, const Span& b) {
        return a.empty() ? b.to : b.empty() ? a.to : std::max(a.to, b.to);
    };
    // A pixel's right sample is at x + 0.75, so no column before from - 0.75 can be hit. Rounding
    // down may start one column early, where the count is simply 0.
    const int x0 = static_cast<int>(std::max(0.0f, std::floor(lowest(outer[0], outer[1]) - 0.75f)));
    const int x1 = static_cast<int>(std::min(width, std::ceil(highest(outer[0], outer[1]))));
    // Between these columns every sample is inside both outer spans and outside both holes.
    const float fullFrom = std::max(outer[0].from, outer[1].from) - 0.25f;
    // Both samples must fit: x + 0.25 >= from and x + 0.75 <= to. A span from 2 to 6 gives 1.75 to
    // 5.25, so columns 2 to 5 skip the sample count.
    const float fullTo = std::min(outer[0].to, outer[1].to) - 0.75f;
    const bool holes = !hole[0].empty() || !hole[1].empty();
    for (int x = x0; x <= x1; ++x) {
        // A hole on either sample row turns the shortcut off for the whole row, since these bounds
        // take no account of holes.
        if (!holes && x >= fullFrom && x <= fullTo && !outer[0].empty() && !outer[1].empty()) {
            blendPixel(x, y, c, 4);
            continue;
        }
        int hits = 0;
        for (int row = 0; row < 2; ++row)
            for (float sx : {x + 0.25f, x + 0.75f})
                hits += inSpan(outer[row], sx) && !inSpan(hole[row], sx) ? 1 : 0;
        if (hits > 0)
            blendPixel(x, y, c, hits);
    }
}

template <class Outer, class Hole>
void ImagePainter::fillSpans(float minY, float maxY, const Outer& outer, const Hole& hole, Colour c)
{
    int x0, y0, x1, y1;
    // Just the rows are wanted here; the zero x range merely passes the box test, and blendRow
    // finds the columns from the spans.
    if (!clip(0, minY, 0, maxY, x0, y0, x1, y1))
        return;
    for (int y = y0; y <= y1; ++y) {
        const Span outside[2] = {outer(y + kSampleRows[0]), outer(y + kSampleRows[1])};
        const Span holes[2] = {hole(y + kSampleRows[0]), hole(y + kSampleRows[1])};
        blendRow(y, outside, holes, c);
    }
}

// Leaving out the far edges lets two rectangles share an edge without both covering a sample on
// it: one ending at x = 2.25 leaves that sample to one starting there.
void ImagePainter::fillRect(float x, float y, float w, float h, Colour c)
{
    // Samples on the right and bottom edges are outside, as in x <= px < x + w.
    const float right = std::nextafter(x + w, x);
    fillSpans(
        y, y + h,
        [=](float py) {
            Span span;
            // The width needs its own test: with w = 0, `right` equals x and the closed span would
            // still hold one point.
            if (py >= y && py < y + h && w > 0)
                span.from = x, span.to = right;
            return span;
        },
        [](float) { return Span(); }, c);
}

void ImagePainter::fillRoundedRect(float x, float y, float w, float h, float radius, Colour c)
{
    fillSpans(y, y + h, [=](float py) { return roundedSpan(py, x, y, w, h, radius); }, [](float) { return Span(); }, c);
}

// The border lies wholly inside the given rectangle. Once twice the width exceeds a side the hole
// is empty, and the whole shape is filled.
void ImagePainter::strokeRoundedRect(float x, float y, float w, float h, float radius, float width, Colour c)
{
    // Radius 8 with width 3 leaves 5, so both arcs share a centre and the border keeps its width
    // round the corner. A radius below the width gives square inner corners.
    const float innerRadius = std::max(0.0f, radius - width);
    fillSpans(
        y, y + h, [=](float py) { return roundedSpan(py, x, y, w, h, radius); },
        [=](float py) { return roundedSpan(py, x + width, y + width, w - 2 * width, h - 2 * width, innerRadius); },
        c);
}

void ImagePainter::fillCircle(float cx, float cy, float r, Colour c)
{
    fillSpans(
        cy - r, cy + r,
        [=](float py) {
            Span span;
            const float dy = py - cy;
            const float reach = r * r - dy * dy;
            // Half the chord by Pythagoras: r 5 and dy 3 give 4. A row beyond the circle makes
            // `reach` negative and keeps the span empty.
            if (reach >= 0) {
                const float half = std::sqrt(reach);
                span.from = cx - half, span.to = cx + half;
            }
            return span;
        },
        [](float) { return Span(); }, c);
}

void ImagePainter::fillCapsule(float x0, float y0, float x1, float y1, float radius, Colour c)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    auto disc = [radius](float py, float cx, float cy) {
        Span span;
        const float ry = py - cy;
        const float reach = radius * radius - ry * ry;
        if (reach >= 0) {
            const float half = std::sqrt(reach);
            span.from = cx - half, span.to = cx + half;
        }
        return span;
    };
    // The points within `radius` of the segment: the two end discs and, between them, the band
    // along the segment.  The shape is convex, so every row crosses it in one span.
    auto band = [=](float py) {
        Span span;
        // A level segment is handled apart because the general case divides by dy. With length 0
        // the band stays empty and the discs alone draw a circle.
        if (length <= 0 || dy == 0) {
            if (length > 0 && std::fabs(py - y0) <= radius)
                span.from = std::min(x0, x1), span.to = std::max(x0, x1);
            return span;
        }
        // Across the line: |(x - x0) dy - (py - y0) dx| <= radius * length; along it, the
        // projection within the segment: 0 <= (x - x0) dx + (py - y0) dy <= length^2.
        const float across = radius * length / std::fabs(dy);
        // Where the segment's line crosses this row. From (0, 0) to (3, 4) with radius 2, `across`
        // is 2 * 5 / 4 = 2.5; at py 2, mid is 1.5 and the band runs from -1 to 4.
        const float mid = x0 + (py - y0) * dx / dy;
        float from = mid - across, to = mid + across;
        if (dx != 0) {
            float a = x0 - (py - y0) * dy / dx, b = x0 + (length * length - (py - y0) * dy) / dx;
            // Dividing by a negative dx reverses the two end limits.
            if (a > b)
                std::swap(a, b);
            // Near the ends this may leave from > to, which counts as empty, so the discs alone
            // shape the row.
            from = std::max(from, a), to = std::min(to, b);
        } else if ((py - y0) * dy < 0 || (py - y0) * dy > length * length) {
            return span;
        }
        span.from = from, span.to = to;
        return span;
    };
    fillSpans(
        std::min(y0, y1) - radius, std::max(y0, y1) + radius,
        [=](float py) {
            Span all;
            bool any = false;
            // Empty parts are skipped and the first real one replaces the default span; otherwise
            // the default 1 and 0 would stretch the result.
            for (const Span& part : {disc(py, x0, y0), disc(py, x1, y1), band(py)})
                if (!part.empty()) {
                    all.from = any ? std::min(all.from, part.from) : part.from;
                    all.to = any ? std::max(all.to, part.to) : part.to;
                    any = true;
                }
            return all;
        },
        [](float) { return Span(); }, c);
}

// Accepting all signs positive or all negative makes the order of the corners irrelevant. A sample
// exactly on an edge counts as inside, so two triangles sharing an edge both cover it.
void ImagePainter::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Colour c)
{
    const float minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    fillShape(minX, minY, maxX, maxY,
              [=](float px, float py) {
                  const float a = edge(x0, y0, x1, y1, px, py);
                  const float b = edge(x1, y1, x2, y2, px, py);
                  const float d = edge(x2, y2, x0, y0, px, py);
                  return (a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0);
              },
              c);
}

} // namespace cocos2d
