#pragma once
// The save-file package: JSON records under keys, kept together in one named
// file in the data directory. Every save rewrites the whole file atomically
// (temporary file, flush, fsync, rename), so a crash leaves either the old or
// the new file. A damaged file loads as "no record": it is logged and moved
// aside as "<file>.damaged-<UTC time>", and the next save starts a fresh one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SaveFile {
public:
    static constexpr const char* defaultFileName = "savedata.json";

    // The file in the given directory (created on the first save).
    SaveFile(std::filesystem::path directory, std::string fileName);
    // The file in the save-data directory.
    explicit SaveFile(std::string fileName = defaultFileName);

    const std::filesystem::path& path() const { return path_; }

    bool hasKey(std::string_view key) const;
    // The record under the key, or none (no file, no such key, or a damaged file).
    std::optional<nlohmann::json> load(std::string_view key) const;
    // Stores the record under the key, keeping the file's other keys. False
    // (and an error in the log) when the file could not be written.
    bool save(std::string_view key, const nlohmann::json& record);

    // Typed forms through nlohmann's to_json / from_json; a record of the wrong
    // shape loads as none, with a log line.
    template <class T>
    std::optional<T> loadAs(std::string_view key) const {
        auto record = load(key);
        if (!record) return std::nullopt;
        try {
            return record->get<T>();
        } catch (const nlohmann::json::exception& failure) {
            reportWrongShape(key, failure.what());
            return std::nullopt;
        }
    }
    template <class T>
    bool saveAs(std::string_view key, const T& value) {
        return save(key, nlohmann::json(value));
    }

private:
    // The whole file as a JSON object; empty when missing or damaged.
    nlohmann::json readAll() const;
    void reportWrongShape(std::string_view key, const char* what) const;
    std::filesystem::path path_;
};

// Where SaveFile(name) keeps its files: the directory set here, else the
// game's data directory (RACER_DATA_DIR, else XDG). The app sets it from its
// command line (--data-dir); tests set a temporary directory.
void setSaveDataDirectory(std::filesystem::path directory);
std::filesystem::path saveDataDirectory();

}  // namespace engine
