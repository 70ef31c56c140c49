#pragma once
// Expected failures (a file that will not load, an unknown scene name) travel as values, not exceptions.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}
    Result(Error error) : _value(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(_value); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<T>(_value); }
    const T& Value() const { return std::get<T>(_value); }
    T& operator*() { return Value(); }
    T* operator->() { return &Value(); }
    const std::string& ErrorMessage() const { return std::get<Error>(_value).message; }

private:
    std::variant<T, Error> _value;
};

/// A result with no value: success or an error message.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : _error(std::move(error.message)) {}
    static Status Success() { return {}; }
    bool Ok() const { return !_error.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorMessage() const { return *_error; }

private:
    std::optional<std::string> _error;
};

}  // namespace engine
