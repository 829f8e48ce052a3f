// A bound operation: what a button press or a slider change calls, kept as data.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace gearbrawl::engine {

struct Binding {
    ObjectRef target;       // the object whose behaviour is called
    std::string behaviour;  // class name of the behaviour on it ("Deathmatch")
    std::string operation;  // operation from that class's field list ("pause")
    std::string argument;   // designer-set argument; empty for none

    // Calls the operation; a control's own value (a slider's) is passed when no argument is set.
    // Logs an error and returns false when the target, behaviour or operation is missing.
    bool invoke(std::string_view valueArgument = {}) const;
    std::string describe() const;
};

}  // namespace gearbrawl::engine
