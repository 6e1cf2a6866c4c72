#pragma once

#include <stdexcept>
#include <string>

namespace tarvona {

// A stored scene shot or session that cannot be read. Readers of stored
// sessions treat every kind alike.
class ArenaRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record breaks one of the session rules; the message is the Polish text
// of that rule ("Nieprawidłowy zapis strzałów" …).
class ArenaSessionFormatError : public ArenaRecordError {
public:
    using ArenaRecordError::ArenaRecordError;
};

// A key holds a value of the wrong JSON type, a number that does not fit its
// field, or a "startedAt" that is not a local date and time.
class ArenaRecordTypeError : public ArenaRecordError {
public:
    explicit ArenaRecordTypeError(const std::string& key) : ArenaRecordError("wrong value for \"" + key + "\"") {}
};

}  // namespace tarvona
