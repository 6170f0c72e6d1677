/*
 * Keeps save blocks as CBOR files in one folder, one file per block name. On a load, ReadBlockFile
 * clears leftovers and fetches the bytes, ParseDocument builds a JSON object from them through
 * DocumentBuilder, and a file that cannot be read or decoded is moved aside. On a save, the
 * encoding goes through the shared SaveBuffer, SaveBytes puts it in place atomically, and
 * TrimSaveBuffer decides whether to keep the memory. Loading reports trouble by an empty result
 * and a log line, while saving throws.
 */
#include "framework/persistence/z_data_helper.h"

#include <unistd.h>

#include <system_error>

#include "framework/persistence/data_base.h"
#include "framework/persistence/z_data_block.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/prefs/pref_store.h"

namespace Zintra::Framework {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Builds the document from CBOR events, refusing nesting deeper than MAX_DEPTH before the
// reader recurses into it.
class DocumentBuilder {
public:
    json root;
    std::string error;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(json::number_integer_t v) { return Put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
    bool string(json::string_t& v) { return Put(std::move(v)); }
    bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        // The key waits here until its value arrives. One string is enough for all depths: Insert
        // uses it when a nested container opens, before that container's own keys overwrite it.
        _key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        return false;
    }

private:
    // Places a value where the parse now stands (the root, the next array element or the member
    // named by _key) and returns its final address, which Open pushes.
    json* Insert(json&& value) {
        if (_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        json& top = *_stack.back();
        if (top.is_array()) {
            auto& array = top.get_ref<json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();   // earlier elements are complete, so reallocation is harmless
        }
        // A repeated key replaces the earlier value: {"a": 1, "a": 2} ends with 2. The earlier
        // value is complete by then, so no pointer in _stack refers into it.
        json& slot = top[_key];
        slot = std::move(value);
        return &slot;
    }
    bool Put(json&& value) {
        Insert(std::move(value));
        return true;
    }
    bool Open(json&& container) {
        // The size counts the containers already open: with a limit of 128, the 128th sees 127 and
        // passes, while the 129th sees 128 and stops the parse.
        if (_stack.size() >= static_cast<size_t>(ZDataHelper::MAX_DEPTH)) {
            error = "nested deeper than " + std::to_string(ZDataHelper::MAX_DEPTH) + " levels";
            return false;
        }
        _stack.push_back(Insert(std::move(container)));
        return true;
    }
    bool Close() {
        _stack.pop_back();
        return true;
    }

    // Containers still open, outermost first, as pointers into root. They stay valid because only
    // the innermost one changes until it closes.
    std::vector<json*> _stack;
    std::string _key;
};

// Temporary files of interrupted writes (".<name>.tmp-<pid>-<n>", see WriteFileAtomic) that
// another process left behind; they are never renamed into place, so they are only litter.
void RemoveStaleTemporaries(const fs::path& folder, std::string_view name) {
    const std::string prefix = "." + std::string(name) + ".tmp-";
    // The closing dash keeps process 12 from taking a file of process 123 as its own.
    const std::string ours = prefix + std::to_string(::getpid()) + "-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.starts_with(prefix) && !file.starts_with(ours)) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

}  // namespace

std::vector<uint8_t>& ZDataHelper::SaveBuffer() {
    // One buffer serves Save for all block types and has no lock, so saves must not overlap. It
    // may be longer than the last encoding, so Save passes on the returned size, not
    // buffer.size().
    static std::vector<uint8_t> s_buffer;
    return s_buffer;
}

void ZDataHelper::TrimSaveBuffer(size_t lastSize) {
    // Kept up to 16 MB, or four times the last block: one huge block saved once does not pin
    // its size for the rest of the run.
    std::vector<uint8_t>& buffer = SaveBuffer();
    // With a 40 MB buffer, a last block of 5 MB frees it (40 > 20), while one of 12 MB keeps it
    // (40 < 48). Swapping with an empty vector releases the memory, which clear() would not.
    if (buffer.size() > (16u << 20) && buffer.size() > 4 * lastSize) std::vector<uint8_t>().swap(buffer);
}

fs::path ZDataHelper::SaveFolder() { return Platform::Paths::DataDir() / s_rootFolder; }

fs::path ZDataHelper::PathOf(std::string_view name) { return SaveFolder() / std::string(name); }

void ZDataHelper::SaveBytes(std::span<const uint8_t> bytes, std::string_view name) {
    fs::create_directories(SaveFolder());   // throws filesystem_error (a system_error) on failure
    Platform::WriteFileAtomicOrThrow(PathOf(name), bytes);
}

std::optional<json> ZDataHelper::ParseDocument(std::span<const uint8_t> bytes, std::string* error) {
    DocumentBuilder builder;
    bool ok = false;
    try {
        // The last argument makes the parse strict: bytes left over after the first value are an
        // error.
        ok = json::sax_parse(bytes.begin(), bytes.end(), &builder, json::input_format_t::cbor, true);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (ok && !builder.root.is_object()) {
        builder.error = std::string("holds ") + builder.root.type_name() + ", not an object";
        ok = false;
    }
    if (!ok) {
        if (error) *error = builder.error.empty() ? "not CBOR" : builder.error;
        return std::nullopt;
    }
    // A member of a local is not moved implicitly; without std::move the whole document would be
    // copied.
    return std::move(builder.root);
}

std::optional<std::vector<uint8_t>> ZDataHelper::ReadBlockFile(std::string_view name) {
    const fs::path path = PathOf(name);
    RemoveStaleTemporaries(path.parent_path(), name);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        // A missing file is normal on a first run and stays silent. Other errors, such as a folder
        // without access rights, are logged and the file is not moved.
        if (ec && ec != std::errc::no_such_file_or_directory)
            Platform::Log::Warning("Save block " + std::string(name) + ": cannot look at " + path.string() + " (" +
                                   ec.message() + "); starting with defaults");
        return std::nullopt;
    }
    // The status follows symbolic links, so a link to a regular file passes. Anything else, such
    // as a folder, stays where it is.
    if (!fs::is_regular_file(status)) {
        Platform::Log::Warning("Save block " + std::string(name) + ": " + path.string() +
                               " is not a regular file; starting with defaults");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = Platform::ReadFileBytes(path);
    if (!bytes) SetAsideDamagedFile(name, "cannot be read");
    return bytes;
}

void ZDataHelper::SetAsideDamagedFile(std::string_view name, const std::string& reason) {
    const fs::path path = PathOf(name);
    const fs::path moved = Platform::MoveAside(path);
    if (!moved.empty())
        Platform::Log::Warning("Save block " + std::string(name) + " is unreadable (" + reason + "); kept as " +
                               moved.string() + ", starting with defaults");
    else
        Platform::Log::Warning("Save block " + std::string(name) + " is unreadable (" + reason +
                               ") and could not be moved aside from " + path.string() + "; starting with defaults");
}

void ZDataHelper::SetAsidePartlyReadFile(std::string_view name, const std::vector<std::string>& bad) {
    std::string list;
    for (const std::string& b : bad) list += (list.empty() ? "" : "; ") + b;
    const fs::path moved = Platform::MoveAside(PathOf(name));
    Platform::Log::Warning("Save block " + std::string(name) + " was read in part; these took their defaults: " + list +
                           (moved.empty() ? std::string("; the file could not be kept aside") : "; the file is kept as " + moved.string()));
}

void ZDataHelper::Delete(std::string_view name) {
    std::error_code ec;
    fs::remove(PathOf(name), ec);
    if (ec) Platform::Log::Warning("Cannot delete save block " + std::string(name) + ": " + ec.message());
}

void ZDataHelper::DeleteAll() {
    // Blocks and both preference stores come before the folder check, whose early return would
    // otherwise skip them.
    ZDataBlocks::DetachAll();
    Platform::PrefStore::Main().DeleteAll();
    ProtectedPrefs().DeleteAll();

    const fs::path folder = SaveFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Paths are gathered first because deleting entries while a directory_iterator runs leaves it
    // unspecified what it still reports.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        // symlink_status: a link to a folder is a file of this folder, and only the link goes.
        if (!fs::is_directory(it->symlink_status(kindError))) files.push_back(it->path());
    }
    if (ec) Platform::Log::Warning("Cannot list " + folder.string() + ": " + ec.message());
    for (const fs::path& file : files) {
        std::error_code removeError;
        fs::remove(file, removeError);
        if (removeError) Platform::Log::Warning("Cannot delete " + file.string() + ": " + removeError.message());
    }
}

}  // namespace Zintra::Framework
