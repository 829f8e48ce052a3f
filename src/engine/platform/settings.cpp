// Settings persistence with nlohmann::json; bad files never crash and are never silently lost.
#include "engine/platform/settings.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/platform/files.h"

namespace gearbrawl::engine {

namespace {

// The JSON writer throws on text that is not UTF-8, so keys are checked before they are stored.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; 9 marks a byte that
        // cannot start a character, such as a stray continuation byte.
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        // The second test catches a character cut off by the end of the text and keeps the loop
        // below in bounds.
        if (extra == 9 || i + extra >= s.size()) return false;
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes.
        // For C3 A9, C3 & 1F gives 3, and (3 << 6) | 29 gives E9 (all hexadecimal).
        unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        constexpr unsigned least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses code points written in more bytes than needed (C0 80 yields 0, below 0x80),
        // surrogates, and values past the end of Unicode.
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> serialise(const std::map<std::string, int, std::less<>>& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [k, v] : values) json[k] = v;
    try {
        return json.dump(2) + "\n";
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string dated(const std::filesystem::path& file) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    // UTC, and without colons or spaces, so the names sort by time.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return file.string() + ".damaged-" + stamp;
}

bool fail(std::string text, std::string* why) {
    // Logged before the text is moved into why; the constant false lets callers return the result
    // directly.
    log::error(text);
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::filesystem::path Settings::defaultFile() { return files::userFolder() / "settings.json"; }

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    files::removeStaleTemporaries(file_);
    load();
}

void Settings::load() {
    std::error_code ec;
    // A missing file is the normal first run: no warning, no damaged flag. If the check itself
    // fails, the read below decides.
    if (!std::filesystem::exists(file_, ec) && !ec) return;
    auto text = files::readText(file_, maxFileBytes);
    if (!text) {
        log::warning("settings file " + file_.string() + " is unreadable; using defaults");
        damaged_ = true;
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next
    // together with a top level that is not an object.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::warning("settings file " + file_.string() + " is malformed; using defaults");
        damaged_ = true;
        return;
    }
    // A bad entry drops only itself. As it never enters values_, the next write leaves it out of
    // the file.
    for (const auto& [key, value] : json.items()) {
        // The number's own text, through the same checks as every other number: 18446744073709551615
        // and 1.5 are not settings.
        auto v = value.is_number_integer() ? numbers::integerAs<int>(value.dump()) : std::nullopt;
        if (v)
            values_[key] = *v;
        else
            log::warning("setting \"" + key + "\" is not a whole number in the integer range; treating it as absent");
    }
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int Settings::getInt(std::string_view key, int defaultValue) const { return find(key).value_or(defaultValue); }

bool Settings::setInt(std::string_view key, int value, std::string* why) {
    if (key.empty() || key.size() > maxKeyBytes || !validUtf8(key))
        return fail("setting keys are 1 to " + std::to_string(maxKeyBytes) + " bytes of UTF-8 text", why);
    auto it = values_.find(key);
    // Storing the value already held succeeds without touching the disk.
    if (it != values_.end() && it->second == value) return true;
    // The change is made on a copy, so a refusal below leaves values_ as it was.
    auto next = values_;
    next[std::string(key)] = value;
    std::optional<std::string> text;
    if (!file_.empty()) {
        text = serialise(next);
        if (!text) return fail("the settings cannot be written as JSON", why);
        // load() reads with this same cap, so a larger file would be rejected at the next start.
        if (text->size() > maxFileBytes)
            return fail("setting \"" + std::string(key) + "\" refused: the settings file would grow beyond " +
                            std::to_string(maxFileBytes) + " bytes and could not be read back",
                        why);
    }
    values_ = std::move(next);  // even when the write below fails, this run keeps the value
    // Without a file there is no text, and the change in memory is the whole job.
    return !text || write(*text, why);
}

bool Settings::remove(std::string_view key, std::string* why) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    // Erased before the write, so the key stays gone for this run even when the file cannot be
    // written.
    values_.erase(it);
    if (file_.empty()) return true;
    auto text = serialise(values_);
    return text ? write(*text, why) : fail("the settings cannot be written as JSON", why);
}

void Settings::moveDamagedAside() {
    if (!damaged_) return;
    // Cleared before the rename, so the move is tried once and not again at each later change.
    damaged_ = false;
    std::string aside = dated(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    // A failed rename is reported only while the file still exists; if it has vanished there is
    // nothing left to keep.
    if (!ec)
        log::warning("the unreadable settings file is kept as " + aside);
    else if (std::filesystem::exists(file_))
        log::warning("cannot keep the unreadable settings file as " + aside + ": " + ec.message());
}

bool Settings::write(const std::string& text, std::string* why) {
    // Has to come first: the atomic write renames over file_ and would replace the damaged
    // contents.
    moveDamagedAside();
    if (!files::writeTextAtomic(file_, text))
        return fail("cannot write the settings file " + file_.string() + ": the change holds for this run only", why);
    return true;
}

Settings& settingsOf(Engine& engine) { return engine.ensureSubsystem<Settings>(); }

}  // namespace gearbrawl::engine
