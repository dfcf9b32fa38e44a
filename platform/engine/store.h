#pragma once
// The persisted key/value store: integers and texts by key, each read with a
// default. A write is on disk when it returns; there is no save call.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Whether progress reaches the disk, for the game to tell the player.
enum class SaveHealth {
    Saving,     // every write is on disk when it returns
    ReadOnly,   // the saved progress was loaded but the file cannot be written
    NotSaving,  // nothing could be used there: the session runs in memory
    Failing,    // the last write failed (a full disk, say); a good write clears it
};

struct SaveStatus {
    SaveHealth health = SaveHealth::Saving;
    std::string message;  // plain words for the player; empty while saving works
};

class KeyValueStore {
public:
    // The file "racer.db" in the directory (created when missing). A damaged
    // file is moved aside (never over an earlier one) and the store starts
    // empty; a file that can be read but not written is loaded into memory
    // (saveStatus() says so); a directory that cannot be used at all leaves
    // the store empty in memory. Each is logged.
    static std::unique_ptr<KeyValueStore> openIn(const std::filesystem::path& directory);
    // A store that keeps nothing beyond the process.
    static std::unique_ptr<KeyValueStore> inMemory();
    // The saved game in the directory copied into memory and never written
    // back, for a second copy of the game that must leave the file to the
    // first (a second browser tab): saveStatus() says NotSaving. Without a
    // readable file it starts empty.
    static std::unique_ptr<KeyValueStore> copiedFrom(const std::filesystem::path& directory, const std::string& reason);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // An absent key, or one holding the other kind of value, reads as the default.
    int getInt(std::string_view key, int defaultValue) const;
    std::string getText(std::string_view key, std::string_view defaultValue) const;
    // False when the write failed: saveStatus() then reports it until a write
    // succeeds. A store kept in memory (see saveStatus()) takes writes for this
    // session only.
    bool setInt(std::string_view key, int value);
    bool setText(std::string_view key, std::string_view value);

    // Runs the writes as one transaction: after a crash either all of them are
    // on disk or none. If `writes` throws, none of them stays and the exception
    // passes on. A batch inside a batch joins the outer one.
    void batch(const std::function<void()>& writes);

    // Every entry, by key: what a replay needs to start from the same saved game.
    struct Entry {
        std::string key;
        std::variant<int, std::string> value;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries() const;
    void set(const Entry& entry);

    // Moves the write-ahead log into the database file. Writes never do this
    // themselves (it would stall one now and then), so call it at quiet moments.
    void checkpoint();

    bool persistent() const;                    // false when running in memory
    const std::filesystem::path& file() const;  // empty when in memory
    SaveStatus saveStatus() const;

    // The engine side makes stores from connections (engine/store/connection.h).
    struct Connection;
    explicit KeyValueStore(std::unique_ptr<Connection> connection);

private:
    std::unique_ptr<Connection> connection_;
};

// Where the game keeps its data: the option "--data-dir DIR" if given, else
// $RACER_DATA_DIR, else $XDG_DATA_HOME/racer, else ~/.local/share/racer.
std::filesystem::path dataDirectory(int argc, const char* const* argv);

// The process-wide store. The app opens it from its command line at start;
// store() opens the default location on first use if nobody did.
KeyValueStore& openStore(int argc, const char* const* argv);
KeyValueStore& openStoreIn(const std::filesystem::path& directory);  // tests: a temporary directory
// A process-wide store that keeps nothing on disk (a replay plays on a copy of
// its saved game).
KeyValueStore& openStoreInMemory();
// A process-wide store on a copy of the directory's saved game, never written back.
KeyValueStore& openStoreCopiedFrom(const std::filesystem::path& directory, const std::string& reason);
KeyValueStore& store();
void closeStore();
// The process-wide store's status; never opens one (none open reads as saving).
SaveStatus currentSaveStatus();
// Checkpoints the process-wide store if one is open; never opens one. The
// frame loop calls it after a scene has loaded.
void checkpointStore();

}  // namespace engine
