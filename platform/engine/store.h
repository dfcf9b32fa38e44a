#pragma once
// The persisted key/value store: integers and texts by key, each read with a
// default. A write is on disk when it returns; there is no save call.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    // The file "racer.db" in the directory (created when missing). A damaged
    // file is moved aside and the store starts empty; a directory that cannot
    // be written leaves the store in memory. Both are logged.
    static std::unique_ptr<KeyValueStore> openIn(const std::filesystem::path& directory);
    // A store that keeps nothing beyond the process.
    static std::unique_ptr<KeyValueStore> inMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // An absent key, or one holding the other kind of value, reads as the default.
    int getInt(std::string_view key, int defaultValue) const;
    std::string getText(std::string_view key, std::string_view defaultValue) const;
    void setInt(std::string_view key, int value);
    void setText(std::string_view key, std::string_view value);

    // Runs the writes as one transaction: after a crash either all of them are
    // on disk or none. If `writes` throws, none of them stays and the exception
    // passes on. A batch inside a batch joins the outer one.
    void batch(const std::function<void()>& writes);

    // Moves the write-ahead log into the database file. Writes never do this
    // themselves (it would stall one now and then), so call it at quiet moments.
    void checkpoint();

    bool persistent() const;               // false when running in memory
    const std::filesystem::path& file() const;  // empty when in memory

    struct Connection;

private:
    explicit KeyValueStore(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

// Where the game keeps its data: the option "--data-dir DIR" if given, else
// $RACER_DATA_DIR, else $XDG_DATA_HOME/racer, else ~/.local/share/racer.
std::filesystem::path dataDirectory(int argc, const char* const* argv);

// The process-wide store. The app opens it from its command line at start;
// store() opens the default location on first use if nobody did.
KeyValueStore& openStore(int argc, const char* const* argv);
KeyValueStore& openStoreIn(const std::filesystem::path& directory);  // tests: a temporary directory
KeyValueStore& store();
void closeStore();
// Checkpoints the process-wide store if one is open; never opens one. The
// frame loop calls it after a scene has loaded.
void checkpointStore();

}  // namespace engine
