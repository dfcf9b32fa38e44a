#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/savefile.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/temporary_store.h"

namespace {

namespace fs = std::filesystem;

// The macro uses the member names as the JSON keys, so renaming a member changes the saved form.
// Reading needs all three keys to be there; the defaults do not fill in for a missing one.
struct Car {
    std::string CarName;
    int currentCarlevel = 0;
    std::vector<int> maxUpgrades;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Car, CarName, currentCarlevel, maxUpgrades)
};

// Opened as binary so that line ends are not translated and the bytes can be compared as written.
// A file that cannot be opened reads as an empty string.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setEcho(false); }
    void TearDown() override {
        engine::log::setEcho(true);
        fs::remove_all(root);
    }
    // Gives bare file names, in whatever order the system lists them. The directory must exist, or
    // the iterator throws.
    std::vector<fs::path> filesInDirectory() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(directory)) found.push_back(entry.path().filename());
        return found;
    }

    fs::path root = testsupport::makeScratchDirectory("racer-store");
    fs::path directory = root / "data";
};

TEST_F(SaveFileTest, RecordsRoundTripUnderTheirKeysAcrossInstances) {
    engine::SaveFile file(directory, "carUpgradeData");
    // Nothing has been written yet: a missing file means no records and is not an error.
    EXPECT_FALSE(file.hasKey("CarUpgrades"));
    EXPECT_FALSE(file.load("CarUpgrades"));

    const std::vector<Car> cars = {{"Viper", 1, {3, 4, 5}}, {"Bolt", 0, {2, 2, 2}}};
    ASSERT_TRUE(file.saveAs("CarUpgrades", cars));
    ASSERT_TRUE(file.save("Other", nlohmann::json{{"n", 7}}));

    engine::SaveFile again(directory, "carUpgradeData");
    EXPECT_TRUE(again.hasKey("CarUpgrades"));
    EXPECT_FALSE(again.hasKey("Missing"));
    const auto loaded = again.loadAs<std::vector<Car>>("CarUpgrades");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].CarName, "Viper");
    EXPECT_EQ((*loaded)[0].maxUpgrades, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(again.load("Other")->at("n"), 7);
    EXPECT_EQ(filesInDirectory(), std::vector<fs::path>{"carUpgradeData"}) << "no temporary file is left";
}

TEST_F(SaveFileTest, DamagedFileLoadsAsNoRecordAndIsKeptAside) {
    // The last text is sound JSON but a list, not an object with keys, so it counts as damage too.
    // So does an empty file.
    const std::vector<std::string> damage = {"{\"CarUpgrades\": [1, 2", "not json at all", "", "[1, 2, 3]"};
    for (const std::string& text : damage) {
        // Clears away the file set aside by the case before, which would spoil the count of one
        // below.
        fs::remove_all(directory);
        fs::create_directories(directory);
        { std::ofstream(directory / "savedata.json", std::ios::binary) << text; }
        engine::log::clear();

        engine::SaveFile file(directory, "savedata.json");
        EXPECT_FALSE(file.load("CarUpgrades")) << "damage: " << text;
        EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "is damaged"));

        const auto files = filesInDirectory();
        // One file in all means the damaged one was renamed, not copied, and that loading did not
        // write a new one in its place.
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].string().starts_with("savedata.json.damaged-")) << files[0];
        EXPECT_EQ(contentsOf(directory / files[0]), text) << "the damaged file is kept as it was";

        // The same object can save again after meeting the damage, under the original name.
        ASSERT_TRUE(file.save("CarUpgrades", 5));
        EXPECT_EQ(engine::SaveFile(directory, "savedata.json").load("CarUpgrades"), nlohmann::json(5));
    }
}

TEST_F(SaveFileTest, SaveThatCannotWriteReportsFailure) {
    // Only the parent is created. A plain file then takes the directory's name, so the directory
    // cannot be made and the save must return false.
    fs::create_directories(directory.parent_path());
    { std::ofstream(directory) << "a file where the directory should be"; }
    engine::SaveFile file(directory, "savedata.json");
    EXPECT_FALSE(file.save("CarUpgrades", 1));
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "was not saved"));
    fs::remove(directory);
}

