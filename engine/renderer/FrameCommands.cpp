/*
 * Compares two frames' drawing lists and returns a few rectangles covering what differs.
 * changedFrameAreas picks the changed drawings and passes their bounds to add, which drops what a
 * stored part already covers. settle then makes the parts disjoint and few, and runs again after a
 * part has grown over a stretched copy. Nothing is kept between calls.
 */
#include "renderer/FrameCommands.h"

#include <algorithm>

namespace cocos2d {

namespace {

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Edges may coincide, so a rectangle contains itself and add drops repeated bounds.
bool contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

namespace {

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Joins parts that overlap until none does, then the cheapest pairs until `most` are left.
void settle(std::vector<SDL_Rect>& parts, size_t most)
{
    // Each round makes one join and starts over, because the erase shifts the indices and the
    // larger box may reach a part already passed. Every join shortens the list, so the loop ends.
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (size_t i = 0; i < parts.size() && !joinedAny; ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (SDL_HasIntersection(&parts[i], &parts[j])) {
                    parts[i] = joined(parts[i], parts[j]);
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    joinedAny = true;
                    break;
                }
            }
        }
        if (!joinedAny && parts.size() > most) {
            size_t bestI = 0, bestJ = 1;
            long long bestCost = -1;
            for (size_t i = 0; i < parts.size(); ++i) {
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    // The area the joined box adds beyond its two parts. No parts overlap here, so
                    // it is never negative and -1 can mean "none yet". Two 10x10 parts at x 0 and
                    // x 20 in the same rows cost 300 - 200 = 100.
                    const long long cost = areaOf(joined(parts[i], parts[j])) - areaOf(parts[i]) - areaOf(parts[j]);
                    if (bestCost < 0 || cost < bestCost) {
                        bestCost = cost;
                        bestI = i;
                        bestJ = j;
                    }
                }
            }
            parts[bestI] = joined(parts[bestI], parts[bestJ]);
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestJ));
            // The new box may overlap a third part, so another round has to check.
            joinedAny = true;
        }
    }
}

void add(std::vector<SDL_Rect>& parts, const SDL_Rect& r, size_t most)
{
    if (isEmpty(r))
        return;
    for (const SDL_Rect& p : parts)
        if (contains(p, r))
            return;
    parts.push_back(r);
    // Waiting for twice the limit spares a pairwise pass on each call: with `most` 4, the ninth
    // part triggers it.
    if (parts.size() > 2 * most)
        settle(parts, most);
}

} // namespace

std::vector<SDL_Rect> changedFrameAreas(const std::vector<FrameCommand>& before, const std::vector<FrameCommand>& now,
                                        bool wholeResampled, size_t most)
{
    // With a limit of 0, settle would look for a pair when one part is left.
    most = std::max<size_t>(most, 1);
    std::vector<SDL_Rect> parts;
    if (before.size() == now.size()) {
        for (size_t i = 0; i < now.size(); ++i) {
            if (before[i] != now[i]) {
                add(parts, before[i].bounds, most);
                add(parts, now[i].bounds, most);
            }
        }
    } else {
        const size_t shorter = std::min(before.size(), now.size());
        size_t head = 0;
        while (head < shorter && before[head] == now[head])
            ++head;
        size_t tail = 0;
        // The bound `shorter - head` stops one drawing from counting in both head and tail: from A
        // A to A, head is 1, tail stays 0 and the second A is the change.
        while (tail < shorter - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        for (size_t i = head; i < before.size() - tail; ++i)
            add(parts, before[i].bounds, most);
        for (size_t i = head; i < now.size() - tail; ++i)
            add(parts, now[i].bounds, most);
    }
    settle(parts, most);
    if (!wholeResampled)
        return parts;
    // Taking in one copy can make a part cut another, or meet another part; each round only grows.
    for (bool grown = true; grown;) {
        grown = false;
        for (SDL_Rect& part : parts) {
            for (const FrameCommand& c : now) {
                // Skipping copies the part already contains is what lets the loop end.
                if (c.resampled && SDL_HasIntersection(&part, &c.bounds) && !contains(part, c.bounds)) {
                    part = joined(part, c.bounds);
                    grown = true;
                }
            }
        }
        if (grown)
            settle(parts, most);
    }
    return parts;
}

} // namespace cocos2d
