/*
 * Builds small object trees and checks how handles behave when objects are destroyed, hidden,
 * moved or missing. Every test makes its own Scene, so no state passes between tests. Destroy only
 * takes effect once ApplyDestructions runs, so the tests call it before they expect an empty
 * handle. An empty handle still answers IsPresent, but reading its name or using it as a parent
 * throws MissingObjectError.
 */
#include "platform/core/scene.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Scene, DestructionTakesEffectAtEndOfFrameWithDescendants) {
    Scene scene;
    GameObject parent = scene.Create("Parent");
    GameObject child = scene.Create("Child", parent);
    Destroy(parent);
    // Until the frame ends, the object and its handle are still there.
    EXPECT_TRUE(parent.IsPresent());
    EXPECT_TRUE(child.IsPresent());
    EXPECT_EQ(parent.ChildCount(), 1);
    scene.ApplyDestructions();
    EXPECT_FALSE(parent.IsPresent());
    EXPECT_FALSE(child.IsPresent());
    EXPECT_THROW(parent.Name(), MissingObjectError);
    Destroy(parent);  // an empty handle: nothing happens
    // The scene's own roots are not counted, so a scene with no created objects left gives 0.
    EXPECT_EQ(scene.LiveObjectCount(), 0);
}

TEST(Scene, ReusedSlotDoesNotRevivePreviousHandle) {
    Scene scene;
    GameObject first = scene.Create("First");
    Destroy(first);
    scene.ApplyDestructions();
    // Created only after the destruction is applied, so that it can take the freed slot; the old
    // handle must stay empty and unequal even then.
    GameObject second = scene.Create("Second");
    EXPECT_FALSE(first.IsPresent());
    EXPECT_TRUE(second.IsPresent());
    EXPECT_FALSE(first == second);
}

TEST(Scene, FindSeesOnlyVisibleObjects) {
    Scene scene;
    GameObject screen = scene.Create("Screen", scene.CanvasRoot());
    GameObject label = scene.Create("Move", screen);
    EXPECT_EQ(scene.Find("Move"), label);
    screen.SetActive(false);
    EXPECT_FALSE(label.ActiveInHierarchy());
    // Hiding the parent leaves the child's own flag set. Find goes by the whole chain of parents
    // and skips the label, while FindAll still returns it.
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_FALSE(scene.Find("Move").IsPresent());
    EXPECT_EQ(scene.FindAll("Move").size(), 1u);
}

TEST(Scene, ChildrenKeepOrderAndReparentKeepsWorldPosition) {
    Scene scene;
    GameObject board = scene.Create("Board");
    board.SetPosition({2, 0, 0});
    board.SetLocalScale({2, 2, 1});
    GameObject a = scene.Create("A");
    a.SetPosition({3, 1, 0});
    a.SetLocalScale({1, 1, 1});
    a.SetParent(board);
    GameObject b = scene.Create("B", board);
    EXPECT_EQ(board.ChildCount(), 2);
    EXPECT_EQ(board.Child(0), a);
    EXPECT_EQ(board.Child(1), b);
    EXPECT_EQ(board.FindChild("B"), b);
    EXPECT_EQ(a.Position(), (Vec3{3, 1, 0}));
    // World offset divided by the parent's scale: (3 - 2) / 2 = 0.5 and (1 - 0) / 2 = 0.5.
    EXPECT_EQ(a.LocalPosition(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(a.WorldScale(), (Vec3{1, 1, 1}));
    board.SetPosition({0, 0, 0});  // moving the parent moves the child
    // The local position is kept, so the world one becomes 0 + 2 * 0.5 = 1 on both axes.
    EXPECT_EQ(a.Position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(a.Parent(), board);
    EXPECT_FALSE(board.Parent().IsPresent());
    EXPECT_THROW(board.Child(2), MissingObjectError);
}

TEST(Scene, MissingPartsRaiseMissingObject) {
    Scene scene;
    GameObject o = scene.Create("Plain");
    EXPECT_FALSE(o.HasText());
    EXPECT_THROW(o.Text(), MissingObjectError);
    EXPECT_THROW(o.GetButton(), MissingObjectError);
    o.AddText({"hi"});
    EXPECT_EQ(o.Text().text, "hi");
    // The root itself is left out of the count; only "Plain" is below it.
    EXPECT_EQ(scene.CountDescendants(scene.WorldRoot()), 1);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(Scene, DestroyedParentIsAMissingObjectNotTheRoot) {
    Scene scene;
    GameObject panel = scene.Create("Panel", scene.CanvasRoot());
    Destroy(panel);
    scene.ApplyDestructions();
    // If the empty handle were taken to mean "no parent", the child would silently land at the
    // world root.
    EXPECT_THROW(scene.Create("Child", panel), MissingObjectError);
    GameObject loose = scene.Create("Loose");
    EXPECT_THROW(loose.SetParent(panel), MissingObjectError);
    // Only "Loose" counts: the refused Create must leave no object behind.
    EXPECT_EQ(scene.LiveObjectCount(), 1);
}

TEST(Scene, ReparentingMovesTheWholeSubtreeAndRefusesCycles) {
    Scene scene;
    GameObject holder = scene.Create("Holder");
    GameObject child = scene.Create("Child", holder);
    holder.SetParent(scene.CanvasRoot());
    EXPECT_EQ(holder.GetSpace(), Space::Canvas);
    EXPECT_EQ(child.GetSpace(), Space::Canvas);
    // The child is below the holder, so this move would close a loop cut off from the root.
    EXPECT_THROW(holder.SetParent(child), std::logic_error);
    EXPECT_THROW(holder.SetParent(holder), std::logic_error);
    EXPECT_THROW(scene.WorldRoot().SetParent(holder), std::logic_error);
    EXPECT_EQ(child.Parent(), holder);
}

}  // namespace
}  // namespace platform
