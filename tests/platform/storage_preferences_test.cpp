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

TEST(StoragePreferences, ADamagedValueThatCannotBeKeptAsideIsNeverOverwritten) {
    FakeStorage storage;
    storage.values[kKey] = "garbage";
    storage.refuseWrites = true;
    std::ostringstream errors;
    StoragePreferenceStore store(storage, kKey, errors);
    storage.refuseWrites = false;
    store.SetInt("P1L1", 1);
    store.EndOfFrame();
    EXPECT_EQ(storage.values[kKey], "garbage");
    EXPECT_EQ(store.GetInt("P1L1"), 1);  // the visit goes on in memory
    EXPECT_NE(errors.str().find("left in place"), std::string::npos) << errors.str();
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
