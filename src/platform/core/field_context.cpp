/*
 * Resolves references from data at once through the caller's lookup, so the target must already be
 * loaded, and writes them back in the {"ref": path} form that the reader accepts.
 */
#include "platform/core/field_context.h"

#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"

namespace gw {

Status FieldReadContext::CheckAsset(const std::string& path) {
    if (path.empty()) return {};
    // The search finds any two adjacent dots, so a plain file name such as "a..b.png" is refused
    // as well.
    if (path.front() == '/' || path.find("..") != std::string::npos || path.find('\\') != std::string::npos)
        return Error{"asset path '" + path + "' must stay inside the data folder"};
    return {};
}

Status ImmediateReadContext::DeferReference(const Json& value, std::function<Status(SceneObject*)> assign) {
    if (value.is_null()) return assign(nullptr);
    std::string path;
    if (value.is_string()) path = value.get<std::string>();
    else if (value.is_object() && value.contains("ref") && value["ref"].is_string()) path = value["ref"].get<std::string>();
    else return Error{"expected {\"ref\": \"path\"}"};
    SceneObject* o = find_(path);
    if (!o) return Error{"unknown object path '" + path + "'"};
    return assign(o);
}

Json PathWriteContext::WriteReference(const SceneObject* object) {
    if (!object) return nullptr;
    return Json{{"ref", object->path()}};
}

}  // namespace gw
