#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// A few hundred kilobytes of a phone-sized frame: a band stays in the processor's second-level
// cache while its layers are painted, and what each band works out first (the layers folded
// into its background, the rows where they start and end) is paid for a few dozen times a
// frame rather than over a hundred.
constexpr int kBandRows = 64;
// Frames damaged over at least this share of the screen (one part in this many) are painted
// by all the threads.
constexpr long long kThreadedShare = 4;

// Screen rectangles are y-up; buffer boxes run from the top down.
Box ToBox(const Rect& rect, int height) {
    float left = std::min(rect.x, rect.x + rect.width);
    float right = std::max(rect.x, rect.x + rect.width);
    float low = std::min(rect.y, rect.y + rect.height);
    float high = std::max(rect.y, rect.y + rect.height);
    auto h = static_cast<float>(height);
    return {left, h - high, right, h - low};
}

// Dark screens read as lit from above: a little lighter at the top, the given colour below.
Color Lit(Color color) {
    return {color.r + kBackdropLight, color.g + kBackdropLight, color.b + kBackdropLight, 1};
}

void PaintBackdrop(PixelBuffer& target, Box box, Color color) {
    FillVerticalGradient(target, box, ToRgba8(Lit(color)), ToRgba8(color));
}

// The pixels an opaque rectangle covers whole, where nothing under it can show: the rows
// between its rounded corners (a row more kept out on each side, clear of rounding in the
// corner test), all of them when it has none; empty for any other command.
PixelRect HiddenArea(const DrawCommand& command, Box box, Rgba8 color) {
    if (command.kind != DrawKind::Rectangle || color.a != 255) return {};
    float radius =
        std::clamp(command.cornerRadius, 0.0f, std::min(box.Width(), box.Height()) * 0.5f);
    float inset = radius > 0 ? radius + 1 : 0;
    // Clamped first: a rectangle far off screen still converts to pixels safely.
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    return {pixel(std::ceil(box.left)), pixel(std::ceil(box.top + inset)),
            pixel(std::floor(box.right)), pixel(std::floor(box.bottom - inset))};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool Disjoint(const std::vector<PixelRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].Intersects(rects[j])) return false;
    return true;
}

}  // namespace

Painter::Painter(FontFiles fonts) : text_(std::move(fonts)) {}

void Painter::Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target) {
    whole_.assign(1, target.Whole());
    Paint(commands, target, whole_);
}

void Painter::Paint(const std::vector<DrawCommand>& commands, PixelBuffer& target,
                    const std::vector<PixelRect>& damage) {
    Screen screen{target.width, target.height};
    // Worked out once a frame, not once a band.
    prepared_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Prepared& p = prepared_[i];
        p.bounds = PaintedBounds(commands[i], screen);
        p.box = ToBox(commands[i].rect, target.height);
        p.color = ToRgba8(commands[i].color);
        p.hides = HiddenArea(commands[i], p.box, p.color);
    }
    KeepEdges(commands, target, damage);
    // In bands a few rows high: the layers painted one over another stay in the cache while
    // they are, and each band starts at the last command that hides it whole (a page over the
    // board, a panel over the background).
    long long area = 0;
    for (const PixelRect& rect : damage)
        area += Intersection(rect, target.Whole()).Area();
    // Threads pay off on large parts of a frame only: a drag's few cells are painted at once.
    // Bands of overlapping rectangles would race for their common pixels.
    const bool threaded =
        workers_ && area >= target.Whole().Area() / kThreadedShare && Disjoint(damage);
    // The one thread paints each band as it is found: a list of them would grow, and
    // allocate, on the first idle frame damaged in more bands than any before.
    bands_.clear();
    for (const PixelRect& rect : damage) {
        PixelRect clipped = Intersection(rect, target.Whole());
        for (int top = clipped.top; !clipped.Empty() && top < clipped.bottom; top += kBandRows) {
            const PixelRect band{clipped.left, top, clipped.right,
                                 std::min(top + kBandRows, clipped.bottom)};
            if (threaded) {
                bands_.push_back(band);
            } else {
                target.clip = band;
                PaintArea(commands, target);
            }
        }
    }
    if (threaded) {
        bandTarget_ = &target;
        bandCommands_ = &commands;
        workers_->Run(static_cast<int>(bands_.size()), &Painter::PaintBand, this);
    }
    target.clip = target.Whole();
}

