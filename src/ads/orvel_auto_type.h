#pragma once
// Types a message into a UI text one character (UTF-16 code unit) at a time: each character is
// appended, then the typing waits one frame and `letterPause` seconds of game time.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;

class OrvelAutoType : public Component {
public:
    float letterPause = 0.2f;

    // Clears the text and starts typing `messg` into the text on `txt` (an object with a Text).
    void typeText(SceneObject* txt, std::string messg);
    Sequence TypeText(Ref<Text> txt);

    static void Register(TypeBuilder<OrvelAutoType>& t);

private:
    std::string message;
};

}  // namespace gw
