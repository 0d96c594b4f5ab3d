// The draw list built again only where the scene changed equals one built whole, frame after
// frame, over seeded random changes of every kind that reaches what is drawn; and so does the
// damage a tracker finds from it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "platform/core/runtime.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/headless/headless_host.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;
using platform::render::DamageTracker;
using platform::render::DrawCommand;
using platform::render::DrawListBuilder;

// A scene that changes itself at random, driven by one seeded generator so that a failing seed and
// frame can be run again. It keeps its own list of handles to pick from, which Change prunes once
// destructions are applied. The standard fixes the generator's numbers but not how the
// distributions use them, so a seed may give another scene under another standard library.
class RandomScene {
public:
    RandomScene(unsigned seed, platform::Screen screen)
        : runtime_(host_, prefs_, platform::DataFolder("."), screen), random_(seed) {
        runtime_.MainCamera().fixedWorldWidth = 5.625f;
        for (int i = 0; i < 60; ++i)
            Create();
    }

    platform::Runtime& Runtime() { return runtime_; }

    // One frame's worth of random changes, then the frame's end (destructions applied).
    void Change() {
        // Counts down to 0 inclusive, so a frame gets one to six changes.
        for (int n = Pick(6); n >= 0; --n)
            ChangeOne();
        runtime_.GetScene().ApplyDestructions();
        // Destroying a parent may take its subtree along, so the whole list is searched for dead
        // handles and not just for the object that was picked. This must follow ApplyDestructions,
        // when the handles turn false.
        std::erase_if(objects_, [](const GameObject& o) { return !o; });
        // Adds one object a frame while the scene is small. It also means that the list is not
        // empty when the next Change calls Any.
        if (objects_.size() < 10) Create();
    }

private:
    // A whole number from 0 to n - 1; n must be at least 1, or the range would be upside down.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float Unit() { return std::uniform_real_distribution<float>(0, 1)(random_); }
    // About one colour in four is fully clear, so that things which draw nothing turn up often.
    // The braces fix the order in which the random numbers are drawn.
    Color AnyColour() { return {Unit(), Unit(), Unit(), Pick(4) == 0 ? 0.0f : Unit()}; }
    // Needs a list that is not empty. It may hand back an object already passed to Destroy in the
    // same frame, as pruning waits until the changes are done.
    GameObject Any() {
        return objects_[static_cast<std::size_t>(Pick(static_cast<int>(objects_.size())))];
    }
    // A parent in either space, or a root: deep chains and wide fans both come up.
    GameObject AnyParent() {
        platform::Scene& scene = runtime_.GetScene();
        // The first object of a scene has no other to hang from, so it goes under a root.
        if (objects_.empty() || Pick(4) == 0)
            return Pick(2) ? scene.CanvasRoot() : scene.WorldRoot();
        return Any();
    }

    void Create() {
        platform::Scene& scene = runtime_.GetScene();
        GameObject parent = AnyParent();
        GameObject object = scene.Create("Object", parent);
        // The space comes from the parent, so it is read back from the new object before choosing
        // what to add: shapes and text in the world; images, text and buttons on the canvas.
        if (object.GetSpace() == platform::Space::World) {
            if (Pick(3)) {
                object.AddPrimitive(
                    {Pick(2) ? platform::PrimitiveShape::Cube : platform::PrimitiveShape::Sphere,
                     AnyColour(),
                     {}});
            }
            if (Pick(3) == 0) object.AddText({"7", AnyColour(), platform::TextAlign::Centre, 48});
            // Depth is 0, 1 or 2, so many objects share one and the order among equals is tested
            // too.
            object.SetLocalPosition({Unit() * 4 - 2, Unit() * 6 - 3, static_cast<float>(Pick(3))});
            object.SetLocalScale({Unit(), Unit(), 1});
        } else {
            if (Pick(3)) object.AddImage({Pick(4) == 0 ? "SoundOn" : "", AnyColour(), true});
            if (Pick(2)) object.AddText({"Label", AnyColour(), platform::TextAlign::Left, 44});
            if (Pick(3) == 0) object.AddButton({true, [] {}});
            object.SetLocalPosition({Unit() * 1000 - 500, Unit() * 1800 - 900, 0});
            object.SetSize({Pick(6) == 0 ? 1080.0f : Unit() * 400, Unit() * 300});
        }
        objects_.push_back(object);
    }

