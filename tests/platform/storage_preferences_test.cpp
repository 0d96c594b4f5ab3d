#include "platform/core/storage_preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace platform {
namespace {

// A browser storage in memory that can be made to refuse, as a full or private one does.
class FakeStorage : public TextStorage {
public:
    bool available = true;
    bool refuseWrites = false;
    int writes = 0;
    std::size_t capacity = std::string::npos;  // bytes of all values together, as a quota
    std::map<std::string, std::string> values;

    bool Available() override { return available; }
    std::optional<std::string> Read(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& value) override {
        ++writes;
        if (refuseWrites) return false;
        std::size_t others = value.size();
        for (const auto& [k, v] : values)
            others += k == key ? 0 : v.size();
        if (others > capacity) return false;
        values[key] = value;
        return true;
    }
};

constexpr const char* kKey = "dotlink.preferences";

TEST(StoragePreferences, EntriesWrittenAtTheEndOfAFrameComeBackOnTheNextVisit) {
    FakeStorage storage;
    std::ostringstream errors;
    {
        StoragePreferenceStore store(storage, kKey, errors);
        store.SetInt("P1L1", 1);
        store.SetInt("Sound", 0);
        EXPECT_EQ(storage.writes, 0);  // nothing until the frame ends
        store.EndOfFrame();
        EXPECT_EQ(storage.writes, 1);
        store.EndOfFrame();
        store.SetInt("P1L1", 1);  // unchanged: no write
        store.EndOfFrame();
        EXPECT_EQ(storage.writes, 1);
    }
    StoragePreferenceStore again(storage, kKey, errors);
    EXPECT_EQ(again.GetInt("P1L1"), 1);
    EXPECT_EQ(again.GetInt("Sound"), 0);
    EXPECT_EQ(again.GetInt("Absent"), 0);
    EXPECT_EQ(errors.str(), "");
}

TEST(StoragePreferences, ADamagedValueIsKeptAsideAndTheStoreStartsEmpty) {
    FakeStorage storage;
    storage.values[kKey] = "P1L1 1\n";
    storage.values[std::string(kKey) + ".corrupt-1"] = "an older damaged value";
    std::ostringstream errors;
    StoragePreferenceStore store(storage, kKey, errors);
    EXPECT_EQ(store.GetInt("P1L1"), 0);
    EXPECT_EQ(storage.values[std::string(kKey) + ".corrupt-1"], "an older damaged value");
    EXPECT_EQ(storage.values[std::string(kKey) + ".corrupt-2"], "P1L1 1\n");
    const std::string report = errors.str();
    EXPECT_NE(report.find("\"dotlink.preferences\": line 1: not a preferences file"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("kept aside as \"dotlink.preferences.corrupt-2\""), std::string::npos);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1);
    store.SetInt("P1L1", 2);
    store.EndOfFrame();
    StoragePreferenceStore again(storage, kKey, errors);
    EXPECT_EQ(again.GetInt("P1L1"), 2);
}

// A copy of the damaged value does not fit beside it: saving must go on all the same, or no
// visit would ever save again.
TEST(StoragePreferences, ADamagedValueTooLargeToKeepAsideDoesNotStopSaving) {
    FakeStorage storage;
    storage.values[kKey] = std::string(3000, 'x');
    storage.capacity = 4000;
    std::ostringstream errors;
    StoragePreferenceStore store(storage, kKey, errors);
    EXPECT_EQ(storage.values.count(std::string(kKey) + ".corrupt-1"), 0u);
    EXPECT_NE(errors.str().find("could not keep it aside (3000 bytes"), std::string::npos)
        << errors.str();
    store.SetInt("P1L1", 1);
    store.EndOfFrame();
    EXPECT_FALSE(store.Dirty());
    StoragePreferenceStore again(storage, kKey, errors);
    EXPECT_EQ(again.GetInt("P1L1"), 1);
    const std::string report = errors.str();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

// Two tabs on one storage: each write combines with what the other stored, and a tab told of
// the other's write takes its entries in at once.
TEST(StoragePreferences, TwoTabsKeepEachOthersEntries) {
    FakeStorage storage;
    std::ostringstream errors;
    const MergeRules rules = [](std::string_view key) {
        return key == "Solved" ? MergeRule::kCount : MergeRule::kLatest;
    };
    StoragePreferenceStore first(storage, kKey, errors);
    StoragePreferenceStore second(storage, kKey, errors);
    first.SetMergeRules(rules);
    second.SetMergeRules(rules);
    for (int level = 1; level <= 10; ++level) {
        StoragePreferenceStore& tab = level % 2 == 1 ? first : second;
        tab.SetInt("P1L" + std::to_string(level), 1);
        tab.SetInt("Solved", tab.GetInt("Solved") + 1);
        tab.EndOfFrame();
    }
    StoragePreferenceStore later(storage, kKey, errors);
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(later.GetInt("P1L" + std::to_string(level)), 1) << level;
    EXPECT_EQ(later.GetInt("Solved"), 10);

    // Told of the other tab's write, a tab sees its entries and keeps its own unsaved change.
    first.SetInt("P1L11", 2);
    second.SetInt("P1L12", 1);
    second.EndOfFrame();
    first.StorageChanged();
    EXPECT_EQ(first.GetInt("P1L12"), 1);
    EXPECT_EQ(first.GetInt("P1L11"), 2);
    EXPECT_TRUE(first.Dirty());
    first.EndOfFrame();
    StoragePreferenceStore last(storage, kKey, errors);
    EXPECT_EQ(last.GetInt("P1L11"), 2);
    EXPECT_EQ(last.GetInt("P1L12"), 1);
    EXPECT_EQ(last.GetInt("Solved"), 10);
    EXPECT_EQ(errors.str(), "");
}

// A tab saving frame after frame finds its own last write and skips combining: another tab's
// write in between must still be combined, and its own entries must not move this tab's.
TEST(StoragePreferences, ATabSavingFrameAfterFrameStillMeetsTheOthersWrites) {
    FakeStorage storage;
    std::ostringstream errors;
    const MergeRules rules = [](std::string_view key) {
        return key == "Solved"  ? MergeRule::kCount
               : key == "Level" ? MergeRule::kOwn
                                : MergeRule::kLatest;
    };
    StoragePreferenceStore first(storage, kKey, errors);
    StoragePreferenceStore second(storage, kKey, errors);
    first.SetMergeRules(rules);
    second.SetMergeRules(rules);
    for (int frame = 1; frame <= 3; ++frame) {
        first.SetInt("Solved", first.GetInt("Solved") + 1);
        first.SetInt("Level", frame);
        first.EndOfFrame();
    }
    second.SetInt("Solved", second.GetInt("Solved") + 5);
    second.SetInt("Level", 9);
    second.SetInt("P1L2", 1);
    second.EndOfFrame();
    for (int frame = 4; frame <= 5; ++frame) {
        first.SetInt("Solved", first.GetInt("Solved") + 1);
        first.SetInt("Level", 10 + frame);
        first.EndOfFrame();
    }
    EXPECT_EQ(first.GetInt("Level"), 15);
    EXPECT_EQ(first.GetInt("P1L2"), 1);
    StoragePreferenceStore later(storage, kKey, errors);
    EXPECT_EQ(later.GetInt("Solved"), 10);  // 5 counted in each tab
    EXPECT_EQ(later.GetInt("Level"), 15);
    EXPECT_EQ(later.GetInt("P1L2"), 1);
    // The other tab keeps its own level on its next write, and the first tab's after it.
    second.SetInt("Solved", second.GetInt("Solved") + 1);
    second.EndOfFrame();
    first.SetInt("Solved", first.GetInt("Solved") + 1);
    first.EndOfFrame();
    EXPECT_EQ(second.GetInt("Level"), 9);
    EXPECT_EQ(first.GetInt("Level"), 15);
    StoragePreferenceStore last(storage, kKey, errors);
    EXPECT_EQ(last.GetInt("Solved"), 12);
    EXPECT_EQ(errors.str(), "");
}

TEST(StoragePreferences, RefusedOrMissingStorageIsReportedOnceAndPlayGoesOnInMemory) {
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "writes refused" : "no storage");
        FakeStorage storage;
        storage.available = available;
        storage.refuseWrites = true;
        std::ostringstream errors;
        StoragePreferenceStore store(storage, kKey, errors);
        for (int frame = 0; frame < 5; ++frame) {
            store.SetInt("Moves", frame + 1);
            store.EndOfFrame();
        }
        EXPECT_EQ(store.GetInt("Moves"), 5);
        const std::string report = errors.str();
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find("in memory"), std::string::npos);
        // Room again: the next change is written.
        storage.available = true;
        storage.refuseWrites = false;
        store.SetInt("Moves", 6);
        store.EndOfFrame();
        StoragePreferenceStore again(storage, kKey, errors);
        EXPECT_EQ(again.GetInt("Moves"), 6);
    }
}

}  // namespace
}  // namespace platform
