#pragma once

#include <stdexcept>

namespace velmoria {

// what() is always a short English message, e.g. "Invalid sleep diary record".
struct FormatError : std::runtime_error {  // bad incoming data
    using std::runtime_error::runtime_error;
};
struct StateError : std::runtime_error {  // the store refused, or the wrong state
    using std::runtime_error::runtime_error;
};
struct ArgumentError : std::invalid_argument {  // a bad call
    using std::invalid_argument::invalid_argument;
};

}  // namespace velmoria