void Painter::KeepEdges(const std::vector<DrawCommand>& commands, const PixelBuffer& target,
                        const std::vector<PixelRect>& damage) {
    edges_.Trim();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        Prepared& p = prepared_[i];
        p.edges = -1;
        bool rounded =
            command.kind == DrawKind::Rectangle && !command.backdrop && command.cornerRadius > 0;
        if ((!rounded && command.kind != DrawKind::Disc) || p.color.a == 0) continue;
        if (std::none_of(damage.begin(), damage.end(),
                         [&](const PixelRect& r) { return r.Intersects(p.bounds); }))
            continue;
        p.edges = rounded
                      ? edges_.RoundedRect(target.width, target.height, p.box, command.cornerRadius)
                      : edges_.Disc(target.width, target.height, p.box);
    }
}

void Painter::SetThreads(int threads) {
    if (threads <= 1)
        workers_.reset();
    else if (!workers_ || workers_->Threads() != threads)
        workers_ = std::make_unique<BandWorkers>(threads);
}

void Painter::PaintBand(void* context, int index) {
    auto& painter = *static_cast<Painter*>(context);
    PixelBuffer view = PixelBuffer::ViewOf(*painter.bandTarget_);
    view.clip = painter.bands_[static_cast<std::size_t>(index)];
    painter.PaintArea(*painter.bandCommands_, view);
}

void Painter::PaintArea(const std::vector<DrawCommand>& commands, PixelBuffer& target) {
    if (target.clip.Empty()) return;
    const PixelRect band = target.clip;
    std::size_t first = commands.size();
    while (first > 0 && !Contains(prepared_[first - 1].hides, band))
        --first;
    // The command the band starts at; none starts at the clear colour.
    const std::size_t base = first == 0 ? kClear : first - 1;
    if (first > 0) --first;
    // The last command that hides at least half the band's columns across all its rows (a
    // dialog over the board): what lies under it is painted beside it only. Narrower ones
    // save less than splitting every command beside them costs.
    std::size_t panel = commands.size();
    while (panel > first + 1) {
        const PixelRect& hides = prepared_[panel - 1].hides;
        int hidden = std::min(hides.right, band.right) - std::max(hides.left, band.left);
        if (hides.top <= band.top && hides.bottom >= band.bottom &&
            hidden * 2 >= band.right - band.left)
            break;
        --panel;
    }
    if (panel <= first + 1) {
        PaintLayers(commands, base, first, commands.size(), target);
        return;
    }
    --panel;
    const PixelRect& hides = prepared_[panel].hides;
    const PixelRect beside[2] = {
        {band.left, band.top, std::max(band.left, hides.left), band.bottom},
        {std::min(band.right, hides.right), band.top, band.right, band.bottom}};
    for (const PixelRect& strip : beside) {
        if (strip.Empty()) continue;
        target.clip = strip;
        PaintLayers(commands, base, first, panel, target);
    }
    target.clip = band;
    for (std::size_t i = panel; i < commands.size(); ++i)
        if (prepared_[i].bounds.Intersects(band)) PaintCommand(commands[i], prepared_[i], target);
}

namespace {

// A rectangle whose pixels along a row come out alike over one colour.
bool IsFlatLayer(const DrawCommand& command) {
    return command.kind == DrawKind::Rectangle && !command.backdrop && command.cornerRadius <= 0;
}

bool PaintsNothing(const DrawCommand& command, const Box& box, Rgba8 color) {
    return command.kind == DrawKind::Rectangle && !command.backdrop &&
           (box.Width() <= 0 || box.Height() <= 0 || color.a == 0);
}

thread_local FoldScratch foldScratch;

}  // namespace

