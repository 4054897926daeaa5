#pragma once
// Name lookups of stored documents; the speaker model's lookups throw its error.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zov {

class target_profile_serializer {
public:
    // A name matched no instance: the lookup's message and the name sought.
    class lookup_error : public std::runtime_error {
    public:
        lookup_error(const char* message, std::string_view sought)
            : std::runtime_error(message), name(sought) {}

        std::string name;
    };

protected:
    ~target_profile_serializer() = default;
};

} // namespace zov
