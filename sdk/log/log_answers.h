#pragma once
// The log server's answers: JSON objects whose keys are the field names. Reading is strict: a
// body that is not a JSON object, or a field of the wrong type, is no answer at all.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"

namespace Zintra::Sdk {

struct Response {
    int status = 0;
    std::string message;

    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("message", message);
    }
};

struct SessionStartResponse : Response {
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_REDIRECT = 1;
    std::string sessionId;
    std::string baseUrl;

    template <class V>
    void Fields(V& v) {
        Response::Fields(v);
        v("sessionId", sessionId);
        v("baseUrl", baseUrl);
    }
};

// `clientData` is read with Engine::FromJson, so T is a record with Fields, a container, or
// nlohmann::json to take the data as it is.
template <class T>
struct GetPropertiesResponse : Response {
    T clientData{};

    template <class V>
    void Fields(V& v) {
        Response::Fields(v);
        v("clientData", clientData);
    }
};

namespace LogAnswerDetail {
// The body as a JSON object, or nothing with `error` set. Nesting is bounded.
std::optional<nlohmann::json> ParseObject(std::string_view body, std::string& error);
}  // namespace LogAnswerDetail

// A JSON object read as T, or nothing with `error` set (never throws).
template <class T>
std::optional<T> ReadAnswer(const nlohmann::json& doc, std::string& error) {
    T answer{};
    try {
        Engine::FromJson(doc, answer);
    } catch (const Engine::CodecError& e) {
        error = e.what();
        return std::nullopt;
    }
    return answer;
}

// The body read as T, or nothing with `error` set (never throws).
template <class T>
std::optional<T> ParseAnswer(std::string_view body, std::string& error) {
    auto doc = LogAnswerDetail::ParseObject(body, error);
    if (!doc) return std::nullopt;
    return ReadAnswer<T>(*doc, error);
}

}  // namespace Zintra::Sdk
