#pragma once
// The consent screen: the player accepts the publisher's privacy policy once ("PolicyAgreed" 1 in
// the settings store); later starts skip the screen at once. Both skipping and continuing open the
// scene after this one in the build order.
#include <string>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class OrvelPrivacyPolicyController : public Component {
public:
    static constexpr const char* kAgreedKey = "PolicyAgreed";
    static constexpr const char* kPolicyPath = "/privacy-policy.html";

    // Configuration: the publisher's host of the policy page (plain web scheme, fixed path).
    std::string policyHost = "groundworks.example";

    void OnClickQuitButton();
    void OnClickContinueButton();
    void OnClickPrivayButton();
    std::string PrivacyPolicyLink() const { return "http://" + policyHost + kPolicyPath; }

    void Start() override;
    static void Register(TypeBuilder<OrvelPrivacyPolicyController>& t);

private:
    void LoadNextScene();
};

}  // namespace gw
