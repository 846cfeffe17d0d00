#pragma once
// Wraps a level event in a fade through black on the game manager's curtain, so that objects can
// be swapped while the screen is dark; or simply delays it.
//
// What callers may rely on:
// - _Invoke: the curtain fades in over 1 s, stays black for 1 s, and `OnInvoke` fires as it starts
//   to fade out, 2 s after the call; the screen is clear 3 s after the call. All on scaled time.
//   Without a game manager curtain the event fires at once (logged: a level-authoring error).
// - DoThis: `Done` runs `wait` seconds later; Done fires `OnInvoke` and logs "Done".
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace gw {

template <class T>
class TypeBuilder;

class InvokeFadeEffect : public Component {
public:
    float wait = 1;
    Event OnInvoke;

    static void Register(TypeBuilder<InvokeFadeEffect>& t);

    void _Invoke();
    void DoThis();
    void Done();
};

}  // namespace gw
