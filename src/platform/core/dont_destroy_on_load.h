#pragma once
// Keeps its object (a root and its subtree) alive through every later scene load. Only the first
// object that carries the component survives: the flag is shared, so the copy that comes back with a
// reloaded scene, or any other object carrying the component, is destroyed as it wakes.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class DontDestroyOnLoad : public Component {
public:
    // Set by the first object that survives; never reset while the program runs.
    static bool created;

    static void Register(TypeBuilder<DontDestroyOnLoad>& t);
    void Awake() override;
};

}  // namespace gw
