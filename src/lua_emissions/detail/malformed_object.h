#ifndef VRDN_LUA_EMISSIONS_DETAIL_MALFORMED_OBJECT_H
#define VRDN_LUA_EMISSIONS_DETAIL_MALFORMED_OBJECT_H

#include <exception>
#include <string>
#include <utility>

namespace lua_emissions::detail {

// A definition value of the right Lua type that means nothing: an unknown
// word or name. `key` says what was malformed ("type", "attr", "predicate",
// "aggregate", "op"), `value` is the offending text. The card and dealer
// readers turn it into their Lua error.
class malformed_object : public virtual std::exception {
public:
    malformed_object(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    // "key: value", built once.
    const char* what() const noexcept override
    {
        if (message.empty())
            message = key + ": " + value;
        return message.c_str();
    }

    mutable std::string message;
    std::string key;
    std::string value;
};

} // namespace lua_emissions::detail

#endif
