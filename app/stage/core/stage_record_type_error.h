#pragma once

#include <stdexcept>
#include <string>

namespace tarvona {

// A stage record's JSON holds a value of the wrong type for one of its keys
// (a number where text belongs, a text where a list belongs); the record is not
// built and the caller's handling applies.
class StageRecordTypeError : public std::runtime_error {
public:
    explicit StageRecordTypeError(const std::string& key)
        : std::runtime_error("wrong JSON type for \"" + key + "\"") {}
};

}  // namespace tarvona
