/*
 * Finds the reader for the part of a value path before its first ':' by walking a fixed table of
 * namespaces, and words the error those readers return for a name they do not have.
 */
#include "app/scenario/value_namespaces.h"

namespace gw {

// Each is defined in its file under values/.
extern const ValueNamespace kTimeValues, kSceneValues, kAudioValues, kAppValues, kSettingsValues, kObjectsValues,
    kAdsValues, kAnalyticsValues, kWebValues;

namespace {

// A new namespace needs its declaration above and an entry here, or FindValueNamespace returns
// null for it.
const ValueNamespace* const kNamespaces[] = {
    &kTimeValues,    &kSceneValues, &kAudioValues,     &kAppValues, &kSettingsValues,
    &kObjectsValues, &kAdsValues,   &kAnalyticsValues, &kWebValues,
};

}  // namespace

const ValueNamespace* FindValueNamespace(std::string_view name) {
    for (const ValueNamespace* ns : kNamespaces)
        if (name == ns->name) return ns;
    return nullptr;
}

Error UnknownGlobalValue(const std::string& ns, const std::string& name, const std::string& known) {
    return Error{"unknown global value '" + ns + ":" + name + "'" + (known.empty() ? "" : " (" + known + ")")};
}

}  // namespace gw
