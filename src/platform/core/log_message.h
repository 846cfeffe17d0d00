#pragma once
// Writes a fixed line to the log when called: lets a level author see an event fire.
#include <string>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class LogMessage : public Component {
public:
    std::string message;
    void Write();
    void WriteText(std::string text);
    static void Register(TypeBuilder<LogMessage>& t);
};

}  // namespace gw
