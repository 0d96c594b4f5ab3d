#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "board/board_paths.h"
#include "platform/draw/draw_list.h"
#include "scene/game.h"

// One line per frame of what a player could tell apart: a hash of the frame's draw list, the
// number of objects below the board, and the board's paths. Two builds that play the same seed
// write the same lines exactly when they show the same game, so a change of structure is
// checked by running the same seeds before and after it and comparing the files.
namespace frame_trace {

class Trace {
public:
    explicit Trace(std::FILE* out) : out_(out) {}

    void Write(long frame, game::Game& game) {
        std::uint64_t hash = kOffset;
        for (const auto& c : platform::render::BuildDrawList(game.Runtime())) {
            Mix(hash, &c.kind, sizeof c.kind);
            Mix(hash, &c.rect, sizeof c.rect);
            Mix(hash, &c.color, sizeof c.color);
            Mix(hash, &c.cornerRadius, sizeof c.cornerRadius);
            Mix(hash, c.text.data(), c.text.size());
        }
        std::string paths;
        for (const std::string& line : PathLines(game.board))
            paths += " | " + line;
        const int count = game.Runtime().GetScene().CountDescendants(game.objects.BoardObject);
        std::fprintf(out_, "%ld %016llx %d%s\n", frame, static_cast<unsigned long long>(hash),
                     count, paths.c_str());
    }

private:
    static constexpr std::uint64_t kOffset = 1469598103934665603ull;
    static void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }

    std::FILE* out_;
};

}  // namespace frame_trace
