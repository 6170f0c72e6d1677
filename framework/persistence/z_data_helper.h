#pragma once
// Files of the save blocks: one file per block in <data dir>/Zintra.Framework, named by the
// block's full type name without extension ("Game.DataResources"). The content is the CBOR of
// the block's JSON object (Engine::ToJson over its Fields).
//
// - Save writes atomically (temporary file, fsync, rename, fsync of the folder): a crash leaves
//   the old file or the new one, never a torn or empty one. Write failures (full disk, no
//   permission) throw std::system_error to the caller and leave the old file in place.
// - Load answers nullptr for a missing file, and also for one that cannot be read or decoded.
//   Such a damaged file is first moved aside ("<name>.corrupt-<unix seconds>") with one warning
//   line naming the block, so the next save does not overwrite the player's data.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/serialize_lenient.h"
#include "engine/core/serialize.h"

namespace Zintra::Framework {

// Top-level field names held by a block file.
using FieldNames = std::set<std::string, std::less<>>;

class ZDataHelper {
public:
    static constexpr const char* s_rootFolder = "Zintra.Framework";

    // Paths::DataDir() / s_rootFolder.
    static std::filesystem::path SaveFolder();
    // SaveFolder() / name.
    static std::filesystem::path PathOf(std::string_view name);

    // Encodes `data` (Engine::WriteCbor: the CBOR of Engine::ToJson(data), without building the
    // document) and writes it as the file of `name`.
    // The encoding goes into a buffer kept between saves, so a large block is not encoded into
    // fresh memory (page faults, growth copies) every time.
    template <class T>
    static void Save(const T& data, std::string_view name) {
        std::vector<uint8_t>& buffer = SaveBuffer();
        const size_t size = Engine::WriteCborOver(data, buffer);
        SaveBytes(std::span<const uint8_t>(buffer.data(), size), name);
        TrimSaveBuffer(size);
    }

    // The block stored under `name`, read over a default-constructed T (fields the file does
    // not hold keep their defaults, unknown keys are ignored), or nullptr (see above).
    // `savedFields`, when given, receives the top-level keys the file held.
    template <class T>
    static std::unique_ptr<T> Load(std::string_view name, FieldNames* savedFields = nullptr) {
        std::optional<std::vector<uint8_t>> bytes = ReadBlockFile(name);
        if (!bytes) return nullptr;
        std::string error;
        std::vector<std::string> bad;
        auto data = Decode<T>(*bytes, &error, savedFields, &bad);
        if (!data) SetAsideDamagedFile(name, error);
        else if (!bad.empty()) SetAsidePartlyReadFile(name, bad);
        return data;
    }

    // Decodes block bytes as Load does, without touching files; nullptr with `error` set when
    // they are not a readable T. With `bad` given, a document whose fields or entries do not
    // all fit still gives a T: those read as usual, the others keep their defaults and their
    // paths go to `bad` (Load then keeps the file aside and logs them).
    template <class T>
    static std::unique_ptr<T> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                     FieldNames* savedFields = nullptr, std::vector<std::string>* bad = nullptr) {
        std::optional<nlohmann::json> doc = ParseDocument(bytes, error);
        if (!doc) return nullptr;
        auto data = std::make_unique<T>();
        try {
            Engine::FromJson(*doc, *data);
        } catch (const Engine::CodecError& e) {
            if (error) *error = e.what();
            if (!bad) return nullptr;
            data = std::make_unique<T>();
            Engine::FromJsonKeeping(*doc, *data, *bad);
        }
        if (savedFields) {
            savedFields->clear();
            // A key holding null reads as absent (the field keeps its default), so it does not
            // count as saved either.
            for (const auto& item : doc->items())
                if (!item.value().is_null()) savedFields->insert(item.key());
        }
        return data;
    }

    // Keeps the file of a block that was read only in part beside it (as a damaged one is) and
    // logs the fields and entries that took their defaults.
    static void SetAsidePartlyReadFile(std::string_view name, const std::vector<std::string>& bad);

    // Deletes the block file if it exists.
    static void Delete(std::string_view name);
    // Deletes every key of the preference store (and of the protected store), then every file
    // directly in the save folder; sub-folders are left alone. Blocks loaded in memory are
    // detached first (see ZDataBlocks::DetachAll), so a save on the following quit does not
    // write the old data back.
    static void DeleteAll();

    // The encoding Save uses.
    static std::vector<uint8_t> Encode(const nlohmann::json& document) { return nlohmann::json::to_cbor(document); }
    static void SaveDocument(const nlohmann::json& document, std::string_view name) { SaveBytes(Encode(document), name); }
    // Creates the save folder if needed and replaces the file atomically; throws on failure.
    static void SaveBytes(std::span<const uint8_t> bytes, std::string_view name);

    // Parses CBOR into a JSON object. Nesting is limited (MAX_DEPTH) so hostile input cannot
    // exhaust the stack. Nothing, with `error` set, when the bytes are not one CBOR object.
    static std::optional<nlohmann::json> ParseDocument(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static constexpr int MAX_DEPTH = 128;

private:
    static std::vector<uint8_t>& SaveBuffer();
    // Gives back a buffer grown far past what saves need now.
    static void TrimSaveBuffer(size_t lastSize);
    // The bytes of an existing file; nothing when absent, or when unreadable (then set aside).
    static std::optional<std::vector<uint8_t>> ReadBlockFile(std::string_view name);
    static void SetAsideDamagedFile(std::string_view name, const std::string& reason);
};

}  // namespace Zintra::Framework