LayerBase Painter::BaseOf(const std::vector<DrawCommand>& commands, std::size_t base,
                          const PixelBuffer& target) const {
    if (base == kClear) {
        Box whole{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
        return {whole, ToRgba8(Lit(kClearColor)), ToRgba8(kClearColor)};
    }
    const Prepared& p = prepared_[base];
    if (commands[base].backdrop)
        return {p.box, ToRgba8(Lit(commands[base].color)), ToRgba8(commands[base].color)};
    return {p.box, p.color, p.color};  // opaque over the whole part: one colour
}

void Painter::PaintPlain(const std::vector<DrawCommand>& commands, std::size_t base,
                         std::size_t begin, std::size_t end, PixelBuffer& target) {
    const PixelRect area = target.clip;
    if (base == kClear) {
        Box whole{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
        PaintBackdrop(target, whole, kClearColor);
    }
    for (std::size_t i = begin; i < end; ++i)
        if (prepared_[i].bounds.Intersects(area)) PaintCommand(commands[i], prepared_[i], target);
}

void Painter::PaintLayers(const std::vector<DrawCommand>& commands, std::size_t base,
                          std::size_t begin, std::size_t end, PixelBuffer& target) {
    const PixelRect area = target.clip;
    FoldScratch& scratch = foldScratch;
    // The commands that reach this part, found once for the passes below.
    std::vector<int>& reaching = scratch.reaching;
    reaching.clear();
    const std::size_t from = base == kClear ? begin : base + 1;
    std::vector<FlatLayer>& layers = scratch.layers;
    layers.clear();
    for (std::size_t i = from; i < end; ++i) {
        const Prepared& p = prepared_[i];
        if (!p.bounds.Intersects(area)) continue;
        reaching.push_back(static_cast<int>(i));
        if (IsFlatLayer(commands[i]) && !PaintsNothing(commands[i], p.box, p.color))
            layers.push_back({static_cast<int>(i), p.box, p.color});
    }
    if (layers.empty()) {
        PaintPlain(commands, base, begin, end, target);
        return;
    }
    // Per column, the first command there that is painted by itself: the layers before it are
    // folded into the base, the rest painted after it.
    const int width = area.right - area.left;
    std::vector<int>& limits = scratch.limits;
    limits.assign(static_cast<std::size_t>(width), static_cast<int>(end));
    for (int i : reaching) {
        if (IsFlatLayer(commands[static_cast<std::size_t>(i)])) continue;
        const PixelRect& bounds = prepared_[static_cast<std::size_t>(i)].bounds;
        // The commands come in order: a column keeps the first one that reached it.
        for (int x = std::max(bounds.left, area.left); x < std::min(bounds.right, area.right);
             ++x) {
            int& limit = limits[static_cast<std::size_t>(x - area.left)];
            if (limit > i) limit = i;
        }
    }
    std::vector<FoldScratch::Run>& runs = scratch.limitRuns;
    runs.clear();
    for (int x = area.left; x < area.right;) {
        const int limit = limits[static_cast<std::size_t>(x - area.left)];
        int to = x + 1;
        while (to < area.right && limits[static_cast<std::size_t>(to - area.left)] == limit)
            ++to;
        runs.push_back({x, to, limit});
        x = to;
    }
    PaintFlatLayers(target, BaseOf(commands, base, target), layers, limits, scratch);
    for (int index : reaching) {
        const auto i = static_cast<std::size_t>(index);
        const Prepared& p = prepared_[i];
        if (!IsFlatLayer(commands[i])) {
            PaintCommand(commands[i], p, target);
            continue;
        }
        // A layer is painted by itself only where a command painted by itself lies under it.
        auto run = std::lower_bound(runs.begin(), runs.end(), p.bounds.left,
                                    [](const FoldScratch::Run& r, int x) { return r.to <= x; });
        for (; run != runs.end() && run->from < p.bounds.right; ++run) {
            if (run->limit >= index) continue;
            target.clip = {run->from, area.top, run->to, area.bottom};
            PaintCommand(commands[i], p, target);
        }
        target.clip = area;
    }
}

void Painter::PaintCommand(const DrawCommand& command, const Prepared& prepared,
                           PixelBuffer& target) {
    const Box& box = prepared.box;
    Rgba8 color = prepared.color;
    const ShapeEdges edges = edges_.Edges(prepared.edges);
    const ShapeEdges* kept = prepared.edges >= 0 ? &edges : nullptr;
    switch (command.kind) {
        case DrawKind::Rectangle:
            if (command.backdrop)
                PaintBackdrop(target, box, command.color);
            else
                FillRect(target, box, command.cornerRadius, color, kept);
            break;
        case DrawKind::Disc:
            FillEllipse(target, box, color, kept);
            break;
        case DrawKind::Text:
        case DrawKind::Sprite:
            if (workers_) {
                std::lock_guard lock(cachesMutex_);
                PaintCached(command, prepared, target);
            } else {
                PaintCached(command, prepared, target);
            }
            break;
    }
}

void Painter::PaintCached(const DrawCommand& command, const Prepared& prepared,
                          PixelBuffer& target) {
    if (command.kind == DrawKind::Text)
        text_.Paint(target, command.text, command.fontPixels, command.bold, command.align,
                    prepared.box, prepared.color, command.shadow);
    else
        sprites_.Paint(target, command.text, prepared.box, command.cornerRadius, prepared.color);
}

}  // namespace platform::render
