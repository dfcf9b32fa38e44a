#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/savefile/atomic_write.h"
#include "platform/engine/log.h"
#include "platform/savefile.h"

namespace engine {

namespace {

// "<file>.damaged-<UTC time>", numbered when that name is taken already.
std::filesystem::path asideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = path;
    aside += std::string(".damaged-") + stamp;
    const std::filesystem::path base = aside;
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        // Each try starts from base again, so the names run "-1", "-2" and not "-1-2".
        aside = base;
        aside += "-";
        aside += std::to_string(n);
    }
    return aside;
}

// Deeper records would take the writer's recursion past the stack; no real
// record comes near.
constexpr std::size_t kMaxRecordDepth = 64;

// Depth counted without recursion, so that a record too deep to write cannot
// overflow the check either.
bool deeperThan(const nlohmann::json& record, std::size_t limit) {
    // The record itself is at depth 1 and scalars do not count, so [[1]] has depth 2: it passes a
    // limit of 2 and fails a limit of 1. The pointers stay valid because the record is not changed
    // during the walk.
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&record, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        if (depth > limit) return true;
        for (const nlohmann::json& child : *value) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

// Parses the file's records, leaving out (and naming) any nested past the
// limit.
nlohmann::json parseRecords(const std::string& text, const std::filesystem::path& path) {
    std::string currentKey;
    std::set<std::string> tooDeep;
    nlohmann::json::parser_callback_t keepShallow = [&](int depth, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        // Depth 1 is directly inside the root object, so a key seen there names the record that
        // the following deeper events belong to.
        if (event == nlohmann::json::parse_event_t::key && depth == 1) currentKey = parsed.get<std::string>();
        if (depth > static_cast<int>(kMaxRecordDepth)) {
            tooDeep.insert(currentKey);
            return false;
        }
        return true;
    };
    // With exceptions turned off, malformed text gives a discarded value, which readRecords tests
    // for.
    nlohmann::json records = nlohmann::json::parse(text, keepShallow, false);
    if (records.is_object()) {
        for (const std::string& key : tooDeep) {
            // The callback drops just the parts that are too deep. The rest would pass for a
            // complete record, so the whole record goes.
            records.erase(key);
            log::error("save file " + path.string() + ": the record \"" + key + "\" is nested deeper than " +
                       std::to_string(kMaxRecordDepth) + " levels; read as none");
        }
    }
    return records;
}

// Damaged means the contents were seen and are wrong, Unreadable that they are unknown.
// currentRecords moves a file aside for the first and leaves it alone for the second.
enum class ReadOutcome { Read, Missing, Damaged, Unreadable };

// records carries data for Read only, and why is filled for Damaged and Unreadable.
struct FileRead {
    ReadOutcome outcome;
    nlohmann::json records = nlohmann::json::object();
    std::string why;
};

FileRead readRecords(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // exists returns false both for a missing file and for a failed lookup; only ec tells them
        // apart. Taking a failure for Missing would let a save replace records that are still
        // there.
        if (ec) return {ReadOutcome::Unreadable, {}, ec.message()};
        return {ReadOutcome::Missing, {}, {}};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) || in.bad()) {
        // An empty file makes the stream read nothing: that is damage, not a read
        // error.
        if (in && std::filesystem::file_size(path, ec) == 0 && !ec)
            return {ReadOutcome::Damaged, {}, "the file is empty"};
        return {ReadOutcome::Unreadable, {}, "cannot read the file"};
    }
    nlohmann::json parsed = parseRecords(text.str(), path);
    if (parsed.is_discarded()) return {ReadOutcome::Damaged, {}, "it is not valid JSON"};
    if (!parsed.is_object()) return {ReadOutcome::Damaged, {}, "it does not hold keyed records"};
    return {ReadOutcome::Read, std::move(parsed), {}};
}

// A damaged file is kept for a person to look at and never read again.
bool setAside(const std::filesystem::path& path, const std::string& why) {
    const std::filesystem::path aside = asideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        log::error("save file " + path.string() + " is damaged (" + why +
                   ") and could not be moved aside: " + ec.message());
        return false;
    }
    log::error("save file " + path.string() + " is damaged (" + why + "); kept as " + aside.string() +
               ", its records read as none");
    return true;
}

// The file's records; none when it exists but cannot be read or put aside,
// so that a save never overwrites what it could not read.
std::optional<nlohmann::json> currentRecords(const std::filesystem::path& path) {
    FileRead read = readRecords(path);
    switch (read.outcome) {
        case ReadOutcome::Read:
            return std::move(read.records);
        case ReadOutcome::Missing:
            return nlohmann::json::object();
        case ReadOutcome::Damaged:
            if (setAside(path, read.why)) return nlohmann::json::object();
            return std::nullopt;
        case ReadOutcome::Unreadable:
            log::error("save file " + path.string() + " cannot be read: " + read.why);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

SaveFile::SaveFile(std::filesystem::path directory, std::string fileName)
    : path_(std::move(directory) / std::move(fileName)) {}

// The directory is looked up once, here, so a later setSaveDataDirectory does not move an existing
// SaveFile.
SaveFile::SaveFile(std::string fileName) : SaveFile(saveDataDirectory(), std::move(fileName)) {}

// A file that cannot be read looks like an empty one to hasKey and load; the log is where the
// difference shows.
nlohmann::json SaveFile::readAll() const { return currentRecords(path_).value_or(nlohmann::json::object()); }

bool SaveFile::hasKey(std::string_view key) const { return readAll().contains(key); }

std::optional<nlohmann::json> SaveFile::load(std::string_view key) const {
    nlohmann::json records = readAll();
    auto found = records.find(key);
    if (found == records.end()) return std::nullopt;
    return std::move(*found);
}

bool SaveFile::save(std::string_view key, const nlohmann::json& record) {
    const std::string name(key);
    // Checked before the file is read, so a rejected record leaves the file untouched.
    if (deeperThan(record, kMaxRecordDepth)) {
        log::error("save file " + path_.string() + ": the record \"" + name + "\" is nested deeper than " +
                   std::to_string(kMaxRecordDepth) + " levels and was not saved");
        return false;
    }
    // The other records are read back first because the write below replaces the whole file;
    // without them, saving one key would drop the rest.
    std::optional<nlohmann::json> records = currentRecords(path_);
    if (!records) {
        log::error("save file " + path_.string() + ": the record \"" + name + "\" was not saved");
        return false;
    }
    (*records)[name] = record;
    // Text that is not UTF-8 cannot go into JSON as it is: each broken sequence
    // is saved as U+FFFD.
    try {
        (void)nlohmann::json{{name, record}}.dump();
    } catch (const nlohmann::json::type_error&) {
        // The strict trial dump covers this record alone, so the warning names the one being saved
        // and not an older one in the file.
        log::warning("save file " + path_.string() + ": the record \"" + name +
                     "\" holds text that is not UTF-8; saved with replacement characters");
    }
    // The replace handler keeps broken text from throwing here, as it did in the trial dump.
    const std::string contents = records->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string why = savefile_detail::writeFileAtomically(path_, contents);
    if (!why.empty()) {
        log::error("save file " + path_.string() + ": the record \"" + name + "\" was not saved: " + why);
        return false;
    }
    return true;
}

void SaveFile::reportWrongShape(std::string_view key, const char* what) const {
    log::error("save file " + path_.string() + ": the record \"" + std::string(key) + "\" has the wrong shape (" +
               what + "); read as none");
}

}  // namespace engine