TEST_F(SaveFileTest, TextThatIsNotUtf8IsSavedWithReplacementsAndKeepsTheOtherRecords) {
    engine::SaveFile file(directory, "savedata.json");
    ASSERT_TRUE(file.save("Earlier", 7));
    // Neither 0xff nor 0xfe can occur in UTF-8, so each becomes one U+FFFD and the letters around
    // them stay.
    EXPECT_TRUE(file.save("CarName", "Red\xff\xfeRocket"));
    // 0xc3 opens a two-byte character, but K cannot continue it. Only the opening byte is replaced
    // and K is kept. Keys are mended in the same way as values.
    EXPECT_TRUE(file.save("Bad\xc3Key", 1));
    engine::SaveFile reread(directory, "savedata.json");
    EXPECT_EQ(reread.load("Earlier"), nlohmann::json(7));
    EXPECT_EQ(reread.load("CarName"), nlohmann::json("Red\uFFFD\uFFFDRocket"));
    EXPECT_TRUE(reread.hasKey("Bad\uFFFDKey"));
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "not UTF-8"));
}

TEST_F(SaveFileTest, RecordsNestedTooDeepAreRefusedOnSaveAndOnLoad) {
    constexpr int kDepth = 100000;
    engine::SaveFile file(directory, "savedata.json");
    ASSERT_TRUE(file.save("Earlier", 7));
    nlohmann::json deep = 1;
    // Each turn wraps the nest so far in one more array. Moving it keeps the loop from copying the
    // whole depth every time.
    for (int i = 0; i < kDepth; ++i) deep = nlohmann::json::array({std::move(deep)});
    EXPECT_FALSE(file.save("Deep", deep));
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "nested deeper than"));
    // The refused save must leave the file as it was, with the earlier record still readable.
    EXPECT_EQ(file.load("Earlier"), nlohmann::json(7));

    // Such a record already on disk: the others still load, and later saves still
    // work.
    std::ofstream(file.path(), std::ios::trunc)
        << R"({"Earlier": 7, "Deep": )" << std::string(kDepth, '[') << std::string(kDepth, ']') << R"(, "Later": 8})";
    // The file was rewritten behind the object's back, so these loads must come from disk. The
    // records on both sides of the deep one are found, and the deep one alone loads as none.
    EXPECT_EQ(file.load("Earlier"), nlohmann::json(7));
    EXPECT_EQ(file.load("Later"), nlohmann::json(8));
    EXPECT_FALSE(file.load("Deep"));
    // A save writes one record but must carry the others along, even with the deep one in the
    // file.
    EXPECT_TRUE(file.save("Next", 9));
    EXPECT_EQ(engine::SaveFile(directory, "savedata.json").load("Earlier"), nlohmann::json(7));
    EXPECT_EQ(engine::SaveFile(directory, "savedata.json").load("Next"), nlohmann::json(9));
}

TEST_F(SaveFileTest, RecordOfTheWrongShapeLoadsAsNone) {
    engine::SaveFile file(directory, "savedata.json");
    ASSERT_TRUE(file.save("CarUpgrades", "a text, not a list of cars"));
    // The record is there and is valid JSON, but a string cannot become a list of cars. That gives
    // an empty result and a log entry, not an exception.
    EXPECT_FALSE(file.loadAs<std::vector<Car>>("CarUpgrades"));
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "wrong shape"));
}

TEST(SaveDataDirectoryTest, DefaultFilesLiveBesideTheStore) {
    // The store must be set up before the SaveFile is made, since a SaveFile without arguments
    // takes its directory from where the store lies.
    testing_store::TemporaryStore store;
    EXPECT_EQ(engine::SaveFile().path(), store.directory() / engine::SaveFile::defaultFileName);
}

}  // namespace
