#pragma once
// What a field reader or writer needs beyond the value: resolving object references (after every
// object of a scene exists), locating assets and naming the place of an error.
#include <functional>
#include <string>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Queues the resolution of a reference value ({"ref": "path"} or a copy's internal handle);
    // `assign` receives the object (null for a null reference) and may refuse it with an error.
    virtual Status DeferReference(const Json& value, std::function<Status(SceneObject*)> assign) = 0;
    // Checks an asset path from data: relative, inside the data folder, no "..".
    virtual Status CheckAsset(const std::string& path);
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    // How a reference to `object` is written (null writes JSON null).
    virtual Json WriteReference(const SceneObject* object) = 0;
};

// Resolves references at once against the loaded scenes (scenario `set`, run-time writes).
class ImmediateReadContext : public FieldReadContext {
public:
    explicit ImmediateReadContext(std::function<SceneObject*(const std::string&)> find) : find_(std::move(find)) {}
    Status DeferReference(const Json& value, std::function<Status(SceneObject*)> assign) override;

private:
    std::function<SceneObject*(const std::string&)> find_;
};

// Writes references as {"ref": absolute path} (the scenario runner's print).
class PathWriteContext : public FieldWriteContext {
public:
    Json WriteReference(const SceneObject* object) override;
};

}  // namespace gw
