/*
 * Reworks a parsed JSON tree in place at every depth: null object members are removed before a
 * record is sent, and numbers or booleans among user properties become text before one is read.
 */
#include "sdk/socket/socket_records.h"

namespace Zintra::Sdk::RecordDetail {

void DropNulls(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_null()) {
                // erase returns the member after the removed one; advancing again here would skip
                // it.
                it = json.erase(it);
            } else {
                DropNulls(*it);
                ++it;
            }
        }
    } else if (json.is_array()) {
        // Null elements stay, so later elements keep their positions.
        for (auto& item : json) DropNulls(item);
    }
}

void PropertiesAsText(nlohmann::json& json) {
    if (json.is_array()) {
        for (auto& item : json) PropertiesAsText(item);
        return;
    }
    if (!json.is_object()) return;
    for (auto& [key, value] : json.items()) {
        if (key == "properties" && value.is_object()) {
            for (auto& [name, property] : value.items()) {
                // 5 becomes "5" and true becomes "true"; objects, arrays and null are left for the
                // reader to accept or refuse.
                if (property.is_number() || property.is_boolean()) property = property.dump();
            }
        } else {
            PropertiesAsText(value);
        }
    }
}

}  // namespace Zintra::Sdk::RecordDetail
