// Settings persistence with nlohmann::json; bad files never crash and are never silently kept.
#include "engine/platform/settings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace gearbrawl::engine {

std::filesystem::path Settings::defaultFile() { return files::userFolder() / "settings.json"; }

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    auto text = files::readText(file_, 1u << 20);
    if (!text) {
        log::warning("settings file " + file_.string() + " is unreadable; using defaults");
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::warning("settings file " + file_.string() + " is malformed; using defaults");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            auto v = value.get<long long>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values_[key] = static_cast<int>(v);
                continue;
            }
        }
        log::warning("setting \"" + key + "\" is not an integer in range; treating it as absent");
    }
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int Settings::getInt(std::string_view key, int defaultValue) const { return find(key).value_or(defaultValue); }

void Settings::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    save();
}

void Settings::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void Settings::save() const {
    if (file_.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [k, v] : values_) json[k] = v;
    files::writeTextAtomic(file_, json.dump(2) + "\n");
}

Settings& settingsOf(Engine& engine) { return engine.ensureSubsystem<Settings>(); }

}  // namespace gearbrawl::engine
