/*
 * Carries ad loads and events from the moment they are asked for to the frame that raises them. Ad
 * objects lock their weak client pointer and pass the work on: a load becomes an entry in loads_,
 * while showing a full-screen ad, clicking or closing puts a closure in events_. Both lists store
 * the frame of the request, and Deliver takes out what is older than the frame set by BeginFrame,
 * so BeginFrame has to run first in each frame. FinishLoad picks the event to raise by the
 * object's class. Views are tracked weakly, while full-screen ads and the rewarded object are
 * owned here.
 */
#include "platform/net/ad_client.h"

#include <algorithm>

namespace gw {

namespace {

struct KindName {
    AdKind kind;
    const char* name;
};
// Read in both directions, so a kind without a row is logged as "?" and cannot be looked up by
// name.
constexpr KindName kKindNames[] = {
    {AdKind::Banner, "banner"},           {AdKind::Native, "native"},
    {AdKind::Interstitial, "interstitial"}, {AdKind::HouseInterstitial, "house_interstitial"},
    {AdKind::Rewarded, "rewarded"},       {AdKind::NativeTemplate, "native_template"},
};

}  // namespace

const char* AdKindName(AdKind kind) {
    for (auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "?";
}

// The match is exact, and `out` keeps its old value when the name is unknown.
bool AdKindFromName(const std::string& name, AdKind& out) {
    for (auto& k : kKindNames)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

bool IsFullScreen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::HouseInterstitial || kind == AdKind::Rewarded;
}

// --- ad objects -------------------------------------------------------------------------------

void AdView::LoadAd(const AdRequest&) {
    if (auto c = client_.lock()) c->StartLoad(*this);
}
void AdView::Show() {
    if (auto c = client_.lock()) c->ShowView(*this);
}
void AdView::Hide() {
    if (auto c = client_.lock()) c->HideView(*this);
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (auto c = client_.lock()) c->StartLoad(*this);
}
bool InterstitialAd::Show() {
    auto c = client_.lock();
    return c && c->ShowFullScreen(shared_from_this());
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    // The unit has to be set first, because StartLoad copies it into the request log.
    setUnit(unitId);
    if (auto c = client_.lock()) c->StartLoad(*this);
}
bool RewardBasedVideoAd::Show() {
    auto c = client_.lock();
    return c && c->ShowFullScreen(shared_from_this());
}

void AdLoader::LoadAd(const AdRequest&) {
    if (auto c = client_.lock()) c->StartLoad(*this);
}

Texture NativeTemplateAd::GetTexture(const std::string& name) const {
    auto it = images_.find(name);
    return it == images_.end() ? Texture{} : it->second;
}
std::string NativeTemplateAd::GetText(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? std::string() : it->second;
}
void NativeTemplateAd::PerformClick(const std::string& assetName) {
    if (auto c = client_.lock()) c->Clicked(assetName);
}
void NativeTemplateAd::RecordImpression() {
    if (auto c = client_.lock()) c->Impression();
}

// --- the client ---------------------------------------------------------------------------------

void AdClient::Initialize(const std::string& applicationId) { applicationId_ = applicationId; }

std::shared_ptr<AdView> AdClient::CreateBannerView(const std::string& unit, AdSize size, AdPosition position) {
    auto v = std::make_shared<AdView>(AdKind::Banner, unit, size, position, weak_from_this());
    // Dropped views are pruned on each creation, so the list does not grow with every banner
    // replaced.
    std::erase_if(views_, [](const std::weak_ptr<AdView>& w) { return w.expired(); });
    views_.push_back(v);
    return v;
}

std::shared_ptr<AdView> AdClient::CreateNativeExpressAdView(const std::string& unit, AdSize size, AdPosition position) {
    auto v = std::make_shared<AdView>(AdKind::Native, unit, size, position, weak_from_this());
    std::erase_if(views_, [](const std::weak_ptr<AdView>& w) { return w.expired(); });
    views_.push_back(v);
    return v;
}

std::shared_ptr<InterstitialAd> AdClient::CreateInterstitial(const std::string& unit, AdKind kind) {
    // A Rewarded kind on this class would never become closable: Closable would wait for a reward
    // that GrantReward gives only to a RewardBasedVideoAd.
    if (kind != AdKind::HouseInterstitial) kind = AdKind::Interstitial;
    return std::make_shared<InterstitialAd>(kind, unit, weak_from_this());
}

std::shared_ptr<RewardBasedVideoAd> AdClient::RewardBasedVideo() {
    if (!rewarded_) rewarded_ = std::make_shared<RewardBasedVideoAd>(weak_from_this());
    return rewarded_;
}

std::shared_ptr<AdLoader> AdClient::CreateAdLoader(const std::string& unit, const std::string& templateId) {
    return std::make_shared<AdLoader>(unit, templateId, weak_from_this());
}

// Leaves loaded_ alone, so a view that is already showing stays up while its next ad loads. The
// new ticket outdates any load still pending for the object: after tickets 1 and 2, only the
// answer to 2 is accepted.
void AdClient::StartLoad(AdObject& ad) {
    requests_.push_back(std::string(AdKindName(ad.kind())) + " " + ad.unitId());
    ad.loadTicket_ = nextTicket_++;
    LoadAnswer answer = Answer(ad.kind());
    // Every object lives in a shared_ptr made by this client.
    loads_.push_back({ad.weak_from_this(), ad.loadTicket_, frame_, time_ + std::max(0.0, answer.delay), answer});
}

void AdClient::BeginFrame(uint64_t frame, double unscaledTime) {
    frame_ = frame;
    time_ = unscaledTime;
}

void AdClient::Deliver() {
    // Handlers may start loads and queue events: those wait for a later frame.
    std::vector<PendingEvent> due;
    // Due entries are moved out before anything is raised, since a handler that adds to events_ or
    // loads_ would upset a loop over them. An event queued in frame 7 fails this test in frame 7
    // and goes out in frame 8.
    std::erase_if(events_, [&](PendingEvent& e) {
        if (e.frame >= frame_) return false;
        due.push_back(std::move(e));
        return true;
    });
    std::vector<PendingLoad> finished;
    std::erase_if(loads_, [&](PendingLoad& l) {
        if (l.frame >= frame_ || l.due > time_) return false;
        finished.push_back(std::move(l));
        return true;
    });
    for (auto& e : due) e.raise();
    for (auto& l : finished) {
        auto ad = l.ad.lock();
        // The ticket is compared here, not while collecting, because a handler run just before may
        // have started a newer load on the same ad. An ad whose owners have all let go gets no
        // event.
        if (ad && ad->loadTicket_ == l.ticket) FinishLoad(*ad, l.answer);
    }
    Tick();
}

void AdClient::FinishLoad(AdObject& ad, const LoadAnswer& answer) {
    // Set before any event is raised, so a handler of OnAdLoaded can call Show at once.
    ad.loaded_ = answer.fill;
    if (auto* v = dynamic_cast<AdView*>(&ad)) {
        if (!answer.fill) return v->OnAdFailedToLoad.Raise(answer.failMessage);
        // A view that loads while hidden is logged later by ShowView, when it really appears.
        if (!v->hidden_) shown_.push_back(AdKindName(v->kind()));
        v->OnAdLoaded.Raise();
    } else if (auto* i = dynamic_cast<InterstitialAd*>(&ad)) {
        if (!answer.fill) return i->OnAdFailedToLoad.Raise(answer.failMessage);
        i->OnAdLoaded.Raise();
    } else if (auto* r = dynamic_cast<RewardBasedVideoAd*>(&ad)) {
        if (!answer.fill) return r->OnAdFailedToLoad.Raise(answer.failMessage);
        r->OnAdLoaded.Raise();
    } else if (auto* l = dynamic_cast<AdLoader*>(&ad)) {
        ad.loaded_ = false;  // a loader only hands its ads on
        if (!answer.fill) return l->OnAdFailedToLoad.Raise(answer.failMessage);
        auto templateAd = MakeTemplateAd(*l);
        // Held weakly: Click can reach this ad only as long as someone else keeps it.
        lastTemplateAd_ = templateAd;
        l->OnCustomNativeTemplateAdLoaded.Raise(templateAd);
    }
}

void AdClient::Queue(std::function<void()> raise) { events_.push_back({frame_, std::move(raise)}); }

void AdClient::ShowView(AdView& view) {
    // Showing a view that is not hidden does nothing, which keeps it from being logged twice.
    if (!view.hidden_) return;
    view.hidden_ = false;
    if (view.IsLoaded()) shown_.push_back(AdKindName(view.kind()));
}

// The loaded state stays, so a later Show brings the same ad back without a new request.
void AdClient::HideView(AdView& view) { view.hidden_ = true; }

bool AdClient::ShowFullScreen(std::shared_ptr<AdObject> ad) {
    if (!ad->IsLoaded()) return false;
    ad->loaded_ = false;  // one load shows once
    fullScreen_.push_back({ad, time_, false});
    shown_.push_back(AdKindName(ad->kind()));
    if (auto r = std::dynamic_pointer_cast<RewardBasedVideoAd>(ad)) {
        // The closure owns the ad, so its events still arrive if it is closed and dropped before
        // the next Deliver.
        Queue([r] {
            r->OnAdOpening.Raise();
            r->OnAdStarted.Raise();
        });
    } else if (auto i = std::dynamic_pointer_cast<InterstitialAd>(ad)) {
        Queue([i] { i->OnAdOpening.Raise(); });
    }
    return true;
}

void AdClient::GrantReward(FullScreenAd& ad) {
    auto r = std::dynamic_pointer_cast<RewardBasedVideoAd>(ad.ad);
    if (!r || ad.rewardGranted) return;
    ad.rewardGranted = true;
    // The reward is fixed now, not when the event is raised.
    Queue([r, reward = Reward()] { r->OnAdRewarded.Raise(reward); });
}

bool AdClient::Closable() const {
    if (fullScreen_.empty()) return false;
    const FullScreenAd& top = fullScreen_.back();
    return top.ad->kind() != AdKind::Rewarded || top.rewardGranted;
}

bool AdClient::CloseFullScreen() {
    if (fullScreen_.empty()) return false;
    // A copy, because pop_back destroys the entry while the ad is still needed. GrantReward queues
    // its event before OnAdClosed is queued, so handlers hear of the reward first. Closable is not
    // checked here; that is up to the caller.
    FullScreenAd top = fullScreen_.back();
    GrantReward(top);
    fullScreen_.pop_back();
    if (auto r = std::dynamic_pointer_cast<RewardBasedVideoAd>(top.ad)) Queue([r] { r->OnAdClosed.Raise(); });
    else if (auto i = std::dynamic_pointer_cast<InterstitialAd>(top.ad)) Queue([i] { i->OnAdClosed.Raise(); });
    return true;
}

bool AdClient::Click(const AdView* view) {
    // A full-screen ad takes the tap even when the caller named a view.
    if (!fullScreen_.empty()) {
        std::shared_ptr<AdObject> top = fullScreen_.back().ad;
        if (auto r = std::dynamic_pointer_cast<RewardBasedVideoAd>(top)) Queue([r] { r->OnAdLeavingApplication.Raise(); });
        else if (auto i = std::dynamic_pointer_cast<InterstitialAd>(top))
            Queue([i] { i->OnAdLeavingApplication.Raise(); });
        return true;
    }
    std::shared_ptr<AdView> target;
    // There is no early exit, so without a given view the last visible one wins.
    for (auto& v : visibleViews())
        if (!view || v.get() == view) target = v;
    if (target) {
        // Weak, unlike the full-screen case: a view dropped before the next Deliver gets no click
        // events.
        std::weak_ptr<AdView> w = target;
        Queue([w] {
            if (auto v = w.lock()) {
                v->OnAdOpening.Raise();
                v->OnAdLeavingApplication.Raise();
            }
        });
        return true;
    }
    // A named view that is not visible must not pass its click on to the template ad.
    if (view) return false;
    if (auto t = lastTemplateAd_.lock()) {
        std::weak_ptr<NativeTemplateAd> w = t;
        Queue([w] {
            if (auto a = w.lock()) a->OnAdLeavingApplication.Raise();
        });
        return true;
    }
    return false;
}

// Returns owning pointers, so the views stay alive while the caller walks the list, even if their
// owners drop them.
std::vector<std::shared_ptr<AdView>> AdClient::visibleViews() const {
    std::vector<std::shared_ptr<AdView>> out;
    for (auto& w : views_)
        if (auto v = w.lock(); v && v->visible()) out.push_back(v);
    return out;
}

bool AdClient::AnyVisible(AdKind kind) const {
    for (auto& v : visibleViews())
        if (v->kind() == kind) return true;
    return false;
}

std::string AdClient::showing() const { return fullScreen_.empty() ? "" : AdKindName(fullScreen_.back().ad->kind()); }

}  // namespace gw
