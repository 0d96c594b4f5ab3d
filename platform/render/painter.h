#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/render/band_workers.h"
#include "platform/render/flat_layers.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/shape_edges.h"
#include "platform/render/text.h"

namespace platform::render {

struct SpriteArt;

// Paints the named sprite over a rounded panel of the image's colour; an unknown name gets the
// panel alone. Each sprite is rasterised once per size and place within a pixel, and copied.
class SpritePainter {
public:
    void Paint(PixelBuffer& target, const std::string& sprite, Box box, float cornerRadius,
               Rgba8 color);

private:
    static constexpr std::size_t kMaxMasks = 64;
    const CoverageMask& Mask(const SpriteArt& art, float side, float phaseX, float phaseY);

    struct Key {
        std::string_view name;
        float side, phaseX, phaseY;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, CoverageMask> masks_;
};

// Rasterises draw lists into pixel buffers: the one renderer behind the window, screenshots
// and screen captures.
class Painter {
public:
    // Throws std::runtime_error when the fonts are missing or unreadable.
    explicit Painter(FontFiles fonts);

    // How many threads paint a large part of a frame at once (1, the default: the caller
    // alone). Bands are painted alike whichever thread paints them, so the pixels do not
    // depend on it.
    void SetThreads(int threads);

    // Clears the buffer to the background colour and paints the commands in order.
    void Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target);
    // The same inside the damaged rectangles only: the buffer holds the last frame, and the
    // rectangles cover every pixel where it differs from this one (DamageTracker).
    void Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target,
               const std::vector<PixelRect>& damage);

private:
    // What a command's painting needs in buffer terms, worked out once a frame.
    struct Prepared {
        PixelRect bounds;  // every pixel it may touch
        Box box;
        Rgba8 color;
        PixelRect hides;  // the pixels it covers whole and opaque
        int edges = -1;   // its rounded corners or rim in edges_, if kept
    };
    void PaintCommand(const DrawCommand& command, const Prepared& prepared, PixelBuffer& target);
    // The edges of the rounded rectangles and discs in the damage found or worked out.
    void KeepEdges(const std::vector<DrawCommand>& commands, const PixelBuffer& target,
                   const std::vector<PixelRect>& damage);
    // Paints the commands inside the target's clip.
    void PaintArea(const std::vector<DrawCommand>& commands, PixelBuffer& target);
    // A part of the frame that starts at `base` (a command that hides it whole, or kClear for
    // the clear colour): `base` and then commands [begin, end) painted inside the target's
    // clip, the flat rectangles over the base folded into it where nothing else lies between,
    // so those pixels are written once.
    static constexpr std::size_t kClear = static_cast<std::size_t>(-1);
    void PaintLayers(const std::vector<DrawCommand>& commands, std::size_t base, std::size_t begin,
                     std::size_t end, PixelBuffer& target);
    // The same, each command painted by itself.
    void PaintPlain(const std::vector<DrawCommand>& commands, std::size_t base, std::size_t begin,
                    std::size_t end, PixelBuffer& target);
    LayerBase BaseOf(const std::vector<DrawCommand>& commands, std::size_t base,
                     const PixelBuffer& target) const;
    void PaintCached(const DrawCommand& command, const Prepared& prepared, PixelBuffer& target);

    // Paints one band: `bands_[index]` of `target`.
    static void PaintBand(void* painter, int index);

    TextPainter text_;
    SpritePainter sprites_;
    // Filled before the bands are painted and only read while they are, by any thread.
    ShapeEdgeCache edges_;
    // Text and sprites keep caches: one thread at a time paints them.
    std::mutex cachesMutex_;
    std::unique_ptr<BandWorkers> workers_;
    // The frame being painted by the workers, its commands and its bands.
    PixelBuffer* bandTarget_ = nullptr;
    const std::vector<DrawCommand>* bandCommands_ = nullptr;
    std::vector<PixelRect> bands_;
    std::vector<Prepared> prepared_;  // per command, reused between frames
    std::vector<PixelRect> whole_;
};

}  // namespace platform::render
