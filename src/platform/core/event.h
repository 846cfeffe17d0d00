#pragma once
// Events: a list of handlers bound in level data, plus listeners added at run time. Raising one calls
// the bound handlers in order, then the run-time listeners. Removing all run-time listeners keeps the
// bound ones.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/ref.h"

namespace gw {

struct TypeInfo;
struct OperationInfo;

struct EventBinding {
    Ref<SceneObject> target;
    // "SetActive" (the object's own activation) or an operation of `type`.
    bool setActive = false;
    const TypeInfo* type = nullptr;
    std::string operation;
    bool hasArg = false;
    Arg arg;
    // A two-argument operation: `arg` and `arg2` ("args": [a, b]).
    bool hasArgs = false;
    Arg arg2;

    void Call() const;
};

class Event {
public:
    using Listener = std::function<void()>;

    void Invoke() const;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();  // run-time listeners only

    std::vector<EventBinding> bindings;
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace gw
