#pragma once
// A loading area: objects of one name (the crates to be loaded) lose their indicator, their first
// child, while they are inside its trigger volume and get it back when they leave. Objects of
// other names and objects without children are left alone.
#include <string>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class LoadingObjects : public Component {
public:
    std::string objectName;

    static void Register(TypeBuilder<LoadingObjects>& t);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void ShowIndicator(Collider& other, bool show);
};

}  // namespace gw