    void ChangeOne() {
        GameObject o = Any();
        const bool world = o.GetSpace() == platform::Space::World;
        // Fourteen equally likely picks, with 13 falling to the default. Some do nothing when the
        // object lacks the part they change.
        switch (Pick(14)) {
            case 0:
                o.SetLocalPosition(o.LocalPosition() + Vec3{Unit() - 0.5f, Unit() - 0.5f, 0});
                break;
            case 1:
                o.SetPosition(o.Position());  // the same place again: nothing changes
                break;
            case 2:
                o.SetLocalScale({Unit() * 2, Unit() * 2, 1});
                break;
            case 3:
                o.SetSize({Unit() * 500, Unit() * 500});
                break;
            case 4:
                o.SetActive(!o.ActiveSelf());
                break;
            case 5:
                // Into the other space now and then: the whole subtree goes with it.
                if (GameObject parent = AnyParent(); true) {
                    // The random parent may be the object itself or lie below it, so a refusal is
                    // expected here and must not end the run.
                    try {
                        o.SetParent(parent == runtime_.GetScene().WorldRoot() ||
                                            parent == runtime_.GetScene().CanvasRoot()
                                        ? GameObject{}
                                        : parent,
                                    Pick(2) == 0);
                    } catch (const std::logic_error&) {
                        // Under itself: refused, nothing moved.
                    }
                }
                break;
            case 6:
                Create();
                break;
            case 7:
                platform::Destroy(o);
                break;
            case 8:
                // Written through the reference the getter returns, with no setter call to
                // announce the change; the builder still has to pick it up.
                if (world && o.HasPrimitive()) o.GetPrimitive().color = AnyColour();
                if (!world && o.HasImage()) o.GetImage().color = AnyColour();
                break;
            case 9:
                // Handed out and written with what it held: nothing drawn changes.
                if (o.HasPrimitive()) o.GetPrimitive().color = o.GetPrimitive().color;
                if (o.HasImage()) o.GetImage().sprite = o.GetImage().sprite;
                if (o.HasButton()) o.GetButton().enabled = o.GetButton().enabled;
                break;
            case 10:
                if (o.HasText()) o.Text().text = Pick(4) == 0 ? "" : std::to_string(Pick(100));
                if (!world && o.HasImage()) o.GetImage().sprite = Pick(2) ? "" : "SoundOff";
                break;
            case 11:
                // Reaches further than the button's own record, since labels on a disabled button
                // are drawn faint as well.
                if (o.HasButton()) o.GetButton().enabled = !o.GetButton().enabled;
                break;
            case 12: {
                // The pointer held over a random point, or lifted.
                platform::InputState& input = runtime_.Input();
                input.held = Pick(2) == 0;
                input.position = {Unit() * 1080, Unit() * 1920};
                break;
            }
            default:
                // Camera and screen changes can move everything at once, so they are kept rare: a
                // quarter of these picks move the camera, and an eighth of the others switch the
                // width between 1080 and 720.
                if (Pick(4) == 0) {
                    runtime_.MainCamera().position.x = Unit() - 0.5f;
                } else if (Pick(8) == 0) {
                    platform::Screen& screen = runtime_.GetScreen();
                    screen = {screen.width == 1080 ? 720 : 1080, 1920};
                }
                break;
        }
    }

    platform::headless::HeadlessHost host_;
    platform::MemoryPreferenceStore prefs_;
    // Declared after the host and the preferences because it is built from them, and members are
    // built in the order of declaration.
    platform::Runtime runtime_;
    std::mt19937 random_;
    std::vector<GameObject> objects_;
};

// Prints kind, position and text alone. Two lists that differ in colour, size or another field
// print the same, so a failure with matching printouts points there.
std::string Describe(const std::vector<DrawCommand>& list) {
    std::string out;
    for (const DrawCommand& c : list)
        out += std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.rect.x) + "," +
               std::to_string(c.rect.y) + " " + c.text + "\n";
    return out;
}

TEST(DrawListBuilderTest, EqualsAWholeBuildAndItsDamageEveryFrame) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RandomScene scene(seed, {1080, 1920});
        DrawListBuilder builder;
        // One tracker is fed the builder's lists and the other the whole builds. Both must see
        // each frame in order, because damage is found against the frame before.
        DamageTracker kept, whole;
        std::vector<DrawCommand> fresh;
        std::size_t made = 0, listed = 0;
        for (int frame = 0; frame < 300; ++frame) {
            scene.Change();
            const std::vector<DrawCommand>& list = builder.Build(scene.Runtime());
            // Built from the same unchanged scene, right after the builder's turn, so any
            // difference comes from what the builder kept.
            platform::render::BuildDrawList(scene.Runtime(), fresh);
            ASSERT_EQ(list, fresh) << "seed " << seed << ", frame " << frame << "\nbuilt:\n"
                                   << Describe(list) << "whole:\n"
                                   << Describe(fresh);
            const platform::Screen screen = scene.Runtime().GetScreen();
            ASSERT_EQ(kept.Update(list, screen), whole.Update(fresh, screen))
                << "seed " << seed << ", frame " << frame;
            // What the next frame is compared with is this one.
            ASSERT_EQ(kept.Last(), list) << "seed " << seed << ", frame " << frame;
            made += builder.Made();
            listed += list.size();
        }
        // Most records were kept from the frame before, not made again.
        EXPECT_LT(made * 3, listed) << "seed " << seed;
    }
}

}  // namespace
